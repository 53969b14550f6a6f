// "Élèves…": adding, renaming (the record follows), a framed photo, and removing a child after
// the question, with or without its record lines.
#include "ModalAnswerer.h"
#include "TestFiles.h"
#include "authoring/FramingDialog.h"
#include "classroom/ClassFiles.h"
#include "classroom/ClassListForm.h"
#include "classroom/PicturePickerDialog.h"
#include "classroom/PupilPictures.h"
#include "classroom/RecordFile.h"
#include "store/PuzzleStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace tivane;

namespace {

// ClassBytes is a class list of two pupils: the first names a picture and has a value in the third
// column, and the second leaves both empty. renamingCarriesThePastLines checks that the third
// column's value survives a rewrite by finding ";calme" after the rename.
const QByteArray ClassBytes = "\xEF\xBB\xBFpr\xC3\xA9nom;image;note\r\nL\xC3\xA9" "a;lea.png;calme\r\nTom;;\r\n";
// RecordBytes holds one record line for each pupil, so childrenOf lists both names in file order
// before any change. The removing rows then check which of them remain.
const QByteArray RecordBytes =
    "\xEF\xBB\xBF" "date;\xC3\xA9l\xC3\xA8ve;puzzle;r\xC3\xA9sultat\r\n"
    "2026-03-02 09:00:00;L\xC3\xA9" "a;1;r\xC3\xA9ussi\r\n"
    "2026-03-02 09:05:00;Tom;2;abandonn\xC3\xA9\r\n";

// childrenOf reads the record through a fresh PuzzleStore on the same folder, so it sees what is
// on disk rather than any state held by the form. It returns the child of each readable entry, in
// file order.
QStringList childrenOf(const QTemporaryDir &dir)
{
    QStringList lines;
    for (const RecordEntry &entry : readRecord(PuzzleStore(dir.path())).entries)
        lines << entry.child;
    return lines;
}

// namesOnFile reads the class list from disk in the same way and gives each pupil as
// "firstName=picture". A pupil with no picture reads as "Tom=", so one comparison checks renames,
// removals and picture changes together.
QStringList namesOnFile(const QTemporaryDir &dir)
{
    QStringList names;
    for (const Pupil &pupil : readClassList(PuzzleStore(dir.path())).list.pupils)
        names << pupil.firstName + u'=' + pupil.picture;
    return names;
}

// A store with the class of Léa (and her photo) and Tom, and a record of one game each.
struct ClassStore
{
    // dir is declared before store, so it is constructed first and its path already exists when
    // store is built from dir.path(); swapping the two members would hand store a folder not yet
    // created.
    QTemporaryDir dir;
    PuzzleStore store{dir.path()};

    // fill writes the class list, the record, the pictures folder and a 240-pixel square photo at
    // eleves/lea.png, which is the path the removing test checks afterwards. The && chain stops at
    // the first step that fails and returns false, so callers wrap fill in QVERIFY.
    bool fill()
    {
        QImage photo(240, 240, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        return writeBytes(dir.path(), ClassFiles::ClassList, ClassBytes)
               && writeBytes(dir.path(), ClassFiles::Record, RecordBytes)
               && QDir(dir.path()).mkdir(ClassFiles::PicturesFolder)
               && photo.save(QDir(dir.path()).filePath(QStringLiteral("eleves/lea.png")));
    }
};

// click finds the tool button by object name. If the button is missing, QVERIFY2 fails the test
// with that name and returns from this helper only, so the calling test goes on to its next check.
void click(QWidget *form, const char *name)
{
    auto *button = form->findChild<QToolButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// type puts the text straight into "EPrenom" with setText. This emits textChanged but not
// textEdited, and the form reads the field when a button is clicked.
void type(QWidget *form, const QString &text)
{
    auto *edit = form->findChild<QLineEdit *>(QStringLiteral("EPrenom"));
    QVERIFY(edit);
    edit->setText(text);
}

} // namespace

class TestClassListForm : public QObject
{
    Q_OBJECT

private slots:
    // This test does not call fill, so the form must create the class list itself. "  Inès " is
    // stored as "Inès=", which shows the name is trimmed. "INÈS" is then refused as already
    // present: the answerer sees one message containing "déjà", so the comparison ignores case.
    void addsChildrenWithDistinctNames()
    {
        ClassStore s;
        ModalAnswerer answerer;
        ClassListForm form(s.store);
        QVERIFY(form.openForm());
        type(&form, QStringLiteral("  Inès "));
        click(&form, "BAjouter");
        QCOMPARE(namesOnFile(s.dir), QStringList{"Inès="});
        QCOMPARE(form.findChild<QListWidget *>(QStringLiteral("LEleves"))->count(), 1);

        // before holds the file bytes after the first add. The refused second add is then checked
        // to leave the file byte-for-byte unchanged, not merely to keep the same names.
        const QByteArray before = fileBytes(s.dir.path(), ClassFiles::ClassList);
        type(&form, QStringLiteral("INÈS"));
        click(&form, "BAjouter");
        // The refusal box appears through the event loop, so the test waits until the answerer has
        // counted exactly one modal before reading its texts.
        QVERIFY(QTest::qWaitFor([&] { return answerer.count() == 1; }));
        QVERIFY2(answerer.texts.join(u' ').contains(QStringLiteral("déjà")), qPrintable(answerer.texts.join(u' ')));
        QCOMPARE(fileBytes(s.dir.path(), ClassFiles::ClassList), before);
    }

    // Row 0 is Léa. BRenommer rewrites her first name and keeps her picture name, emits
    // pupilRenamed once with the old and new names, and rewrites her past record lines under the
    // new name.
    void renamingCarriesThePastLines()
    {
        ClassStore s;
        QVERIFY(s.fill());
        ClassListForm form(s.store);
        QVERIFY(form.openForm());
        // The spy is made before the click, so the single emission is caught.
        QSignalSpy renamed(&form, &ClassListForm::pupilRenamed);
        form.selectPupil(0);
        type(&form, QStringLiteral("Léane"));
        click(&form, "BRenommer");
        // The picture file name does not follow the rename: Léane keeps lea.png.
        QCOMPARE(namesOnFile(s.dir), (QStringList{"Léane=lea.png", "Tom="}));
        // The child who plays follows the new name.
        QCOMPARE(renamed.size(), 1);
        QCOMPARE(renamed.at(0), (QVariantList{QStringLiteral("Léa"), QStringLiteral("Léane")}));
        QCOMPARE(childrenOf(s.dir), (QStringList{"Léane", "Tom"}));
        // The column the program does not know stays.
        QVERIFY(fileBytes(s.dir.path(), ClassFiles::ClassList).contains(";calme\r\n"));
    }

    // The selected child's access and step are saved at once; the step only counts for one
    // switch.
    void setsHowAChildPlays()
    {
        ClassStore s;
        QVERIFY(s.fill());
        ClassListForm form(s.store);
        QVERIFY(form.openForm());
        auto *access = form.findChild<QComboBox *>(QStringLiteral("CBAcces"));
        auto *step = form.findChild<QDoubleSpinBox *>(QStringLiteral("EDelai"));
        QVERIFY(access && step);
        // No pupil is selected yet, so the access combo starts disabled.
        QVERIFY(!access->isEnabled());
        form.selectPupil(1);
        QVERIFY(access->isEnabled());
        // ClassBytes has no access or step column, so Tom reads as "souris" with the step box
        // disabled and showing 1.5.
        QCOMPARE(access->currentText(), QStringLiteral("souris"));
        QVERIFY(!step->isEnabled());
        QCOMPARE(step->value(), 1.5);

        // setCurrentIndex does not emit activated, which Qt emits only for a user's choice. The
        // test emits it by hand to drive the form's save on activation.
        access->setCurrentIndex(1);
        emit access->activated(1);
        QVERIFY(step->isEnabled());
        // setValue alone saves: the list is read back from disk on the next line with no button
        // clicked.
        step->setValue(0.5);
        ClassList list = readClassList(s.store).list;
        QCOMPARE(list.pupils[1].firstName, QStringLiteral("Tom"));
        QCOMPARE(list.pupils[1].access, PupilAccess::OneSwitch);
        // A 0.5 step is stored as 500 ms, and Léa keeps Mouse, so only the selected pupil changes.
        QCOMPARE(list.pupils[1].scanStepMs, 500);
        QCOMPARE(list.pupils[0].access, PupilAccess::Mouse);
        // The file now holds the combo's text "un contacteur" and the step written with a decimal
        // comma, "0,5".
        QVERIFY(fileBytes(s.dir.path(), ClassFiles::ClassList).contains("un contacteur;0,5\r\n"));

        // Léa's own controls, then Tom's again.
        form.selectPupil(0);
        // Switching pupils reloads the controls from each pupil's saved values. Léa shows mouse
        // with the step disabled, and Tom shows his own switch and 0.5 again.
        QCOMPARE(access->currentText(), QStringLiteral("souris"));
        QVERIFY(!step->isEnabled());
        form.selectPupil(1);
        QCOMPARE(access->currentText(), QStringLiteral("un contacteur"));
        QCOMPARE(step->value(), 0.5);
        access->setCurrentIndex(2);
        emit access->activated(2);
        // Index 2 is TwoSwitches, and it is saved on activation even though the step is not
        // touched.
        QCOMPARE(readClassList(s.store).list.pupils[1].access, PupilAccess::TwoSwitches);
    }

    // yes answers the question, and withRecord sets the "CBcarnet" check box inside the box. Léa's
    // record lines go only when both are true. Her photo is deleted whenever the answer is yes,
    // and nothing changes on "Non".
    void removing_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("withRecord");
        QTest::addColumn<QStringList>("pupils");
        QTest::addColumn<QStringList>("recordChildren");
        QTest::addColumn<bool>("photoKept");
        QTest::newRow("Non") << false << true << QStringList{"Léa=lea.png", "Tom="} << QStringList{"Léa", "Tom"} << true;
        QTest::newRow("Oui, the record kept") << true << false << QStringList{"Tom="} << QStringList{"Léa", "Tom"} << false;
        QTest::newRow("Oui, the record lines too") << true << true << QStringList{"Tom="} << QStringList{"Tom"} << false;
    }
    void removing()
    {
        QFETCH(bool, yes);
        QFETCH(bool, withRecord);
        ClassStore s;
        QVERIFY(s.fill());
        QString question;
        // The handler ignores any modal that is not a QMessageBox. It keeps the box's text, ticks
        // the check box if it is present, then clicks Yes or No.
        ModalAnswerer answerer([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return;
            question = box->text();
            if (auto *check = box->findChild<QCheckBox *>(QStringLiteral("CBcarnet")))
                check->setChecked(withRecord);
            ModalAnswerer::clickStandard(box, yes ? QMessageBox::Yes : QMessageBox::No);
        });
        ClassListForm form(s.store);
        // The spy is attached before openForm, so any emission during the whole flow is counted.
        QSignalSpy removed(&form, &ClassListForm::pupilRemoved);
        QVERIFY(form.openForm());
        form.selectPupil(0);
        click(&form, "BRetirer");
        // The test waits until the question has been answered, since the box runs through the
        // event loop.
        QVERIFY(QTest::qWaitFor([&] { return !question.isEmpty(); }));
        // pupilRemoved is emitted only on yes. It carries the name and whether the record lines
        // were removed too.
        QCOMPARE(removed.size(), yes ? 1 : 0);
        if (yes)
            QCOMPARE(removed.at(0), (QVariantList{QStringLiteral("Léa"), withRecord}));
        QCOMPARE(question, QStringLiteral("Retirer Léa de la classe ? Sa photo sera supprimée."));
        QTEST(namesOnFile(s.dir), "pupils");
        QTEST(childrenOf(s.dir), "recordChildren");
        QTEST(QFile::exists(QDir(s.dir.path()).filePath(QStringLiteral("eleves/lea.png"))), "photoKept");
    }

    // A 400x300 red image is framed for Tom through the framing dialog, and "SpeedButton2" there
    // ends with the photo saved. The form chooses the file name photo0.png, which does not come
    // from the child's name. The photo is saved as a PhotoSide square, and the pixel at (120,120)
    // keeps the red of 250.
    void aFramedPhotoIsTheChildsPicture()
    {
        ClassStore s;
        QVERIFY(s.fill());
        ClassListForm form(s.store);
        QVERIFY(form.openForm());
        form.selectPupil(1);
        QImage picture(400, 300, QImage::Format_RGB888);
        picture.fill(qRgb(250, 10, 10));
        form.frameForSelected(picture);
        // frameForSelected shows the dialog, so the test waits for it to become visible before
        // clicking inside it.
        QVERIFY(QTest::qWaitFor([&] { return form.framingDialog()->isVisible(); }));
        click(form.framingDialog(), "SpeedButton2");
        QCOMPARE(namesOnFile(s.dir), (QStringList{"Léa=lea.png", "Tom=photo0.png"}));
        const QImage saved(QDir(s.dir.path()).filePath(QStringLiteral("eleves/photo0.png")));
        QCOMPARE(saved.size(), QSize(ClassListForm::PhotoSide, ClassListForm::PhotoSide));
        QCOMPARE(QColor(saved.pixel(120, 120)).red(), 250);
    }

    void aDrawnPictureIsTheChildsPicture()
    {
        // Every built-in picture must be a PhotoSide square, and at least 24 must exist, so that
        // the index 2 used below is in range.
        const QStringList drawn = builtinPupilPictures();
        QVERIFY(drawn.size() >= 24);
        for (const QString &name : drawn)
            QCOMPARE(builtinPupilPicture(name).size(), QSize(ClassListForm::PhotoSide, ClassListForm::PhotoSide));

        ClassStore s;
        QVERIFY(s.fill());
        ClassListForm form(s.store);
        QVERIFY(form.openForm());
        form.selectPupil(1);
        click(&form, "BImages");
        QVERIFY(QTest::qWaitFor([&] { return form.picturePicker()->isVisible(); }));
        // "Image2" picks drawn[2], so the picker's buttons follow builtinPupilPictures order. The
        // copy saved under the child's pictures folder equals the built-in image pixel for pixel.
        click(form.picturePicker(), "Image2");
        QCOMPARE(namesOnFile(s.dir), (QStringList{"Léa=lea.png", "Tom=" + drawn[2]}));
        QCOMPARE(QImage(QDir(s.dir.path()).filePath(QStringLiteral("eleves/") + drawn[2])), builtinPupilPicture(drawn[2]));
    }

    // The list's header lacks the « prénom » column. openForm returns false, shows one message
    // naming that column, stays hidden and leaves the file's bytes untouched.
    void anUnreadableListIsNotOpened()
    {
        ClassStore s;
        QVERIFY(writeBytes(s.dir.path(), ClassFiles::ClassList, QByteArray("nom;image\r\nTom;\r\n")));
        ModalAnswerer answerer;
        ClassListForm form(s.store);
        QVERIFY(!form.openForm());
        QVERIFY(QTest::qWaitFor([&] { return answerer.count() == 1; }));
        QVERIFY(answerer.texts.join(u' ').contains(QStringLiteral("« prénom »")));
        QVERIFY(!form.isVisible());
        QCOMPARE(fileBytes(s.dir.path(), ClassFiles::ClassList), QByteArray("nom;image\r\nTom;\r\n"));
    }
};

QTEST_MAIN(TestClassListForm)
#include "tst_classlistform.moc"
