#pragma once
// The creation form TFcreer: a teacher picks a picture, frames it, names the puzzle, sets the
// grid, tone and options, and ENREGISTRER stores it under the lowest free number.
// Several pictures at once (chosen together in OP, dropped on the form or brought by the main
// screen) make a set: a strip LImages under the preview, each picture with its own zone and name,
// the form's settings for all, and ENREGISTRER makes every puzzle of the set.

#include "authoring/PictureSet.h"
#include "authoring/PuzzleForm.h"

class QLabel;
class QToolButton;

namespace tivane {

class PictureSetReader;
class PictureSetStrip;
class PuzzleSetMaker;
class SetProgressDialog;
struct SetOutcome;

class CreationForm : public PuzzleForm
{
    Q_OBJECT
public:
    explicit CreationForm(PuzzleStore &store, QWidget *parent = nullptr);
    ~CreationForm() override;

    // A puzzle was saved in this opening.
    bool puzzleSaved() const { return m_puzzleSaved; }

    // Opens the form, unless it shows already, with these files and folders as if dropped on it.
    void openWithPictures(const QStringList &paths);
    // Files and folders dropped on the form (a folder brings its own pictures): they join the
    // set; a single picture on a form without one is framed at once.
    void addDroppedPictures(const QStringList &paths);
    // Ctrl + V: a picture, or picture files, from the clipboard, as if chosen in OP.
    void pastePicture();

    bool inSetMode() const { return m_setMode; }
    const PictureSet &pictureSet() const { return m_set; }
    PictureSetStrip *strip() const { return m_strip; }
    PuzzleSetMaker *setMaker() const { return m_maker; }
    SetProgressDialog *progressDialog() const { return m_progress; }
    // The set's pictures are all read, thumbnails and preview included.
    bool setIdle() const;

protected:
    // Opened for NewPuzzle: clears ZoneFramed and PuzzleSaved and shows the placeholder; every
    // other setting is as the last opening left it. A set left from an earlier opening is gone.
    void prepareFor(int puzzle) override;
    // A zone must have been framed in this opening.
    bool readyToSave() const override { return zoneFramed(); }
    void addModelChoice(PuzzleDescription &description) const override;
    void writePuzzle(const PuzzleDescription &description, const QImage &picture,
                     const QImage &thumbnail) override;
    bool takePictures(const QStringList &files) override;
    bool takeFramingResult() override;
    bool saveOtherwise() override;

    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSetControls();
    // `pictures` join the set; with keepFramed, the picture framed so far comes first.
    void addToSet(const QStringList &pictures, bool keepFramed);
    void enterSetMode(bool keepFramed);
    void leaveSetMode();
    void addItem(PictureSetItem item);
    void refreshItem(int id);
    void selectedChanged();
    void showSelected();
    void nameEdited(const QString &name);
    void frameSelected();
    void removeSelected();
    void setFinished(const SetOutcome &outcome);
    void puzzleOfSetSaved(int itemId);
    void showSetInfo();
    int selectedIndex() const;

    QButtonGroup *m_modelButtons = nullptr;  // mod1, Mod2, Mod3, Mod4 (ids: the ModelMode values)
    bool m_puzzleSaved = false;

    PictureSet m_set;
    bool m_setMode = false;
    QImage m_pastedPicture;     // the single picture pasted and framed last
    QRect m_framedZone;         // the zone framed last in the single way
    int m_framingItemId = 0;    // the set's item the framing dialog shows, 0 for none
    QStringList m_leftOutBefore;  // the set's unreadable pictures when ENREGISTRER was pressed

    PictureSetStrip *m_strip = nullptr;       // LImages
    QToolButton *m_frameButton = nullptr;     // BCadrer
    QToolButton *m_removeButton = nullptr;    // BRetirer
    QLabel *m_setInfo = nullptr;              // LInfo
    PictureSetReader *m_reader = nullptr;
    PuzzleSetMaker *m_maker = nullptr;
    SetProgressDialog *m_progress = nullptr;  // TFserie
};

} // namespace tivane
