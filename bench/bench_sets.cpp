// A set of 50 camera photos (4000 x 3000 JPEG) in the creation form: how soon the set shows (its
// thumbnails come afterwards, in the background), how long until every thumbnail is in, how long
// the whole set takes to save, and the longest the GUI thread stalls meanwhile (the longest gap
// between two ticks of a 10 ms timer).
#include "BenchScene.h"
#include "authoring/CreationForm.h"
#include "authoring/PictureSetStrip.h"
#include "authoring/PuzzleSetMaker.h"
#include "store/PuzzleStore.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

using namespace tivane;

namespace {

constexpr int Photos = 50;

// Fifty 4000 x 3000 JPEG photos, written once: one encoding, fifty files.
class Photos50
{
public:
    Photos50()
    {
        if (!m_dir.isValid())
            throw std::runtime_error("cannot make the benchmark folder");
        const QString first = m_dir.filePath(QStringLiteral("IMG_0000.JPG"));
        QImageWriter writer(first, "jpeg");
        writer.setQuality(90);
        if (!writer.write(photoLikeScene(4000, 3000)))
            throw std::runtime_error("cannot write the benchmark JPEG");
        m_paths << first;
        for (int i = 1; i < Photos; ++i) {
            const QString path = m_dir.filePath(QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
            if (!QFile::copy(first, path))
                throw std::runtime_error("cannot copy the benchmark JPEG");
            m_paths << path;
        }
    }
    const QStringList &paths() const { return m_paths; }

private:
    QTemporaryDir m_dir;
    QStringList m_paths;
};

const Photos50 &photos()
{
    static const Photos50 made;
    return made;
}

// Runs the event loop until `done` holds, looking every millisecond.
template <typename Done>
void runUntil(Done done)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    look.start(1);
    if (!done())
        loop.exec();
}

// From the drop to the strip holding every picture, then (a counter) to every thumbnail in.
void BM_SetAppears(benchmark::State &state)
{
    const QStringList paths = photos().paths();
    QTemporaryDir store;
    PuzzleStore puzzles(store.path());
    double thumbnailsMs = 0;
    for (auto _ : state) {
        CreationForm form(puzzles);
        QElapsedTimer clock;
        clock.start();
        form.openWithPictures(paths);
        // One pass of the event loop: the form and its strip painted.
        QApplication::processEvents();
        if (form.strip()->count() != Photos)
            state.SkipWithError("the set is not shown");
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        runUntil([&] { return form.setIdle(); });
        thumbnailsMs += clock.nsecsElapsed() / 1e6;
        form.done(QDialog::Rejected);
    }
    state.counters["thumbnails_ms"] = benchmark::Counter(thumbnailsMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SetAppears)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ENREGISTRER on the 50 photos until the last puzzle is written; the longest gap between two ticks
// of a 10 ms timer on the GUI thread meanwhile.
void BM_SaveSet(benchmark::State &state)
{
    const QStringList paths = photos().paths();
    double longestStallMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir store;
        PuzzleStore puzzles(store.path());
        CreationForm form(puzzles);
        form.openWithPictures(paths);
        runUntil([&] { return form.setIdle(); });
        auto *save = form.findChild<QAbstractButton *>(QStringLiteral("SpeedButton2"));
        bool finished = false;
        QObject::connect(form.setMaker(), &PuzzleSetMaker::finished, [&] { finished = true; });
        QElapsedTimer sinceTick;
        double stall = 0;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            stall = std::max(stall, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        state.ResumeTiming();

        ticks.start(10);
        sinceTick.start();
        save->click();
        runUntil([&] { return finished; });
        ticks.stop();

        state.PauseTiming();
        if (puzzles.listPuzzles().entries.size() != Photos)
            state.SkipWithError("not every puzzle was saved");
        longestStallMs = std::max(longestStallMs, stall);
        form.done(QDialog::Rejected);
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = longestStallMs;
}
BENCHMARK(BM_SaveSet)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
