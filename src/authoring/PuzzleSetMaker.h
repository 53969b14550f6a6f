#pragma once
// Saves a set of puzzles: each picture is read, cut, resampled and toned on worker threads (at
// most two pictures in memory at full size), and each puzzle is written through the store on the
// GUI thread, in the set's order, under the lowest free number, with StoreRetry's retry.
// Progress comes by signals; cancel() stops after the puzzle being written, so every puzzle is
// whole or not there at all.

#include "authoring/PuzzlePictures.h"
#include "core/PictureRoutines.h"
#include "store/PuzzleDescription.h"

#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <optional>
#include <vector>

namespace tivane {

class PuzzleStore;
class StoreRetry;

// Called first by a worker of the set: its thread gives way to the GUI thread for the processor.
void yieldToTheWindow();

// One puzzle to make: where its picture comes from, its zone and its name.
struct SetPuzzleSource
{
    int itemId = 0;
    QString path;               // the file, read with loadPicture
    QImage pasted;              // or the picture itself
    std::optional<QRect> zone;  // the framed zone; else the centred square
    QString name;
    QString displayName;        // the file's name, for the list of what was left out
};

// How a run ended.
struct SetOutcome
{
    int saved = 0;
    QStringList leftOut;  // "photo.jpg : l'image est abîmée ou incomplète." for each picture skipped
    bool cancelled = false;
    bool failed = false;  // a write failed; its message was shown
};

class PuzzleSetMaker : public QObject
{
    Q_OBJECT
public:
    // At most this many pictures are read and cut at once.
    static constexpr int Workers = 2;

    // Writes go through `retry`, which shows a failure over its window.
    PuzzleSetMaker(PuzzleStore &store, StoreRetry &retry, QObject *parent = nullptr);
    // Waits for the pictures being read: no worker outlives the maker.
    ~PuzzleSetMaker() override;

    // Starts making the puzzles of `sources` with the grid, options and model of `settings` (its
    // name is each source's) and the tone `tone`. Returns at once.
    void start(const QList<SetPuzzleSource> &sources, const PuzzleDescription &settings,
               const ToneSettings &tone, const ToneCurves &curves);
    // No new puzzle is begun; the one being written is finished.
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    // `done` of `total` pictures dealt with (saved or skipped).
    void progressed(int done, int total);
    // A puzzle was saved, from the source of this item.
    void puzzleSaved(int itemId, int puzzleNumber);
    void finished(const SetOutcome &outcome);

private:
    struct Made
    {
        PuzzlePictures pictures;
        QString error;
    };

    void submitMore();
    void jobFinished(int index);
    void writeNext();
    void continueWork();
    void finishIfIdle();

    PuzzleStore &m_store;
    StoreRetry &m_retry;
    QThreadPool m_pool;

    QList<SetPuzzleSource> m_sources;
    PuzzleDescription m_settings;
    ToneSettings m_tone;
    ToneCurves m_curves;
    std::vector<std::optional<Made>> m_made;
    std::vector<QFutureWatcher<Made> *> m_watchers;
    int m_nextToStart = 0;
    int m_nextToWrite = 0;
    int m_working = 0;
    bool m_writing = false;
    bool m_running = false;
    SetOutcome m_outcome;
};

} // namespace tivane
