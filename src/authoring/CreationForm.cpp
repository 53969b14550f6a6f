/*
 * Runs the form that makes new puzzles, either from one framed picture or, once several pictures
 * arrive, from a set shown in a strip. In the single way the inherited PuzzleForm flow frames the
 * picture and writePuzzle saves it. enterSetMode enlarges the form and shows the strip;
 * leaveSetMode, called from prepareFor on each opening, shrinks it back and empties the set. Items
 * live in m_set, matched to strip rows by index and to the asynchronous PictureSetReader and
 * PuzzleSetMaker by item id, so each answer from those looks its id up again. While the maker
 * runs, drops, pastes, framing, removal and new saves are refused.
 */
#include "authoring/CreationForm.h"

#include "authoring/AuthoringPictures.h"
#include "authoring/FramingDialog.h"
#include "authoring/PictureLoader.h"
#include "authoring/PictureSetReader.h"
#include "authoring/PictureSetStrip.h"
#include "authoring/PuzzleSetMaker.h"
#include "authoring/SetProgressDialog.h"
#include "authoring/WaitCursor.h"
#include "core/Error.h"
#include "core/Fonts.h"
#include "core/WinColor.h"
#include "store/PuzzleStore.h"
#include "widgets/ActionGuard.h"
#include "widgets/DroppedFiles.h"
#include "widgets/Messages.h"
#include "widgets/StoreRetry.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace tivane {

namespace {

// Client size in the single way; SetClient is 147 pixels taller, room for the strip band that
// starts at y 436.
constexpr QSize SingleClient{648, 437};
// With a set, the strip and its buttons take a band under the form's usual controls.
constexpr QSize SetClient{648, 584};
// The strip and its three neighbours sit on the panel within that lower band.
constexpr QRect StripPlace{16, 436, 504, 140};
constexpr QRect FramePlace{528, 436, 105, 25};
constexpr QRect RemovePlace{528, 468, 105, 25};
constexpr QRect InfoPlace{528, 500, 108, 76};

FormVariant creationVariant()
{
    return {
        .title = QStringLiteral("CREATION D'UN PUZZLE"),
        .layout = {.client = SingleClient,
                   .optionsLabel = {56, 278, 65, 25},
                   .modelOptions = {QRect(120, 280, 145, 17), QRect(120, 296, 145, 17), QRect(120, 312, 145, 17),
                                    QRect(120, 328, 145, 17)},
                   .rotation = {120, 360, 145, 17},
                   .timeLabel = {88, 388, 113, 17},
                   .timeHint = {104, 402, 97, 17},
                   .timeBox = {208, 392, 33, 24},
                   .timeUpDown = {241, 392, 20, 24},
                   .saveButton = {304, 392, 121, 33},
                   .quitButton = {480, 392, 121, 33}},
        .placeholder = noPicturePlaceholder(),
        .savedMessage = QStringLiteral("Le nouveau puzzle a bien été enregistré."),
    };
}

// Message for how many puzzles a set run saved: 0, 1 and more each have their own wording, e.g. 3
// gives "3 nouveaux puzzles ont bien été enregistrés.".
QString savedText(int saved)
{
    if (saved == 0)
        return QStringLiteral("Aucun puzzle n'a été enregistré.");
    if (saved == 1)
        return QStringLiteral("Le nouveau puzzle a bien été enregistré.");
    return QStringLiteral("%1 nouveaux puzzles ont bien été enregistrés.").arg(saved);
}

// True for an image on the clipboard, or for any paths localPathsIn finds in it, whether or not
// they are pictures; eventFilter uses it to let Ctrl + V reach the form.
bool clipboardHoldsPicture()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasImage() || !localPathsIn(data).isEmpty());
}

// Thumbnail for a pasted picture, which never goes to the reader: fitted into a square of
// ThumbnailSide keeping its proportions, so a 400 × 200 picture with a side of 100 would give 100
// × 50.
QImage smallCopy(const QImage &picture)
{
    const QSize fit(PictureSetReader::ThumbnailSide, PictureSetReader::ThumbnailSide);
    return picture.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

CreationForm::CreationForm(PuzzleStore &store, QWidget *parent) : PuzzleForm(store, creationVariant(), parent)
{
    setObjectName(QStringLiteral("TFcreer"));
    m_modelButtons = new QButtonGroup(this);
    const struct
    {
        const char *name;
        const char *text;
        ModelMode mode;
    } options[] = {{"mod1", "Pas de modèle", ModelMode::None},
                   {"Mod2", "Modèle sur clic", ModelMode::OnClick},
                   {"Mod3", "Modèle permanent", ModelMode::Permanent},
                   {"Mod4", "Modèle en dessous", ModelMode::Underneath}};
    // Four passes, one for each option and for each rectangle of modelOptions.
    for (int i = 0; i < 4; ++i) {
        auto *button = new QRadioButton(QString::fromUtf8(options[i].text), panel());
        button->setObjectName(QLatin1String(options[i].name));
        button->setGeometry(formLayout().modelOptions.at(i));
        button->setFont(formFont(13));
        // The button's id is the mode's value, which addModelChoice turns back into a ModelMode.
        m_modelButtons->addButton(button, int(options[i].mode));
    }
    // Starting on None keeps checkedId a valid mode before any click.
    m_modelButtons->button(int(ModelMode::None))->setChecked(true);
    buildSetControls();
}

CreationForm::~CreationForm() = default;

void CreationForm::buildSetControls()
{
    // Drops on the form itself arrive through dragEnterEvent and dropEvent.
    setAcceptDrops(true);
    // Several files at once in OP; one is framed as before.
    pictureDialog()->setFileMode(QFileDialog::ExistingFiles);

    m_strip = new PictureSetStrip(panel());
    m_strip->setGeometry(StripPlace);
    // The strip takes no drops and starts no drags, so a drop over it goes to the form.
    m_strip->setAcceptDrops(false);
    m_strip->setDragEnabled(false);
    m_frameButton = makeSpeedButton(panel(), QStringLiteral("BCadrer"), FramePlace, QStringLiteral("CADRER"),
                                    formFont(13, true), winColor(WinColors::Blue));
    m_frameButton->setToolTip(QStringLiteral("Cadrer l'image choisie (ou double-clic sur elle)"));
    m_removeButton = makeSpeedButton(panel(), QStringLiteral("BRetirer"), RemovePlace, QStringLiteral("RETIRER"),
                                     formFont(13, true), winColor(WinColors::DarkRed));
    m_removeButton->setToolTip(QStringLiteral("Retirer l'image choisie de la série"));
    m_setInfo = makeLabel(panel(), QStringLiteral("LInfo"), InfoPlace, QString(), formFont(11), Qt::black);
    m_setInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_setInfo->setWordWrap(true);
    // Hidden until enterSetMode shows them; leaveSetMode hides them again.
    for (QWidget *w : {static_cast<QWidget *>(m_strip), static_cast<QWidget *>(m_frameButton),
                       static_cast<QWidget *>(m_removeButton), static_cast<QWidget *>(m_setInfo)})
        w->hide();

    // The reader answers by item id through its signals; the maker saves to the store with the
    // form's storeRetry.
    m_reader = new PictureSetReader(this);
    m_maker = new PuzzleSetMaker(m_store, *storeRetry(), this);
    m_progress = new SetProgressDialog(this);

    connect(m_strip, &QListWidget::currentRowChanged, this, &CreationForm::selectedChanged);
    connect(m_strip, &QListWidget::itemDoubleClicked, this, &CreationForm::frameSelected);
    connect(m_frameButton, &QToolButton::clicked, this, &CreationForm::frameSelected);
    connect(m_removeButton, &QToolButton::clicked, this, &CreationForm::removeSelected);
    connect(nameBox(), &QLineEdit::textEdited, this, &CreationForm::nameEdited);

    // refreshItem redraws the item only if it is still in the set.
    connect(m_reader, &PictureSetReader::read, this, [this](int id, QSize size, const QImage &thumbnail) {
        m_set.setRead(id, size, thumbnail);
        refreshItem(id);
    });
    // When the unreadable item is the one shown, its picture is cleared and the info shows the
    // reason.
    connect(m_reader, &PictureSetReader::unreadable, this, [this](int id, const QString &reason) {
        m_set.setUnreadable(id, reason);
        refreshItem(id);
        if (selectedIndex() >= 0 && m_set.at(selectedIndex()).id == id) {
            showFramedPicture(QImage());
            showSetInfo();
        }
    });
    // A framed picture that comes for an item no longer selected, or after the set way was left,
    // is dropped.
    connect(m_reader, &PictureSetReader::framed, this, [this](int id, const QImage &framed) {
        if (m_setMode && selectedIndex() >= 0 && m_set.at(selectedIndex()).id == id)
            showFramedPicture(framed);
    });

    connect(m_maker, &PuzzleSetMaker::progressed, m_progress, &SetProgressDialog::showProgress);
    connect(m_maker, &PuzzleSetMaker::puzzleSaved, this, &CreationForm::puzzleOfSetSaved);
    connect(m_maker, &PuzzleSetMaker::finished, this, &CreationForm::setFinished);
    // Cancelling asks the maker to stop; what it has already saved stays saved, as setFinished
    // reports.
    connect(m_progress, &SetProgressDialog::cancelRequested, m_maker, &PuzzleSetMaker::cancel);

    // Ctrl + V on the form itself, for pictures.
    auto *paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this, &CreationForm::pastePicture);
    // The text boxes paste text; a picture on the clipboard goes to the form instead.
    nameBox()->installEventFilter(this);
    m_time->installEventFilter(this);
}

// Each opening starts in the single way with no framed zone and nothing saved, whatever the
// argument; leaveSetMode empties any set left from before.
void CreationForm::prepareFor(int)
{
    setZoneFramed(false);
    m_puzzleSaved = false;
    leaveSetMode();
    showPlaceholder();
}

// None is the only mode that forbids the model.
void CreationForm::addModelChoice(PuzzleDescription &description) const
{
    description.modelMode = ModelMode(m_modelButtons->checkedId());
    description.modelAllowed = description.modelMode != ModelMode::None;
}

// m_puzzleSaved records that this opening saved at least one puzzle; puzzleOfSetSaved sets it too.
void CreationForm::writePuzzle(const PuzzleDescription &description, const QImage &picture,
                               const QImage &thumbnail)
{
    m_store.saveNewPuzzle(description, picture, thumbnail);
    m_puzzleSaved = true;
}

// The set counts as idle when the reader has nothing pending.
bool CreationForm::setIdle() const
{
    return m_reader->isIdle();
}

// --- Bringing pictures in ---------------------------------------------------------------------

void CreationForm::openWithPictures(const QStringList &paths)
{
    // A hidden form is opened for a new puzzle first; if that opening fails, the paths are
    // dropped.
    if (!isVisible() && !openFor(NewPuzzle))
        return;
    addDroppedPictures(paths);
}

void CreationForm::addDroppedPictures(const QStringList &paths)
{
    // Nothing is added while a set is being saved.
    if (m_maker->isRunning())
        return;
    const QStringList pictures = picturesAmong(paths);
    if (pictures.isEmpty()) {
        showError(this, QStringLiteral("Aucune image n'a été trouvée dans ce qui a été déposé."));
        return;
    }
    // A lone picture with no set and no framed zone goes the single way and is framed at once;
    // otherwise the pictures join a set, and keepFramed true carries the framed picture in first.
    if (!m_setMode && !zoneFramed() && pictures.size() == 1) {
        pictureFileChosen(pictures.constFirst());
        return;
    }
    addToSet(pictures, true);
}

bool CreationForm::takePictures(const QStringList &files)
{
    // false leaves a single file to the single way; several files, or any file in the set way,
    // join the set without the framed picture.
    if (!m_setMode && files.size() == 1)
        return false;
    // The dialog gives them in the order of its list or of the names typed, as it happens: they
    // line up by name, as a dropped folder's do.
    addToSet(sortedByFileName(files), false);
    return true;
}

void CreationForm::pastePicture()
{
    // Ignored while saving, or while the framing or file dialog is open.
    if (m_maker->isRunning() || framingDialog()->isVisible() || pictureDialog()->isVisible())
        return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const QStringList paths = localPathsIn(data);
    // Paths on the clipboard are taken as a drop would be, except that a framed single picture is
    // not carried into the set.
    if (!paths.isEmpty()) {
        const QStringList pictures = picturesAmong(paths);
        if (pictures.isEmpty())
            showError(this, QStringLiteral("Le presse-papiers ne contient pas d'image."));
        else if (!m_setMode && pictures.size() == 1)
            pictureFileChosen(pictures.constFirst());
        else
            addToSet(pictures, false);
        return;
    }
    // Each check throws Error and stops the paste before anything is kept.
    runGuarded(this, [&] {
        if (!data || !data->hasImage())
            throw Error(QStringLiteral("Le presse-papiers ne contient pas d'image."));
        QImage picture = qvariant_cast<QImage>(data->imageData());
        if (picture.isNull())
            throw Error(QStringLiteral("L'image du presse-papiers ne peut pas être lue."));
        // Width times height in 64 bits, so a huge picture cannot overflow int before the
        // comparison with MaxPicturePixels.
        if (qint64(picture.width()) * picture.height() > MaxPicturePixels)
            throw Error(QStringLiteral("L'image du presse-papiers est trop grande (%1 × %2 pixels).")
                            .arg(picture.width())
                            .arg(picture.height()));
        // A null result here is reported as a lack of memory.
        picture = opaquePicture(std::move(picture));
        if (picture.isNull())
            throw Error(QStringLiteral("La mémoire manque pour ouvrir cette image."));
        // In the single way the picture is kept in m_pastedPicture, so that enterSetMode can carry
        // it into a set once it is framed.
        if (!m_setMode) {
            m_pastedPicture = picture;
            framePicture(picture);
            return;
        }
        // A pasted item has no path and is Ready at once with its own thumbnail, so addItem does
        // not send it to the reader.
        PictureSetItem item;
        item.pasted = picture;
        item.name = QStringLiteral("Image collée");
        item.state = SetItemState::Ready;
        item.pictureSize = picture.size();
        item.thumbnail = smallCopy(picture);
        addItem(std::move(item));
    });
}

void CreationForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Refused while saving or when the drag carries no paths, so no drop is offered.
    if (!m_maker->isRunning() && !localPathsIn(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CreationForm::dropEvent(QDropEvent *event)
{
    const QStringList paths = localPathsIn(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // Taken once the drop is over: the framing dialog does not open inside it.
    QTimer::singleShot(0, this, [this, paths] { addDroppedPictures(paths); });
}

bool CreationForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only for Ctrl + V with a picture on the clipboard; other keys, and a clipboard with no
    // picture, stay with the text box.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)
        && clipboardHoldsPicture()) {
        // Not taken by the text box: the form's own Ctrl + V runs.
        event->ignore();
        return true;
    }
    return PuzzleForm::eventFilter(watched, event);
}

// --- The set ----------------------------------------------------------------------------------

void CreationForm::enterSetMode(bool keepFramed)
{
    // Entering twice does nothing, so the framed picture is added at most once.
    if (m_setMode)
        return;
    m_setMode = true;
    // The form grows to SetClient and the panel follows, making room for the strip band.
    setClientSize(SetClient);
    panel()->setGeometry(rect());
    for (QWidget *w : {static_cast<QWidget *>(m_strip), static_cast<QWidget *>(m_frameButton),
                       static_cast<QWidget *>(m_removeButton), static_cast<QWidget *>(m_setInfo)})
        w->show();
    // The picture framed in the single way becomes the set's first item with its name and zone; a
    // pasted one has no path and gets its thumbnail here, a file's waits for the reader.
    if (keepFramed && zoneFramed()) {
        PictureSetItem item;
        item.path = picturePath();
        if (item.path.isEmpty()) {
            item.pasted = m_pastedPicture;
            item.state = SetItemState::Ready;
            item.pictureSize = m_pastedPicture.size();
            item.thumbnail = smallCopy(m_pastedPicture);
        }
        item.name = nameBox()->text();
        item.zone = m_framedZone;
        addItem(std::move(item));
    }
    // From now on ENREGISTRER saves the set.
    setZoneFramed(false);
}

void CreationForm::leaveSetMode()
{
    // Emptied even outside the set way, so prepareFor always starts clean.
    m_set.clear();
    m_strip->clear();
    m_pastedPicture = QImage();
    // 0 means no set item is being framed, as takeFramingResult reads it.
    m_framingItemId = 0;
    if (!m_setMode)
        return;
    m_setMode = false;
    for (QWidget *w : {static_cast<QWidget *>(m_strip), static_cast<QWidget *>(m_frameButton),
                       static_cast<QWidget *>(m_removeButton), static_cast<QWidget *>(m_setInfo)})
        w->hide();
    setClientSize(SingleClient);
    panel()->setGeometry(rect());
}

void CreationForm::addToSet(const QStringList &pictures, bool keepFramed)
{
    enterSetMode(keepFramed);
    for (const QString &path : pictures) {
        PictureSetItem item;
        item.path = path;
        item.name = nameFromFileName(path);
        addItem(std::move(item));
    }
}

void CreationForm::addItem(PictureSetItem item)
{
    // Only items still Loading go to the reader; pasted ones come in Ready.
    const bool glance = item.state == SetItemState::Loading;
    const QString path = item.path;
    const int id = m_set.add(std::move(item));
    // The new item is last, so its row is the set's size less one.
    const int index = m_set.size() - 1;
    m_strip->showItem(index, m_set.at(index));
    if (glance)
        m_reader->glance(id, path);
    // The first item added becomes current, which shows it through selectedChanged.
    if (m_strip->currentRow() < 0)
        m_strip->setCurrentRow(0);
    showSetInfo();
}

void CreationForm::refreshItem(int id)
{
    const int index = m_set.indexOf(id);
    if (index >= 0)
        m_strip->showItem(index, m_set.at(index));
}

int CreationForm::selectedIndex() const
{
    const int row = m_strip->currentRow();
    // -1 when nothing is selected or the row lies beyond the set, as can happen while strip and
    // set shrink.
    return row >= 0 && row < m_set.size() ? row : -1;
}

void CreationForm::selectedChanged()
{
    // While saving, the maker removes rows and the selection moves without reloading; setFinished
    // shows the selection at the end.
    if (!m_maker->isRunning())
        showSelected();
}

void CreationForm::showSelected()
{
    const int index = selectedIndex();
    showSetInfo();
    if (index < 0) {
        showPlaceholder();
        return;
    }
    const PictureSetItem &item = m_set.at(index);
    nameBox()->setText(item.name);
    if (item.state == SetItemState::Unreadable) {
        showFramedPicture(QImage());
        return;
    }
    // The reader answers through framed; an item with no zone is sent an empty QRect.
    m_reader->frame(item.id, item.path, item.pasted, item.zone.value_or(QRect()));
}

void CreationForm::showSetInfo()
{
    const int index = selectedIndex();
    if (index >= 0 && m_set.at(index).state == SetItemState::Unreadable) {
        m_setInfo->setText(m_set.at(index).reason);
        return;
    }
    const int total = m_set.size();
    // For example 1 gives "1 image", 5 gives "5 images", and an empty set "0 images".
    m_setInfo->setText(total == 1 ? QStringLiteral("1 image") : QStringLiteral("%1 images").arg(total));
}

void CreationForm::nameEdited(const QString &name)
{
    const int index = selectedIndex();
    // Outside the set way the name belongs to the single puzzle and is not copied.
    if (!m_setMode || index < 0)
        return;
    m_set.setName(index, name);
    m_strip->showItem(index, m_set.at(index));
}

void CreationForm::frameSelected()
{
    const int index = selectedIndex();
    if (index < 0 || m_maker->isRunning())
        return;
    const PictureSetItem item = m_set.at(index);
    // Loading or preparing may throw; then the dialog does not open and no item is marked as being
    // framed.
    const bool prepared = runGuarded(this, [&] {
        WaitCursor wait;
        const QImage picture = item.path.isEmpty() ? item.pasted : loadPicture(item.path);
        framingDialog()->prepare(picture, item.zoneIn(picture.size()));
    });
    if (!prepared)
        return;
    // Remembered by id, since rows can move while the dialog is open.
    m_framingItemId = item.id;
    framingDialog()->open();
}

bool CreationForm::takeFramingResult()
{
    // Reads and clears the item being framed, so each result is taken once.
    const int id = std::exchange(m_framingItemId, 0);
    if (id == 0) {
        // The single way: what the set would keep of it if pictures are dropped next.
        if (framingDialog()->zoneFramed())
            m_framedZone = framingDialog()->selection().toRect();
        // false leaves the result to the single way.
        return false;
    }
    const int index = m_set.indexOf(id);
    // An item removed while the dialog was open is skipped, but the result still counts as taken.
    if (framingDialog()->zoneFramed() && index >= 0) {
        m_set.setZone(index, framingDialog()->selection().toRect());
        m_strip->showItem(index, m_set.at(index));
        if (index == selectedIndex()) {
            runGuarded(this, [this] { showFramedPicture(framedPuzzlePicture(framingDialog()->framedZone())); });
        }
    }
    return true;
}

void CreationForm::removeSelected()
{
    const int index = selectedIndex();
    if (index < 0 || m_maker->isRunning())
        return;
    m_set.remove(index);
    {
        // The strip's current row passes through places the set no longer has while it shrinks.
        const QSignalBlocker quiet(m_strip);
        delete m_strip->takeItem(index);
        // The row after the removed one becomes current, or the last row when the last was
        // removed; -1 once the strip is empty.
        m_strip->setCurrentRow(std::min(index, m_strip->count() - 1));
    }
    // The strip's signals were blocked, so the new selection is shown here.
    showSelected();
}

// --- Saving the set ---------------------------------------------------------------------------

bool CreationForm::saveOtherwise()
{
    // false lets the single way save as usual.
    if (!m_setMode)
        return false;
    // true even when nothing starts: a save already running, or a set with nothing savable, does
    // nothing more.
    if (m_maker->isRunning() || m_set.savableCount() == 0)
        return true;
    QList<SetPuzzleSource> sources;
    // Unreadable items are left out now, and their reasons are kept to be listed with the maker's
    // at the end.
    m_leftOutBefore.clear();
    for (const PictureSetItem &item : m_set.items()) {
        if (item.state == SetItemState::Unreadable) {
            m_leftOutBefore << item.reason;
            continue;
        }
        sources.append({.itemId = item.id,
                        .path = item.path,
                        .pasted = item.pasted,
                        .zone = item.zone,
                        .name = item.name,
                        .displayName = item.displayName()});
    }
    // Progress starts at 0 of the readable items before the maker runs.
    m_progress->showProgress(0, int(sources.size()));
    m_progress->open();
    m_maker->start(sources, descriptionFromControls(), toneSettings(), toneCurves());
    return true;
}

void CreationForm::puzzleOfSetSaved(int itemId)
{
    // Each saved item leaves the set and the strip, so after a cancel or a failure only unsaved
    // ones remain.
    m_puzzleSaved = true;
    const int index = m_set.indexOf(itemId);
    if (index < 0)
        return;
    m_set.remove(index);
    // Blocked as in removeSelected; setFinished shows the selection once the run ends.
    const QSignalBlocker quiet(m_strip);
    delete m_strip->takeItem(index);
    m_strip->setCurrentRow(std::min(index, m_strip->count() - 1));
}

void CreationForm::setFinished(const SetOutcome &outcome)
{
    // The progress dialog closes first, whatever the outcome.
    m_progress->done(QDialog::Accepted);
    showSelected();
    // A write that failed has said so; what was made stays, the rest stays in the strip.
    if (outcome.failed)
        return;
    const QStringList leftOut = m_leftOutBefore + outcome.leftOut;
    const QString text = savedText(outcome.saved);
    // A cancelled run keeps the form open and says something only if a puzzle was saved.
    if (outcome.cancelled) {
        if (outcome.saved > 0)
            showMessage(this, text);
        return;
    }
    // A completed run closes the form once its message is dismissed; any pictures that could not
    // be read, before or during the run, are listed by their reasons.
    const auto close = [this] { done(QDialog::Accepted); };
    if (leftOut.isEmpty())
        showMessage(this, text, close);
    else
        showListMessage(this, text + QStringLiteral(" Ces images n'ont pas pu être lues :"), leftOut, close);
}

} // namespace tivane
