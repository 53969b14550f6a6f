// The set of pictures without a window: the centred zone, names from file names, the set's
// order, what a dropped folder brings, and the quick look at a picture that the strip takes.

#include "AuthoringTestSupport.h"
#include "authoring/InputRules.h"
#include "authoring/PictureLoader.h"
#include "authoring/PictureSet.h"
#include "core/Error.h"

#include <QTemporaryDir>

using namespace tivane;
using namespace tivane::AuthoringTest;

// Each slot runs without a window; every `_data` slot feeds rows to the slot of the same name, and
// QFETCH reads its columns by name and type.
class TestPictureSet : public QObject
{
    Q_OBJECT

private slots:
    void defaultZone_data();
    void defaultZone();
    void framedZoneKeptOnlyInside();
    void nameFromFile_data();
    void nameFromFile();
    void setKeepsOrderAndIds();
    void folderBringsItsOwnPictures();
    void sortedByFileName_data();
    void sortedByFileName();
    void glanceAgreesWithTheFullRead_data();
    void glanceAgreesWithTheFullRead();
    void glanceRefusesWhatTheReaderRefuses();
};

void TestPictureSet::defaultZone_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("zone");
    // The expected zone is the largest square, with a side of min(width, height), centred along
    // the longer side: for 800 x 600 the margin is (800 - 600) / 2 = 100.
    QTest::newRow("wide 800 x 600") << QSize(800, 600) << QRect(100, 0, 600, 600);
    // 801 x 600 leaves 201 spare columns and the row expects 100, so the halving rounds down and
    // the odd column falls to the right.
    QTest::newRow("wide, odd margin 801 x 600") << QSize(801, 600) << QRect(100, 0, 600, 600);
    QTest::newRow("photo 4000 x 3000") << QSize(4000, 3000) << QRect(500, 0, 3000, 3000);
    QTest::newRow("tall 600 x 800") << QSize(600, 800) << QRect(0, 100, 600, 600);
    // 203 spare rows halve down to 101, and the odd row falls below the zone.
    QTest::newRow("tall, odd margin 600 x 803") << QSize(600, 803) << QRect(0, 101, 600, 600);
    QTest::newRow("square 500 x 500") << QSize(500, 500) << QRect(0, 0, 500, 500);
    QTest::newRow("one pixel") << QSize(1, 1) << QRect(0, 0, 1, 1);
    // A 9 x 1 line gives a 1 x 1 square at (9 - 1) / 2 = 4.
    QTest::newRow("a line 9 x 1") << QSize(9, 1) << QRect(4, 0, 1, 1);
    // A picture with a zero side expects a null QRect, not a zero-sized square at the origin.
    QTest::newRow("empty") << QSize(0, 10) << QRect();
}

void TestPictureSet::defaultZone()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, zone);
    QCOMPARE(tivane::defaultZone(picture), zone);
}

// A zone framed on the picture is kept; one that no longer fits it (the file changed) or is not
// square gives way to the centred one.
void TestPictureSet::framedZoneKeptOnlyInside()
{
    PictureSetItem item;
    // With no zone framed yet, zoneIn falls back to the centred square.
    QCOMPARE(item.zoneIn(QSize(800, 600)), QRect(100, 0, 600, 600));
    item.zone = QRect(200, 0, 600, 600);
    QCOMPARE(item.zoneIn(QSize(800, 600)), QRect(200, 0, 600, 600));
    // At x = 200 the framed square would reach 800, past a width of 700, so the centred one at
    // (700 - 600) / 2 = 50 is expected instead.
    QCOMPARE(item.zoneIn(QSize(700, 600)), QRect(50, 0, 600, 600));
    item.zone = QRect(0, 0, 600, 500);
    // A 600 x 500 zone fits inside the picture but is not square, so it too gives way to the
    // centred one.
    QCOMPARE(item.zoneIn(QSize(800, 600)), QRect(100, 0, 600, 600));
}

void TestPictureSet::nameFromFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("extension off") << "lapins.jpg" << "lapins";
    QTest::newRow("underscores") << "sortie_au_zoo.JPG" << "sortie au zoo";
    QTest::newRow("only the last extension") << "classe.2024.png" << "classe.2024";
    QTest::newRow("accents kept") << "Le_château_été.jpeg" << "Le château été";
    QTest::newRow("with its folder") << "/home/prof/Photos/IMG_0042.JPG" << "IMG 0042";
    QTest::newRow("no extension") << "tortue" << "tortue";
    // The emoji and the CJK character are dropped, and the spaces made from the underscores around
    // them are not kept at the end.
    QTest::newRow("characters the box refuses left out") << QString::fromUtf8("chat_🐱_猫.png") << "chat";
    QTest::newRow("a tab left out") << "a\tb.png" << "ab";
    // When nothing of the name survives, the fixed fallback "Nom du puzzle" is expected.
    QTest::newRow("nothing left") << QString::fromUtf8("猫.png") << "Nom du puzzle";
    QTest::newRow("only an extension") << ".png" << "Nom du puzzle";
}

void TestPictureSet::nameFromFile()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    const QString made = nameFromFileName(file);
    QCOMPARE(made, name);
    // Whatever it is, the name box takes it as it is.
    PuzzleNameValidator validator;
    QString typed = made;
    int position = 0;
    QCOMPARE(validator.validate(typed, position), QValidator::Acceptable);
}

void TestPictureSet::setKeepsOrderAndIds()
{
    PictureSet set;
    // addFile and addPasted return an id, which is separate from the item's position; setRead,
    // setUnreadable and indexOf take ids, while at and remove take positions.
    const int a = set.addFile(QStringLiteral("/p/a_b.png"));
    const int b = set.addFile(QStringLiteral("/p/c.png"));
    const int c = set.addPasted(busyPicture(40, 30), QStringLiteral("Image collée"));
    QCOMPARE(set.size(), 3);
    QCOMPARE(set.at(0).name, QStringLiteral("a b"));
    QCOMPARE(set.at(2).displayName(), QStringLiteral("Image collée"));
    // An added file starts as Loading until a read result arrives for its id.
    QCOMPARE(set.at(1).state, SetItemState::Loading);
    QVERIFY(a != b && b != c && a != c);

    set.setRead(b, QSize(800, 600), QImage(96, 72, QImage::Format_RGB32));
    set.setUnreadable(a, QStringLiteral("abîmée"));
    // b is read and the pasted c counts too, while the unreadable a does not, which gives 2.
    QCOMPARE(set.savableCount(), 2);
    // This removes position 0, which is item a, so b moves up to position 0.
    set.remove(0);
    QCOMPARE(set.indexOf(a), -1);
    QCOMPARE(set.indexOf(b), 0);
    QCOMPARE(set.at(0).state, SetItemState::Ready);
    QCOMPARE(set.at(0).pictureSize, QSize(800, 600));
    // Results for an item taken out meanwhile change nothing.
    set.setUnreadable(a, QStringLiteral("x"));
    set.setRead(a, QSize(1, 1), QImage());
    QCOMPARE(set.size(), 2);
    // A new item never takes the id of one taken out.
    QVERIFY(set.addFile(QStringLiteral("/p/d.png")) > c);
}

// Files are kept as given, in order (a file that is no picture is told so when read); a folder
// brings its own pictures by name, not its subfolders' nor its other files.
void TestPictureSet::folderBringsItsOwnPictures()
{
    QTemporaryDir dir;
    QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("sortie/dedans")));
    for (const char *name : {"sortie/b.JPG", "sortie/a.png", "sortie/notes.txt", "sortie/dedans/c.png", "seul.gif",
                             "lettre.txt"})
        QVERIFY(writeBytes(dir.path(), QLatin1String(name), QByteArray("x")));
    // The input mixes a picture file, a folder and a text file, in that order.
    const QStringList brought = picturesAmong({dir.filePath(QStringLiteral("seul.gif")),
                                               dir.filePath(QStringLiteral("sortie")),
                                               dir.filePath(QStringLiteral("lettre.txt"))});
    // Files given directly are kept in place even when they are not pictures; the folder is
    // replaced by its pictures sorted by name (a.png before b.JPG), and notes.txt and the
    // subfolder's c.png are left out.
    QCOMPARE(brought, (QStringList{dir.filePath(QStringLiteral("seul.gif")), dir.filePath(QStringLiteral("sortie/a.png")),
                                   dir.filePath(QStringLiteral("sortie/b.JPG")),
                                   dir.filePath(QStringLiteral("lettre.txt"))}));
    QVERIFY(root.mkpath(QStringLiteral("vide")));
    // An empty folder brings nothing, not even an entry for itself.
    QCOMPARE(picturesAmong({dir.filePath(QStringLiteral("vide"))}), QStringList());
}

void TestPictureSet::sortedByFileName_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("sorted");
    // Digit runs compare as numbers, so 9 < 10 < 100, unlike a plain string order that would put
    // IMG_10 and IMG_100 first.
    QTest::newRow("numbers as numbers") << QStringList{"/p/IMG_10.jpg", "/p/IMG_9.jpg", "/p/IMG_100.jpg"}
                                        << QStringList{"/p/IMG_9.jpg", "/p/IMG_10.jpg", "/p/IMG_100.jpg"};
    QTest::newRow("case ignored") << QStringList{"/p/b.png", "/p/A.png", "/p/c.png"}
                                  << QStringList{"/p/A.png", "/p/b.png", "/p/c.png"};
    // /z/a.png comes first because only the file name counts and its folder is ignored.
    QTest::newRow("by file name, not folder") << QStringList{"/z/a.png", "/a/b.png"}
                                              << QStringList{"/z/a.png", "/a/b.png"};
    // é sorts with e, so éléphant falls before escargot because l < s, and both come before zèbre.
    QTest::newRow("accents") << QStringList{"/p/zèbre.png", "/p/éléphant.png", "/p/escargot.png"}
                             << QStringList{"/p/éléphant.png", "/p/escargot.png", "/p/zèbre.png"};
}

void TestPictureSet::sortedByFileName()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, sorted);
    QCOMPARE(tivane::sortedByFileName(paths), sorted);
}

void TestPictureSet::glanceAgreesWithTheFullRead_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::newRow("jpeg, wide") << QByteArray("jpeg") << QSize(1200, 800);
    QTest::newRow("jpeg, tall") << QByteArray("jpeg") << QSize(300, 1000);
    QTest::newRow("png") << QByteArray("png") << QSize(640, 480);
    QTest::newRow("bmp, small") << QByteArray("bmp") << QSize(50, 40);
}

// The size the strip draws the zone on is the picture's own, and the thumbnail fits the strip.
void TestPictureSet::glanceAgreesWithTheFullRead()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    // The file extension matches the encoder used for it, so each row also exercises the ordinary
    // naming.
    const QString path = dir.filePath(QStringLiteral("photo.") + QString::fromLatin1(format));
    QVERIFY(writeBytes(path, encodedImage(busyPicture(size.width(), size.height()), format.constData())));
    const PictureGlance glance = glancePicture(path, QSize(96, 96));
    // The thumbnail read must report the same full size as the full read, since the strip draws
    // the zone in the picture's own coordinates.
    QCOMPARE(glance.pictureSize, loadPicture(path).size());
    QCOMPARE(glance.pictureSize, size);
    QVERIFY(glance.thumbnail.width() <= 96 && glance.thumbnail.height() <= 96);
    // One side must reach 96; the only exception is a picture narrower than 96, like the 50 x 40
    // BMP, which is not enlarged.
    QVERIFY(glance.thumbnail.width() == 96 || glance.thumbnail.height() == 96 || size.width() < 96);
    QCOMPARE(glance.thumbnail.format(), QImage::Format_RGB888);
}

void TestPictureSet::glanceRefusesWhatTheReaderRefuses()
{
    QTemporaryDir dir;
    const QString cut = dir.filePath(QStringLiteral("coupée.jpg"));
    const QByteArray jpeg = encodedImage(busyPicture(400, 300), "jpeg");
    // Keeping only the first 200 bytes of a valid JPEG gives a file that starts like a picture but
    // is cut short.
    QVERIFY(writeBytes(cut, jpeg.left(200)));
    const QString text = dir.filePath(QStringLiteral("texte.png"));
    QVERIFY(writeBytes(text, QByteArray("pas une image")));
    // The three paths cover a cut file, text that is not an image, and a file that does not exist.
    for (const QString &path : {cut, text, dir.filePath(QStringLiteral("absente.png"))}) {
        QString full;
        QString glanced;
        try {
            loadPicture(path);
        } catch (const Error &e) {
            full = e.message();
        }
        try {
            glancePicture(path, QSize(96, 96));
        } catch (const Error &e) {
            glanced = e.message();
        }
        // The full read must refuse each path; otherwise two empty messages would compare as equal
        // and the test would pass without checking anything.
        QVERIFY2(!full.isEmpty(), qPrintable(path));
        QCOMPARE(glanced, full);
    }
}

QTEST_MAIN(TestPictureSet)
#include "tst_pictureset.moc"
