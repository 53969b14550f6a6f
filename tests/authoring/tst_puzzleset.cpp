// Many puzzles at once in the creation form: several files chosen in OP, dropped or pasted make
// a set; ENREGISTRER saves it byte for byte as single creations would, stops cleanly on ANNULER,
// skips and names what cannot be read, and keeps what was made when the store stays busy.

#include "AuthoringTestSupport.h"
#include "DropEvents.h"
#include "authoring/CreationForm.h"
#include "authoring/PictureSetStrip.h"
#include "authoring/PuzzleSetMaker.h"
#include "authoring/SetProgressDialog.h"
#include "store/PuzzleStore.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLockFile>
#include <QMimeData>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

using namespace tivane;
using namespace tivane::AuthoringTest;

namespace {

struct Fixture
{
    QTemporaryDir storeDir;
    QTemporaryDir pictures;
    PuzzleStore store{storeDir.path()};
    CreationForm form{store};

    QString picture(const QString &name, const QImage &image)
    {
        const QString path = pictures.filePath(name);
        writePng(path, image);
        return path;
    }
};

// The grid, tone and options every test sets, the same way on every form.
void applySettings(PuzzleForm &form)
{
    stepTo(child<UpDownControl>(&form, "UH"), 3);
    stepTo(child<UpDownControl>(&form, "UV"), 2);
    QTest::mouseClick(child<QRadioButton>(&form, "Mod3"), Qt::LeftButton);
    auto *rotation = child<QCheckBox>(&form, "Brotation");
    if (!rotation->isChecked())
        QTest::mouseClick(rotation, Qt::LeftButton);
    auto *time = child<QLineEdit>(&form, "temps");
    time->selectAll();
    QTest::keyClick(time, Qt::Key_Delete);
    QTest::keyClicks(time, QStringLiteral("30"));
    child<QSlider>(&form, "TTval")->setValue(25);
    // Clicked even when already chosen: the tone is applied to the picture just framed.
    QTest::mouseClick(child<QRadioButton>(&form, "R2"), Qt::LeftButton);
}

QStringList names(const CreationForm &form)
{
    QStringList list;
    for (const PictureSetItem &item : form.pictureSet().items())
        list << item.name;
    return list;
}

bool waitForSetRead(CreationForm &form)
{
    return QTest::qWaitFor([&] { return form.setIdle(); }, 20000);
}

// Every puzzle of the store has its three files and nothing else is left.
void checkWholePuzzles(const QString &dir, int count)
{
    QStringList expected;
    for (int n = 0; n < count; ++n)
        expected << QStringLiteral("image%1.bmp").arg(n) << QStringLiteral("puz%1.tvn").arg(n)
                 << QStringLiteral("vignette%1.bmp").arg(n);
    expected.sort();
    QStringList found = entryNames(dir);
    found.removeAll(PuzzleStore::lockFileName());
    QCOMPARE(found, expected);
}

} // namespace

class TestPuzzleSet : public QObject
{
    Q_OBJECT

private slots:
    void setSavesWhatSingleCreationsSave();
    void severalFilesTypedInTheOpenDialog();
    void stripShowsEachPictureAndItsZone();
    void framingAnItemMovesItsZone();
    void cancelStopsAfterThePuzzleInProgress();
    void badFilesAreSkippedAndNamed();
    void storeBusyBeyondTheRetry();
    void dropOnTheFormJoinsTheSet();
    void pasteAPictureOrFiles();
    void twoHundredPicturesStayUsable();
};

// Three pictures saved as a set give the very bytes of three single creations with the same zone
// (the centred square), name and settings.
void TestPuzzleSet::setSavesWhatSingleCreationsSave()
{
    Fixture single;
    Fixture set;
    // Zones reached in the framing dialog by dragging this far from the left or top end.
    const struct
    {
        const char *file;
        QSize size;
        int dragBy;
    } pictures[] = {{"sortie_au_zoo.png", {800, 600}, 45}, {"la tour.png", {600, 800}, 45}, {"carré.png", {500, 500}, 0}};

    QStringList paths;
    for (const auto &p : pictures) {
        const QString path = single.picture(QString::fromUtf8(p.file), busyPicture(p.size.width(), p.size.height()));
        paths << path;
        QVERIFY(single.form.openFor(NewPuzzle));
        {
            ModalAnswerer answerer(answering({path, p.dragBy}));
            QVERIFY(choosePicture(single.form, answerer));
        }
        QCOMPARE(single.form.framingDialog()->selection().toRect(), defaultZone(p.size));
        auto *name = child<QLineEdit>(&single.form, "Edit1");
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        typeText(name, nameFromFileName(path));
        applySettings(single.form);
        ModalAnswerer answerer;
        QTest::mouseClick(button(&single.form, "SpeedButton2"), Qt::LeftButton);
        QTRY_VERIFY(!single.form.isVisible());
    }
    QCOMPARE(single.store.listPuzzles().entries.size(), 3);

    QSignalSpy finished(&set.form, &QDialog::finished);
    set.form.openWithPictures(paths);
    QVERIFY(set.form.inSetMode());
    QCOMPARE(set.form.size(), QSize(648, 584));
    QCOMPARE(names(set.form), (QStringList{"sortie au zoo", "la tour", "carré"}));
    applySettings(set.form);
    QVERIFY(waitForSetRead(set.form));
    ModalAnswerer answerer;
    QTest::mouseClick(button(&set.form, "SpeedButton2"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!set.form.isVisible(), 20000);
    QCOMPARE(answerer.texts.constLast(), QStringLiteral("3 nouveaux puzzles ont bien été enregistrés."));
    QCOMPARE(finished.size(), 1);
    QVERIFY(set.form.puzzleSaved());

    checkWholePuzzles(set.storeDir.path(), 3);
    for (const QString &name : entryNames(single.storeDir.path())) {
        if (name == PuzzleStore::lockFileName())
            continue;
        QVERIFY2(fileBytes(set.storeDir.path(), name) == fileBytes(single.storeDir.path(), name), qPrintable(name));
    }
    QCOMPARE(set.store.readDescription(1).puzzleName, QStringLiteral("la tour"));

    // The next opening is the usual form again.
    QVERIFY(set.form.openFor(NewPuzzle));
    QVERIFY(!set.form.inSetMode());
    QCOMPARE(set.form.size(), QSize(648, 437));
    QVERIFY(!set.form.strip()->isVisible());
    QVERIFY(set.form.pictureSet().isEmpty());
}

// Three quoted names typed in OP's name box, as Qt's dialog allows, make a set, by name with
// numbers counted as numbers.
void TestPuzzleSet::severalFilesTypedInTheOpenDialog()
{
    Fixture f;
    const QString a = f.picture(QStringLiteral("IMG_2.png"), busyPicture(300, 200));
    const QString b = f.picture(QStringLiteral("b_b.png"), busyPicture(200, 300));
    const QString c = f.picture(QStringLiteral("IMG_10.png"), busyPicture(250, 250));
    QVERIFY(f.form.openFor(NewPuzzle));
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    {
        ModalAnswerer answerer([&](QWidget *modal) {
            if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                files->setDirectory(f.pictures.path());
                auto *typed = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                typed->setText(QStringLiteral("\"IMG_10.png\" \"IMG_2.png\" \"b_b.png\""));
                static_cast<QDialog *>(files)->accept();
            }
        });
        QTest::mouseClick(button(&f.form, "SpeedButton5"), Qt::LeftButton);
        QTRY_VERIFY(f.form.inSetMode());
        QCOMPARE(answerer.names, QStringList{"OP"});
    }
    QCOMPARE(names(f.form), (QStringList{"b b", "IMG 2", "IMG 10"}));
    QCOMPARE(f.form.pictureSet().at(0).path, b);
    QCOMPARE(f.form.pictureSet().at(1).path, a);
    QCOMPARE(f.form.pictureSet().at(2).path, c);
    QVERIFY(f.form.isVisible());

    // One more file chosen in OP joins the set, without the framing dialog.
    const QString d = f.picture(QStringLiteral("d.png"), busyPicture(120, 90));
    ModalAnswerer more(answering({d}));
    QTest::mouseClick(button(&f.form, "SpeedButton5"), Qt::LeftButton);
    QTRY_COMPARE(f.form.pictureSet().size(), 4);
    QCOMPARE(more.names, QStringList{"OP"});
    QCOMPARE(f.form.pictureSet().at(3).path, d);
    QVERIFY(nothingShown(more, 1));
    QVERIFY(f.form.isVisible());
    QVERIFY(waitForSetRead(f.form));
}

// Each picture shows in the strip with its zone; the selected one fills the preview with the
// grid and the tone, and its name is in Edit1, where it is changed; RETIRER takes it out.
void TestPuzzleSet::stripShowsEachPictureAndItsZone()
{
    Fixture f;
    const QImage wide = busyPicture(800, 400);
    const QString widePath = f.picture(QStringLiteral("large.png"), wide);
    const QString tallPath = f.picture(QStringLiteral("haute.png"), busyPicture(300, 600));
    f.form.openWithPictures({widePath, tallPath});
    QVERIFY(waitForSetRead(f.form));
    PictureSetStrip *strip = f.form.strip();
    QCOMPARE(strip->objectName(), QStringLiteral("LImages"));
    QCOMPARE(strip->count(), 2);
    QCOMPARE(f.form.pictureSet().at(0).pictureSize, QSize(800, 400));
    QCOMPARE(f.form.pictureSet().at(1).pictureSize, QSize(300, 600));
    // On the thumbnail (96 x 48, centred on 96 x 96) the zone, x = 24..71, shows in true colours
    // and the rest in negative.
    const PictureSetItem &first = f.form.pictureSet().at(0);
    const QImage shown = stripPicture(first, 96);
    const QImage &small = first.thumbnail;
    QCOMPARE(small.size(), QSize(96, 48));
    for (int x : {0, 23, 72, 95}) {
        QRgb negative = small.pixel(x, 20) ^ 0xFFFFFF;
        QCOMPARE(shown.pixel(x, 24 + 20), negative);
    }
    for (int x : {24, 50, 71})
        QCOMPARE(shown.pixel(x, 24 + 20), small.pixel(x, 20));
    QCOMPARE(QColor(shown.pixel(50, 10)), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(strip->currentRow(), 0);
    const QImage expected = expectedPicture(wide, QRect(200, 0, 400, 400));
    QTRY_COMPARE(f.form.previewPicture(), withGrid(expected, 2, 2));
    child<QSlider>(&f.form, "TTval")->setValue(50);
    QCOMPARE(f.form.previewPicture(), withGrid(expectedPicture(wide, QRect(200, 0, 400, 400), 1, 50), 2, 2));

    auto *name = child<QLineEdit>(&f.form, "Edit1");
    QCOMPARE(name->text(), QStringLiteral("large"));
    strip->setCurrentRow(1);
    QCOMPARE(name->text(), QStringLiteral("haute"));
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    typeText(name, QStringLiteral("La girafe"));
    QCOMPARE(names(f.form), (QStringList{"large", "La girafe"}));
    QCOMPARE(strip->item(1)->text(), QStringLiteral("La girafe"));

    strip->setCurrentRow(0);
    QTest::mouseClick(button(&f.form, "BRetirer"), Qt::LeftButton);
    QCOMPARE(names(f.form), QStringList{"La girafe"});
    QCOMPARE(strip->count(), 1);
    QCOMPARE(strip->currentRow(), 0);
    QCOMPARE(name->text(), QStringLiteral("La girafe"));
}

// CADRER (or a double click) opens the framing dialog on the item's zone; VALIDER keeps the new
// zone, which the saved puzzle is cut from; ANNULER keeps the old one and the form.
void TestPuzzleSet::framingAnItemMovesItsZone()
{
    Fixture f;
    const QImage wide = busyPicture(800, 600);
    const QString path = f.picture(QStringLiteral("large.png"), wide);
    const QString other = f.picture(QStringLiteral("autre.png"), busyPicture(100, 100));
    f.form.openWithPictures({path, other});
    QVERIFY(waitForSetRead(f.form));
    {
        // A double click on the thumbnail opens it too.
        ModalAnswerer answerer(answering({QString(), -60, false}));
        PictureSetStrip *strip = f.form.strip();
        const QRect first = strip->visualItemRect(strip->item(0));
        // As the window system sends one: press, release, double click, release.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(strip->viewport(), Qt::LeftButton, {}, first.center());
        QTRY_COMPARE(answerer.names, QStringList{"TFchoix"});
        QTRY_VERIFY(!f.form.framingDialog()->isVisible());
    }
    QVERIFY(f.form.isVisible());
    QVERIFY(!f.form.pictureSet().at(0).zone);
    {
        ModalAnswerer answerer(answering({QString(), -60}));
        QTest::mouseClick(button(&f.form, "BCadrer"), Qt::LeftButton);
        QTRY_COMPARE(answerer.names, QStringList{"TFchoix"});
        QTRY_VERIFY(!f.form.framingDialog()->isVisible());
    }
    QCOMPARE(f.form.pictureSet().at(0).zone, std::optional<QRect>(QRect(0, 0, 600, 600)));
    QCOMPARE(f.form.previewPicture(), withGrid(expectedPicture(wide, QRect(0, 0, 600, 600)), 2, 2));

    ModalAnswerer answerer;
    QTest::mouseClick(button(&f.form, "SpeedButton2"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!f.form.isVisible(), 20000);
    QCOMPARE(f.store.readPicture(0), rgb32(expectedPicture(wide, QRect(0, 0, 600, 600))));
}

// ANNULER during the save stops after the puzzle being written: what was made is whole, the
// rest stays in the set, and the form stays open.
void TestPuzzleSet::cancelStopsAfterThePuzzleInProgress()
{
    Fixture f;
    QStringList paths;
    for (int i = 0; i < 8; ++i)
        paths << f.picture(QStringLiteral("photo%1.png").arg(i), busyPicture(1600 + i, 1200));
    f.form.openWithPictures(paths);
    QVERIFY(waitForSetRead(f.form));
    QSignalSpy saved(f.form.setMaker(), &PuzzleSetMaker::puzzleSaved);
    ModalAnswerer answerer;
    QTest::mouseClick(button(&f.form, "SpeedButton2"), Qt::LeftButton);
    QVERIFY(f.form.progressDialog()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(saved.size() >= 1, 20000);
    QCOMPARE(f.form.progressDialog()->bar()->text(), QStringLiteral("%1 / 8").arg(saved.size()));
    QTest::mouseClick(f.form.progressDialog()->findChild<QToolButton *>(QStringLiteral("Annuler")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!f.form.setMaker()->isRunning(), 20000);
    QVERIFY(!f.form.progressDialog()->isVisible());

    const int made = int(saved.size());
    QVERIFY2(made >= 1 && made < 8, qPrintable(QString::number(made)));
    checkWholePuzzles(f.storeDir.path(), made);
    QCOMPARE(f.form.pictureSet().size(), 8 - made);
    QCOMPARE(f.form.pictureSet().at(0).path, paths.at(made));
    QVERIFY(f.form.isVisible());
    QTRY_VERIFY(answerer.texts.contains(made == 1 ? QStringLiteral("Le nouveau puzzle a bien été enregistré.")
                                                  : QStringLiteral("%1 nouveaux puzzles ont bien été enregistrés.").arg(made)));
}

// A file that is no picture is marked in the strip with its reason; a file gone by the time of
// the save is found then. Both are skipped and named in the end message; the others are saved.
void TestPuzzleSet::badFilesAreSkippedAndNamed()
{
    Fixture f;
    const QString good = f.picture(QStringLiteral("bonne.png"), busyPicture(300, 200));
    const QString text = f.pictures.filePath(QStringLiteral("texte.jpg"));
    QVERIFY(writeBytes(text, QByteArray("pas une image")));
    const QString gone = f.picture(QStringLiteral("partie.png"), busyPicture(200, 200));
    const QString last = f.picture(QStringLiteral("derniere.png"), busyPicture(200, 300));
    f.form.openWithPictures({good, text, gone, last});
    QVERIFY(waitForSetRead(f.form));
    QCOMPARE(f.form.pictureSet().at(1).state, SetItemState::Unreadable);
    QCOMPARE(f.form.pictureSet().at(1).reason,
             QStringLiteral("Impossible de lire le fichier « texte.jpg » : ce n'est pas une image dans un format connu."));
    QCOMPARE(f.form.strip()->item(1)->text(), QStringLiteral("Illisible"));
    QCOMPARE(f.form.strip()->item(1)->toolTip(), f.form.pictureSet().at(1).reason);
    f.form.strip()->setCurrentRow(1);
    QCOMPARE(child<QLabel>(&f.form, "LInfo")->text(), f.form.pictureSet().at(1).reason);
    QVERIFY(QFile::remove(gone));

    ModalAnswerer answerer;
    QTest::mouseClick(button(&f.form, "SpeedButton2"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!f.form.isVisible(), 20000);
    // TFserie may come and go between two looks of the answerer.
    QCOMPARE(answerer.names.constLast(), QStringLiteral("ListeMessages"));
    QVERIFY(answerer.texts.contains(
        QStringLiteral("2 nouveaux puzzles ont bien été enregistrés. Ces images n'ont pas pu être lues :")));
    const QString listed = answerer.texts.join(QLatin1Char('\n'));
    QVERIFY2(listed.contains(QStringLiteral("« texte.jpg » : ce n'est pas une image dans un format connu.")),
             qPrintable(listed));
    QVERIFY2(listed.contains(QStringLiteral("« partie.png » : le fichier n'existe pas.")), qPrintable(listed));
    checkWholePuzzles(f.storeDir.path(), 2);
    QCOMPARE(f.store.readDescription(0).puzzleName, QStringLiteral("bonne"));
    QCOMPARE(f.store.readDescription(1).puzzleName, QStringLiteral("derniere"));
}

// Another program holds the store past the retry: one message, the puzzles made stay, the others
// stay in the set and the form stays open.
void TestPuzzleSet::storeBusyBeyondTheRetry()
{
    Fixture f;
    QStringList paths;
    for (int i = 0; i < 3; ++i)
        paths << f.picture(QStringLiteral("p%1.png").arg(i), busyPicture(300 + i, 200));
    f.form.openWithPictures(paths);
    QVERIFY(waitForSetRead(f.form));
    std::unique_ptr<QLockFile> other;
    connect(f.form.setMaker(), &PuzzleSetMaker::puzzleSaved, this, [&] {
        if (other)
            return;
        other = std::make_unique<QLockFile>(f.storeDir.filePath(PuzzleStore::lockFileName()));
        QVERIFY(other->tryLock(0));
    });
    QStringList boxes;
    ModalAnswerer answerer([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes << box->text();
            box->buttons().constFirst()->click();
        }
    });
    QTest::mouseClick(button(&f.form, "SpeedButton2"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!f.form.setMaker()->isRunning(), 20000);
    QTRY_COMPARE(boxes.size(), 1);
    QVERIFY(nothingShown(answerer, answerer.count()));
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(!boxes.constFirst().contains(QStringLiteral("nouveaux puzzles")), qPrintable(boxes.constFirst()));
    QVERIFY(f.form.isVisible());
    other.reset();
    checkWholePuzzles(f.storeDir.path(), 1);
    QCOMPARE(f.form.pictureSet().size(), 2);
}

// Files dropped on the open form join it: the picture framed so far comes first, with its zone
// and name, then the dropped ones; a dropped folder brings its pictures.
void TestPuzzleSet::dropOnTheFormJoinsTheSet()
{
    Fixture f;
    const QString first = f.picture(QStringLiteral("premier.png"), busyPicture(800, 600));
    QVERIFY(f.form.openFor(NewPuzzle));
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    {
        ModalAnswerer answerer(answering({first, 10}));
        QVERIFY(choosePicture(f.form, answerer));
    }
    const QRect framed = f.form.framingDialog()->selection().toRect();
    QVERIFY(!f.form.inSetMode());
    QTemporaryDir folder;
    writePng(folder.filePath(QStringLiteral("z.png")), busyPicture(100, 100));
    writePng(folder.filePath(QStringLiteral("y.png")), busyPicture(100, 100));
    const QString second = f.picture(QStringLiteral("second.png"), busyPicture(200, 100));
    QVERIFY(dropFiles(&f.form, {second, folder.path()}));
    QTRY_VERIFY(f.form.inSetMode());
    QCOMPARE(names(f.form), (QStringList{"Nom du puzzle", "second", "y", "z"}));
    QCOMPARE(f.form.pictureSet().at(0).path, first);
    QCOMPARE(f.form.pictureSet().at(0).zone, std::optional<QRect>(framed));
    QVERIFY(waitForSetRead(f.form));
}

// Ctrl + V takes a picture from the clipboard as if chosen in OP: into the framing dialog, even
// with the name box focused; in a set it joins the set. Copied files come as chosen files.
void TestPuzzleSet::pasteAPictureOrFiles()
{
    Fixture f;
    const QImage copied = busyPicture(640, 480);
    QVERIFY(f.form.openFor(NewPuzzle));
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    auto *name = child<QLineEdit>(&f.form, "Edit1");
    name->setFocus();
    QGuiApplication::clipboard()->setImage(copied);
    {
        ModalAnswerer answerer(answering({QString(), 0}));
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(answerer.names, QStringList{"TFchoix"});
        QTRY_VERIFY(!f.form.framingDialog()->isVisible());
    }
    QCOMPARE(name->text(), QStringLiteral("Nom du puzzle"));
    QVERIFY(f.form.zoneFramed());
    QCOMPARE(f.form.framedPicture(), expectedPicture(copied, QRect(0, 0, 480, 480)));
    f.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.form));

    // Two copied files make a set; a picture pasted then joins it.
    auto *files = new QMimeData;
    files->setUrls({QUrl::fromLocalFile(f.picture(QStringLiteral("un.png"), busyPicture(50, 40))),
                    QUrl::fromLocalFile(f.picture(QStringLiteral("deux.png"), busyPicture(40, 50)))});
    QGuiApplication::clipboard()->setMimeData(files);
    QTest::keyClick(&f.form, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(names(f.form), (QStringList{"un", "deux"}));
    QGuiApplication::clipboard()->setImage(copied);
    QTest::keyClick(&f.form, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(names(f.form), (QStringList{"un", "deux", "Image collée"}));
    QCOMPARE(f.form.pictureSet().at(2).pictureSize, QSize(640, 480));

    // Text on the clipboard goes into the name box as before.
    QGuiApplication::clipboard()->setText(QStringLiteral(" bis"));
    name->setFocus();
    name->end(false);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(name->text(), QStringLiteral("un bis"));
    QCOMPARE(f.form.pictureSet().size(), 3);
    QVERIFY(waitForSetRead(f.form));
}

QTEST_MAIN(TestPuzzleSet)
// A folder of 200 pictures: the set shows them all at once, grey, and its thumbnails fill in
// afterwards; the strip scrolls, and the last picture is shown and taken out like the first.
void TestPuzzleSet::twoHundredPicturesStayUsable()
{
    Fixture f;
    constexpr int Count = 200;
    QDir folder(f.pictures.path());
    QVERIFY(folder.mkdir(QStringLiteral("sortie")));
    QList<QImage> pictures;
    for (int i = 0; i < Count; ++i) {
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 359 / Count, 200, 220));
        writePng(folder.filePath(QStringLiteral("sortie/photo_%1.png").arg(i, 3, 10, QLatin1Char('0'))), picture);
        pictures << picture;
    }
    f.form.openWithPictures({folder.filePath(QStringLiteral("sortie"))});
    PictureSetStrip *strip = f.form.strip();
    QCOMPARE(f.form.pictureSet().size(), Count);
    QCOMPARE(strip->count(), Count);

    QVERIFY(waitForSetRead(f.form));
    for (const PictureSetItem &item : f.form.pictureSet().items())
        QCOMPARE(item.state, SetItemState::Ready);
    QVERIFY(strip->horizontalScrollBar()->maximum() > 0);

    strip->setCurrentRow(Count - 1);
    QCOMPARE(child<QLineEdit>(&f.form, "Edit1")->text(), QStringLiteral("photo 199"));
    QTRY_COMPARE(f.form.previewPicture(), withGrid(expectedPicture(pictures.last(), QRect(15, 0, 90, 90)), 2, 2));
    QTest::mouseClick(button(&f.form, "BRetirer"), Qt::LeftButton);
    QCOMPARE(strip->count(), Count - 1);
    QCOMPARE(names(f.form).constLast(), QStringLiteral("photo 198"));
}

#include "tst_puzzleset.moc"
