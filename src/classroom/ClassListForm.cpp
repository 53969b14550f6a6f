/*
 * Edits the class list in a form with a list of children and their pictures, a first-name field,
 * action buttons and access controls for each child. Each action checks the selection and the
 * input, then hands a change to saveAfter. saveAfter applies the change to a copy of the list and
 * writes it; only then does it replace m_list and rebuild the rows, so a failed save leaves m_list
 * as it was. Photos go through the file dialog and then the framing dialog, and drawn pictures go
 * through the picker. Both paths store the target child in m_framedPupil while their dialog is
 * open, and every dialog opens without blocking and answers through its finished signal.
 */
#include "classroom/ClassListForm.h"

#include "authoring/FramingDialog.h"
#include "authoring/PictureLoader.h"
#include "classroom/ClassFiles.h"
#include "classroom/PicturePickerDialog.h"
#include "classroom/PupilPictures.h"
#include "classroom/RecordFile.h"
#include "core/Error.h"
#include "core/Fonts.h"
#include "core/WinColor.h"
#include "widgets/FileDialogs.h"
#include "widgets/FormParts.h"
#include "store/PuzzleStore.h"
#include "widgets/ActionGuard.h"
#include "widgets/Messages.h"
#include "widgets/StoreRetry.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tivane {

namespace {

// The form and the pupil panel are placed on this fixed size.
constexpr QSize FormSize(520, 470);
// Sets the list's icon size, and with 6 pixels added, each row's height in fillList.
constexpr int ListIconSide = 48;

// The lowest "photoN.png" not in the pictures folder.
QString freePhotoName(const PuzzleStore &store)
{
    // Counts up from 0 and takes the first free name: with photo0.png and photo1.png present, the
    // result is photo2.png. The loop has no upper bound and ends only on a missing name.
    for (int n = 0;; ++n) {
        const QString name = QStringLiteral("photo%1.png").arg(n);
        if (!store.exists(ClassFiles::PicturesFolder + u'/' + name))
            return name;
    }
}

// Writes a child's picture into the pictures folder, made if need be.
void writePicture(PuzzleStore &store, const QString &name, const QByteArray &bytes)
{
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // stops the write, with an error naming the folder.
    if (!QDir(store.directory()).mkpath(ClassFiles::PicturesFolder))
        throw cannotWrite(ClassFiles::PicturesFolder, QStringLiteral("le dossier ne peut pas être créé."));
    store.writeFile(ClassFiles::PicturesFolder + u'/' + name, bytes);
}

// Encodes the picture as PNG in memory; a failed encoding throws rather than returning empty
// bytes.
QByteArray pngBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "png"))
        throw Error(QStringLiteral("La mémoire manque pour préparer la photo."));
    return bytes;
}

} // namespace

// m_list starts empty, so the selection checks made while building find no child until openForm
// reads the file.
ClassListForm::ClassListForm(PuzzleStore &store, QWidget *parent)
    : FramelessDialog(FormSize, parent), m_store(store), m_list(emptyClassList())
{
    setObjectName(QStringLiteral("TFeleves"));
    m_retry = new StoreRetry(this);
    build();
}

void ClassListForm::build()
{
    applySilverPalette(this);

    QFrame *panel = makeRaisedPanel(this, QStringLiteral("P1"), QRect(QPoint(0, 0), FormSize));
    makeFormTitle(panel, QStringLiteral("Élèves de la classe"), QRect(16, 8, 361, 20), 16);

    m_pupils = new QListWidget(panel);
    m_pupils->setObjectName(QStringLiteral("LEleves"));
    m_pupils->setGeometry(16, 36, 300, 410);
    m_pupils->setIconSize(QSize(ListIconSide, ListIconSide));
    m_pupils->setFont(formFont(16, true));
    // Fires on every row change, including -1 when fillList clears the widget. The name field is
    // refilled only for a real row, but the access controls always follow.
    connect(m_pupils, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < m_list.pupils.size())
            m_firstName->setText(m_list.pupils[row].firstName);
        showAccess();
    });

    auto *nameLabel = new QLabel(QStringLiteral("Prénom :"), panel);
    nameLabel->setObjectName(QStringLiteral("Label2"));
    nameLabel->setFont(formFont(13, true));
    nameLabel->setGeometry(332, 36, 172, 18);
    m_firstName = new QLineEdit(panel);
    m_firstName->setObjectName(QStringLiteral("EPrenom"));
    m_firstName->setFont(formFont(16));
    m_firstName->setGeometry(332, 56, 172, 28);
    m_firstName->setMaxLength(MaxFirstNameLength);

    // Every action button sits in the right-hand column at 172 by 33 pixels; the callers below
    // step the top by 38.
    const auto button = [&](const char *name, const QString &text, int top, quint32 colour) {
        QToolButton *b = makeSpeedButton(panel, QLatin1String(name), QRect(332, top, 172, 33), text,
                                         formFont(13, true), winColor(colour));
        return b;
    };
    connect(button("BAjouter", QStringLiteral("AJOUTER"), 96, WinColors::Navy), &QToolButton::clicked, this, &ClassListForm::addPupil);
    connect(button("BRenommer", QStringLiteral("RENOMMER"), 134, WinColors::Navy), &QToolButton::clicked, this,
            &ClassListForm::renamePupil);
    connect(button("BPhoto", QStringLiteral("PHOTO…"), 172, WinColors::Navy), &QToolButton::clicked, this, &ClassListForm::choosePhoto);
    connect(button("BImages", QStringLiteral("IMAGES…"), 210, WinColors::Navy), &QToolButton::clicked, this,
            &ClassListForm::choosePicture);
    connect(button("BRetirer", QStringLiteral("RETIRER"), 248, WinColors::Navy), &QToolButton::clicked, this, &ClassListForm::askRemoval);
    // How the selected child plays: the mouse, or one or two switches and the highlight's step.
    auto *accessLabel = new QLabel(QStringLiteral("Accès :"), panel);
    accessLabel->setObjectName(QStringLiteral("Label3"));
    accessLabel->setFont(formFont(13, true));
    accessLabel->setGeometry(332, 292, 172, 18);
    m_access = new QComboBox(panel);
    m_access->setObjectName(QStringLiteral("CBAcces"));
    m_access->setFont(formFont(14));
    m_access->setGeometry(332, 312, 172, 28);
    // showAccess and accessChosen cast these rows to and from PupilAccess by index, so their order
    // has to match that enum's values.
    m_access->addItems({QStringLiteral("souris"), QStringLiteral("un contacteur"), QStringLiteral("deux contacteurs")});
    m_access->setToolTip(QStringLiteral("Comment l'enfant joue : à la souris ou au clavier, avec un contacteur "
                                        "(le cadre avance seul) ou avec deux contacteurs"));
    auto *stepLabel = new QLabel(QStringLiteral("Délai (secondes) :"), panel);
    stepLabel->setObjectName(QStringLiteral("Label4"));
    stepLabel->setFont(formFont(13, true));
    stepLabel->setGeometry(332, 348, 172, 18);
    m_scanStep = new QDoubleSpinBox(panel);
    m_scanStep->setObjectName(QStringLiteral("EDelai"));
    m_scanStep->setFont(formFont(14));
    m_scanStep->setGeometry(332, 368, 80, 28);
    m_scanStep->setLocale(QLocale(QLocale::French, QLocale::France));
    // The pupil limits are in milliseconds and the box shows seconds with one decimal in the
    // French locale, so 1500 ms reads as 1,5.
    m_scanStep->setRange(Pupil::MinScanStepMs / 1000.0, Pupil::MaxScanStepMs / 1000.0);
    m_scanStep->setDecimals(1);
    m_scanStep->setSingleStep(0.5);
    // Without keyboard tracking, valueChanged fires when the typed value is committed rather than
    // on each keystroke, so a half-typed number is not saved.
    m_scanStep->setKeyboardTracking(false);
    m_scanStep->setToolTip(QStringLiteral("Avec un contacteur, le temps pendant lequel le cadre reste sur chaque choix"));
    // activated comes only from the user, unlike currentIndexChanged, so showAccess setting the
    // index does not save; the step box is kept quiet by signal blockers instead.
    connect(m_access, &QComboBox::activated, this, &ClassListForm::accessChosen);
    connect(m_scanStep, &QDoubleSpinBox::valueChanged, this, &ClassListForm::accessChosen);
    showAccess();

    QToolButton *close = makeSpeedButton(panel, QStringLiteral("Fermer"), QRect(407, 413, 97, 33),
                                         QStringLiteral("FERMER"), formFont(13, true), winColor(WinColors::Maroon));
    connect(close, &QToolButton::clicked, this, &ClassListForm::closeFromButton);

    m_photoDialog = makeFileDialog(this, QStringLiteral("OP"), QStringLiteral("Ouvrir une photo"), QFileDialog::AcceptOpen);
    m_photoDialog->setNameFilters(pictureNameFilters());
    m_photoDialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    connect(m_photoDialog, &QDialog::finished, this, &ClassListForm::photoChosen);

    m_framing = new FramingDialog(this);
    connect(m_framing, &QDialog::finished, this, &ClassListForm::framingFinished);
    m_picker = new PicturePickerDialog(this);
    connect(m_picker, &QDialog::finished, this, &ClassListForm::pictureChosen);
}

bool ClassListForm::openForm()
{
    ClassListReading reading;
    // runGuarded reports a failed read and returns false; the form then stays closed, so nothing
    // can save over a list that was not read.
    const bool read = runGuarded(parentWidget(), [&] { reading = readClassList(m_store); });
    if (!read)
        return false;
    m_list = reading.list;
    fillList();
    m_firstName->clear();
    // The read's problems are shown after open() so the message stands over the form, which still
    // opens with what could be read.
    open();
    if (!reading.problems().isEmpty())
        showError(this, reading.problems());
    return true;
}

void ClassListForm::fillList()
{
    // The row is taken before clear() drops the selection and is restored only if it still exists:
    // removing the last of three children with row 2 selected leaves no selection.
    const int row = m_pupils->currentRow();
    m_pupils->clear();
    for (const Pupil &pupil : m_list.pupils) {
        auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(pupilPicture(m_store, pupil, ListIconSide))),
                                         pupil.firstName, m_pupils);
        // Width 0 lets the list use its own width; the height is the icon plus 6 pixels.
        item->setSizeHint(QSize(0, ListIconSide + 6));
    }
    if (row >= 0 && row < m_pupils->count())
        m_pupils->setCurrentRow(row);
}

std::optional<qsizetype> ClassListForm::selectedPupil() const
{
    const int row = m_pupils->currentRow();
    // Checked against m_list rather than the widget, so a row the list no longer holds counts as
    // no selection.
    if (row < 0 || row >= m_list.pupils.size())
        return std::nullopt;
    return row;
}

void ClassListForm::selectPupil(qsizetype index)
{
    m_pupils->setCurrentRow(int(index));
}

void ClassListForm::saveAfter(std::function<void(ClassList &list)> change, std::function<void()> saved)
{
    // The change runs on a copy: if it or saveClassList throws, m_list and the rows keep their
    // last saved state.
    m_retry->run(
        [this, change = std::move(change)] {
            ClassList list = m_list;
            change(list);
            saveClassList(m_store, list);
            m_list = list;
            fillList();
        },
        [this, saved = std::move(saved)](bool succeeded) {
            // accessChosen has already moved the controls, so after a failure they are reset from
            // the unchanged m_list.
            if (!succeeded)
                showAccess();
            // saved runs only after a successful save, so pupilRenamed and pupilRemoved are sent
            // only for changes that were written.
            if (succeeded && saved)
                saved();
        });
}

void ClassListForm::showAccess()
{
    const std::optional<qsizetype> index = selectedPupil();
    // The blockers keep the values set here from reaching accessChosen and being saved back.
    const QSignalBlocker accessBlocker(m_access);
    const QSignalBlocker stepBlocker(m_scanStep);
    // With no child selected, a default Pupil is shown and both controls are greyed.
    const Pupil shown = index ? m_list.pupils[*index] : Pupil{};
    m_access->setCurrentIndex(static_cast<int>(shown.access));
    m_scanStep->setValue(scanStepOf(shown) / 1000.0);
    m_access->setEnabled(index.has_value());
    // The step only matters with one switch, so it is editable only then.
    m_scanStep->setEnabled(index.has_value() && shown.access == PupilAccess::OneSwitch);
}

void ClassListForm::accessChosen()
{
    const std::optional<qsizetype> index = selectedPupil();
    if (!index)
        return;
    const auto access = static_cast<PupilAccess>(m_access->currentIndex());
    // Rounds to a tenth of a second in whole milliseconds: 2.35 s gives lround(23.5) = 24, times
    // 100 = 2400 ms.
    const int stepMs = static_cast<int>(std::lround(m_scanStep->value() * 10)) * 100;
    const Pupil &pupil = m_list.pupils[*index];
    // Nothing is saved when the controls still hold the child's stored access and step.
    if (pupil.access == access && scanStepOf(pupil) == stepMs)
        return;
    // Enabled at once from the chosen access, before the save ends; a failed save calls
    // showAccess, which sets it back.
    m_scanStep->setEnabled(access == PupilAccess::OneSwitch);
    // The index is captured now, so the change goes to the child selected when the value was
    // chosen.
    saveAfter([index = *index, access, stepMs](ClassList &list) {
        Pupil &changed = list.pupils[index];
        changed.access = access;
        // The default stays an empty cell until a step of its own is chosen.
        changed.scanStepMs = stepMs == Pupil::DefaultScanStepMs && changed.scanStepMs == 0 ? 0 : stepMs;
    });
}

void ClassListForm::addPupil()
{
    const QString name = m_firstName->text().trimmed();
    if (const std::optional<QString> problem = firstNameProblem(name, m_list)) {
        showError(this, *problem);
        return;
    }
    // The new child gets an empty picture and default access, and goes at the end of the list.
    saveAfter([name](ClassList &list) { list.pupils.append(Pupil{name, {}, {}}); });
    m_firstName->clear();
    // Selects the last row, where the new child lands once the save has refilled the list.
    m_pupils->setCurrentRow(m_pupils->count() - 1);
}

void ClassListForm::renamePupil()
{
    const std::optional<qsizetype> index = selectedPupil();
    if (!index) {
        showError(this, QStringLiteral("Choisissez d'abord un enfant dans la liste."));
        return;
    }
    const QString name = m_firstName->text().trimmed();
    if (const std::optional<QString> problem = firstNameProblem(name, m_list, *index)) {
        showError(this, *problem);
        return;
    }
    const QString old = m_list.pupils[*index].firstName;
    // An unchanged name saves nothing and sends no signal.
    if (old == name)
        return;
    saveAfter(
        [this, index = *index, old, name](ClassList &list) {
            // The record's lines are renamed inside the change, before the list is written; if
            // that throws, the list keeps the old name.
            renameInRecord(m_store, old, name);
            list.pupils[index].firstName = name;
        },
        [this, old, name] { emit pupilRenamed(old, name); });
}

void ClassListForm::choosePhoto()
{
    if (!selectedPupil()) {
        showError(this, QStringLiteral("Choisissez d'abord un enfant dans la liste."));
        return;
    }
    m_photoDialog->open();
}

void ClassListForm::photoChosen(int result)
{
    // A cancelled dialog or one with no file does nothing; only the first selected file is used.
    if (result != QDialog::Accepted || m_photoDialog->selectedFiles().isEmpty())
        return;
    const QString path = m_photoDialog->selectedFiles().constFirst();
    // runGuarded reports a picture that cannot be loaded, and no framing opens.
    runGuarded(this, [&] { frameForSelected(loadPicture(path)); });
}

void ClassListForm::frameForSelected(const QImage &picture)
{
    const std::optional<qsizetype> index = selectedPupil();
    if (!index)
        return;
    // The child is stored now, so changing the selection while the framing dialog is open does not
    // move the photo to another child.
    m_framedPupil = *index;
    m_framing->prepare(picture);
    m_framing->open();
}

void ClassListForm::framingFinished()
{
    const qsizetype index = m_framedPupil;
    // Reset first so each result is used once; the bounds check drops a child that has left the
    // list in the meantime.
    m_framedPupil = -1;
    if (!m_framing->zoneFramed() || index < 0 || index >= m_list.pupils.size())
        return;
    // The framed zone becomes PhotoSide by PhotoSide (240 pixels) without keeping its ratio.
    const QImage photo = m_framing->framedZone().scaled(PhotoSide, PhotoSide, Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation);
    m_framing->releasePicture();
    saveAfter([this, index, photo](ClassList &list) {
        // The free name is looked up inside the change, so each retry sees the folder as it is at
        // that moment.
        const QString name = freePhotoName(m_store);
        writePicture(m_store, name, pngBytes(photo));
        list.pupils[index].picture = name;
    });
}

void ClassListForm::choosePicture()
{
    const std::optional<qsizetype> index = selectedPupil();
    if (!index) {
        showError(this, QStringLiteral("Choisissez d'abord un enfant dans la liste."));
        return;
    }
    // Shares m_framedPupil with the framing path; pictureChosen takes and resets it the same way
    // framingFinished does.
    m_framedPupil = *index;
    m_picker->open();
}

void ClassListForm::pictureChosen(int result)
{
    const qsizetype index = m_framedPupil;
    m_framedPupil = -1;
    if (result != QDialog::Accepted || index < 0 || index >= m_list.pupils.size())
        return;
    const QString name = m_picker->chosenPicture();
    saveAfter([this, index, name](ClassList &list) {
        // Drawn pictures come from the Qt resources under :/eleves/ and are copied into the
        // pictures folder under the same name, so several children can point to one file.
        QFile drawn(QStringLiteral(":/eleves/") + name);
        if (!drawn.open(QIODevice::ReadOnly))
            throw cannotRead(name, fileErrorText(drawn));
        writePicture(m_store, name, drawn.readAll());
        list.pupils[index].picture = name;
    });
}

void ClassListForm::askRemoval()
{
    const std::optional<qsizetype> index = selectedPupil();
    if (!index) {
        showError(this, QStringLiteral("Choisissez d'abord un enfant dans la liste."));
        return;
    }
    // The check box is made after askYesNo returns but is read in its answer. The shared pointer
    // lets the answer reach it, and the QPointer reads as null once the box is deleted.
    auto withRecord = std::make_shared<QPointer<QCheckBox>>();
    QMessageBox *box = askYesNo(this, QStringLiteral("Retrait d'un enfant"),
                                QStringLiteral("Retirer %1 de la classe ? Sa photo sera supprimée.")
                                    .arg(m_list.pupils[*index].firstName),
                                [this, index = *index, withRecord](bool yes) {
                                    if (yes)
                                        removePupil(index, *withRecord && (*withRecord)->isChecked());
                                });
    auto *check = new QCheckBox(QStringLiteral("Effacer aussi ses lignes du carnet de suivi"), box);
    check->setObjectName(QStringLiteral("CBcarnet"));
    box->setCheckBox(check);
    *withRecord = check;
}

void ClassListForm::removePupil(qsizetype index, bool withRecord)
{
    // Only the upper bound is checked, because the index comes from selectedPupil, which yields no
    // negative row.
    if (index >= m_list.pupils.size())
        return;
    // A copy, because the change removes the child from the list before removePhoto runs.
    const Pupil pupil = m_list.pupils[index];
    const auto removePhoto = [this, picture = pupil.picture, firstName = pupil.firstName, withRecord] {
        emit pupilRemoved(firstName, withRecord);
        // The photo goes once no child of the list has it.
        const bool stillShown = std::any_of(m_list.pupils.cbegin(), m_list.pupils.cend(),
                                            [&](const Pupil &other) { return other.picture == picture; });
        // A file is removed only for a non-empty name that isBarePictureName accepts.
        if (!picture.isEmpty() && !stillShown && isBarePictureName(picture))
            QFile::remove(m_store.filePath(ClassFiles::PicturesFolder + u'/' + picture));
    };
    saveAfter(
        [this, index, pupil, withRecord](ClassList &list) {
            // The record's lines are removed first, inside the change; if that fails, the child
            // stays in the list.
            if (withRecord)
                removeFromRecord(m_store, pupil.firstName);
            list.pupils.removeAt(index);
        },
        removePhoto);
    m_firstName->clear();
}

} // namespace tivane
