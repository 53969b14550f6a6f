/*
 * Tests the puzzle chooser dialog against real puzzle stores built in temporary folders. It checks
 * how thumbnails are marked, laid out, pressed and menued, and the dialog result each action
 * gives. It also checks rescans after the store changes, deletion with its confirmation and
 * failure messages, and folders full of copies, oversized pictures or unreadable descriptions. The
 * helpers in the anonymous namespace fill a store with 1 x 1 unmarked puzzles and find the
 * chooser's children by their object names. Most tests call scanPuzzles before looking at the
 * list. Modal message boxes are answered by a ModalAnswerer, which must exist before the action
 * that raises them.
 */
#include "core/BuiltinResources.h"
#include "store/PuzzleStore.h"
#include "library/PuzzleChooser.h"
#include "library/StoreWatcher.h"
#include "library/ThumbnailMarks.h"
#include "HostileFiles.h"
#include "ModalAnswerer.h"
#include "TestPuzzles.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

using namespace tivane;

namespace {

constexpr QRgb Ground = 0xFF203040u;  // a thumbnail colour no badge uses

// Builds a square picture of one colour; with the default colour, every pixel a grid line or badge
// changes differs from the rest.
QImage plain(int size, QRgb colour = Ground)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A 1 x 1 puzzle without marks.
PuzzleDescription plainPuzzle(const QString &name) { return TestPuzzles::description(name, 1, 1, 0); }

// Saves a puzzle with a 360-pixel picture and a 100-pixel thumbnail, both plain, so the thumbnail
// carries nothing but what the chooser draws on it.
int addPuzzle(PuzzleStore &store, const PuzzleDescription &d)
{
    return store.saveNewPuzzle(d, plain(360), plain(100));
}

// In a fresh store the puzzles get numbers 0 to count - 1, with names "Puzzle 0", "Puzzle 1" and
// so on, which later tests compare against tooltips.
void fillStore(PuzzleStore &store, int count)
{
    for (int i = 0; i < count; ++i)
        addPuzzle(store, plainPuzzle(QStringLiteral("Puzzle %1").arg(i)));
}

// Opens the chooser for a choice; `act` is called on it once it is shown. Returns its result
// once it has closed (-2 should `act` leave it open).
int runChooser(PuzzleChooser &form, const std::function<void(PuzzleChooser *)> &act)
{
    // openForChoice returns while the dialog is still up, so `act` can drive it; -3 means the
    // window was never exposed.
    form.openForChoice();
    if (!QTest::qWaitForWindowExposed(&form))
        return -3;
    act(&form);
    // If `act` leaves the dialog open for 5 seconds, done(-2) closes it so it does not stay up
    // into the following tests.
    if (!QTest::qWaitFor([&form] { return !form.isVisible(); }, 5000)) {
        form.done(-2);
        return -2;
    }
    return form.result();
}

// A chooser over a store of plain puzzles in a temporary folder, its list built.
struct ChooserRig
{
    // The members are already built when this body runs: the store is filled first, and then the
    // chooser's list is built from it.
    explicit ChooserRig(int puzzles)
    {
        fillStore(store, puzzles);
        form.scanPuzzles();
    }
    // Declaration order matters: the folder must exist before the store opens its path, and the
    // chooser must not outlive the store it reads, so destruction runs form, store, dir.
    QTemporaryDir dir;
    PuzzleStore store{dir.path()};
    PuzzleChooser form{store};
};

// The thumbnails' scroll area, found by its object name "SB".
QScrollArea *scrollBox(PuzzleChooser &form) { return form.findChild<QScrollArea *>(QStringLiteral("SB")); }

// The thumbnails, by name, in list order.
QList<ThumbnailLabel *> thumbnails(const PuzzleChooser &form)
{
    QList<ThumbnailLabel *> found;
    // A thumbnail's object name is "VV" followed by its puzzle number, not its list position; a
    // number with no such label adds a null pointer.
    for (int n : form.puzzleNumbers())
        found << form.findChild<ThumbnailLabel *>(QStringLiteral("VV%1").arg(n));
    return found;
}

// The chooser's popup menu, named "PP".
QMenu *menu(const PuzzleChooser &form) { return form.findChild<QMenu *>(QStringLiteral("PP")); }

QAction *menuEntry(const PuzzleChooser &form, const char *name)
{
    return form.findChild<QAction *>(QLatin1String(name));
}

// The first pixel of a badge that is not its key colour.
QPoint firstFigurePixel(const QImage &badge)
{
    // Scans row by row; (-1, -1) means the badge is all key colour, so no pixel would show.
    for (int y = 0; y < badge.height(); ++y)
        for (int x = 0; x < badge.width(); ++x)
            if (badge.pixel(x, y) != BuiltinResources::BadgeKey)
                return {x, y};
    return {-1, -1};
}

} // namespace

// Each slot builds its own store and chooser. The *_data slots supply rows to the slot of the same
// name.
class TestChooser : public QObject
{
    Q_OBJECT

private slots:
    void gridMarks_data();
    void gridMarks();
    void badgesByCondition_data();
    void badgesByCondition();

    void formLayout();
    void thumbnailPlaces();
    void thumbnailsShowTheirPuzzle();
    void wheelScrollsTheList();

    void mouseDown_data();
    void mouseDown();
    void menuOffTheThumbnails_data();
    void menuOffTheThumbnails();
    void menuEntriesActOnOnePuzzle();
    void menuWaitsForItsGate();
    void leftClickAnswersThePuzzle_data();
    void leftClickAnswersThePuzzle();
    void cancelAnswersMinusOne_data();
    void cancelAnswersMinusOne();

    void unreadablePuzzlesAreLeftOut();
    void emptyStore();
    void rescanDropsDeletedPuzzle();
    void listFollowsTheStore();
    void deleteAsksFirst_data();
    void deleteAsksFirst();

    void hostileStoreShowsOnePuzzlePerNumber();
    void longMessageFitsTheScreen();
    void changesByAnotherProgramAppear();
    void deleteOfAPuzzleChangedElsewhere_data();
    void deleteOfAPuzzleChangedElsewhere();
};

void TestChooser::gridMarks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<QList<int>>("ys");

    // With 3 columns on 100 pixels the vertical lines fall at 100 / 3 = 33 and 66; with 6 they
    // fall at 16, 32, 48, 64 and 80. No line is drawn at the edges.
    QTest::newRow("1 x 1") << 100 << 1 << 1 << QList<int>{} << QList<int>{};
    QTest::newRow("3 x 1") << 100 << 3 << 1 << QList<int>{33, 66} << QList<int>{};
    QTest::newRow("6 x 1") << 100 << 6 << 1 << QList<int>{16, 32, 48, 64, 80} << QList<int>{};
    QTest::newRow("1 x 3") << 100 << 1 << 3 << QList<int>{} << QList<int>{33, 66};
    QTest::newRow("1 x 6") << 100 << 1 << 6 << QList<int>{} << QList<int>{16, 32, 48, 64, 80};
    QTest::newRow("3 x 2") << 100 << 3 << 2 << QList<int>{33, 66} << QList<int>{50};
    // Lines are drawn for a 100 x 100 picture, at places computed from the real size.
    QTest::newRow("120 px, 2 x 2") << 120 << 2 << 2 << QList<int>{60} << QList<int>{60};
}

void TestChooser::gridMarks()
{
    QFETCH(int, size);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QList<int>, xs);
    QFETCH(QList<int>, ys);

    // The three flags are all off, so only the grid lines are drawn; the result must keep the
    // input's size.
    const QImage marked =
        decorateThumbnail(plain(size), {columns, rows, false, false, false}, ThumbnailBadges::builtin());
    QCOMPARE(marked.size(), QSize(size, size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // A pixel is white only when it lies on a line coordinate and within the first 100
            // pixels of the other axis; every other pixel must keep the ground colour.
            const bool line = (xs.contains(x) && y < 100) || (ys.contains(y) && x < 100);
            const QRgb expected = line ? 0xFFFFFFFFu : Ground;
            if (marked.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                     .arg(x).arg(y)
                                     .arg(marked.pixel(x, y), 8, 16)
                                     .arg(expected, 8, 16)));
        }
    }
}

void TestChooser::badgesByCondition_data()
{
    QTest::addColumn<bool>("model");
    QTest::addColumn<bool>("rotation");
    QTest::addColumn<bool>("timed");

    QTest::newRow("none") << false << false << false;
    QTest::newRow("model") << true << false << false;
    QTest::newRow("rotation") << false << true << false;
    QTest::newRow("clock") << false << false << true;
    QTest::newRow("all three") << true << true << true;
}

void TestChooser::badgesByCondition()
{
    QFETCH(bool, model);
    QFETCH(bool, rotation);
    QFETCH(bool, timed);

    // A 6 x 6 grid runs under every badge: a badge covers the lines, its key colour does not.
    const ThumbnailBadges badges = ThumbnailBadges::builtin();
    // The reference carries the same grid without badges, so a hidden badge, or the key-coloured
    // part of a shown one, must leave exactly these pixels.
    const QImage gridOnly = decorateThumbnail(plain(100), {6, 6, false, false, false}, badges);
    const QImage marked = decorateThumbnail(plain(100), {6, 6, model, rotation, timed}, badges);

    struct Badge
    {
        const char *path;
        QPoint at;
        bool shown;
    };
    // Each badge is 22 x 22: the model badge at (76, 78) ends at (98, 100) in the bottom right
    // corner, rotation sits bottom left and the clock top left.
    const Badge all[] = {{BuiltinResources::BadgeModel, {76, 78}, model},
                         {BuiltinResources::BadgeRotation, {2, 78}, rotation},
                         {BuiltinResources::BadgeClock, {2, 2}, timed}};
    for (const Badge &badge : all) {
        // Converted to RGB32 so its pixels compare directly with the decorated thumbnail's.
        const QImage raw = QImage(QString::fromLatin1(badge.path)).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(raw.size(), QSize(22, 22));
        const QPoint figure = firstFigurePixel(raw);
        // Without a figure pixel, the check below could pass while the badge is never drawn.
        QVERIFY(figure.x() >= 0);
        QCOMPARE(marked.pixel(badge.at + figure),
                 badge.shown ? raw.pixel(figure) : gridOnly.pixel(badge.at + figure));
        for (int y = 0; y < 22; ++y) {
            for (int x = 0; x < 22; ++x) {
                const QPoint p = badge.at + QPoint(x, y);
                const bool key = raw.pixel(x, y) == BuiltinResources::BadgeKey;
                // A shown badge replaces only its non-key pixels; the key colour lets the grid
                // lines show through.
                const QRgb expected = badge.shown && !key ? raw.pixel(x, y) : gridOnly.pixel(p);
                if (marked.pixel(p) != expected)
                    QFAIL(qPrintable(QStringLiteral("%1: pixel (%2, %3) is %4, expected %5")
                                         .arg(QLatin1String(badge.path))
                                         .arg(p.x()).arg(p.y())
                                         .arg(marked.pixel(p), 8, 16)
                                         .arg(expected, 8, 16)));
            }
        }
    }
    // Outside the badges the picture is the grid alone.
    QCOMPARE(marked.pixel(50, 50), gridOnly.pixel(50, 50));
    // (48, 40) lies on the vertical line at 48 of the 6 x 6 grid, and (50, 50) lies between lines,
    // so both a line pixel and a ground pixel are checked away from every badge.
    QCOMPARE(marked.pixel(48, 40), gridOnly.pixel(48, 40));
}

void TestChooser::formLayout()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PuzzleStore store(dir.path());
    PuzzleChooser form(store);
    form.scanPuzzles();

    // An empty store still gives the full layout: a fixed 728 x 480 frameless modal window.
    QCOMPARE(form.size(), QSize(728, 480));
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(form.isModal());
    QCOMPARE(form.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));

    const auto geometryOf = [&form](const char *name) {
        auto *widget = form.findChild<QWidget *>(QLatin1String(name));
        return widget ? widget->geometry() : QRect();
    };
    // Each child is found by its object name; a missing child gives an empty rectangle, so the
    // comparison fails instead of crashing.
    QCOMPARE(geometryOf("P1"), QRect(0, 0, 728, 480));
    QCOMPARE(geometryOf("Label1"), QRect(16, 8, 361, 17));
    QCOMPARE(geometryOf("SB"), QRect(16, 32, 688, 400));
    QCOMPARE(geometryOf("Label2").topLeft(), QPoint(16, 442));
    QCOMPARE(geometryOf("Annuler"), QRect(611, 436, 97, 33));

    auto *label1 = form.findChild<QLabel *>(QStringLiteral("Label1"));
    auto *label2 = form.findChild<QLabel *>(QStringLiteral("Label2"));
    QCOMPARE(label1->text(), QStringLiteral("Choisis un puzzle..."));
    QCOMPARE(label2->text(), QStringLiteral("Ctrl+Clic droit sur un puzzle pour les options"));
    QCOMPARE(label1->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));

    auto *annuler = form.findChild<QToolButton *>(QStringLiteral("Annuler"));
    QCOMPARE(annuler->text(), QStringLiteral("ANNULER"));
    QVERIFY(annuler->autoRaise());
    QCOMPARE(annuler->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(annuler->font().pixelSize(), 13);
    QVERIFY(annuler->font().bold());
    QCOMPARE(annuler->palette().color(QPalette::ButtonText), QColor(0x80, 0, 0));

    QCOMPARE(scrollBox(form)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Only the vertical bar may show, because the thumbnails wrap into rows of the box's width.
    QVERIFY(scrollBox(form)->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Once shown, the dialog is centred on the primary screen.
    QCOMPARE(form.geometry().center(), screen.center());
}

void TestChooser::thumbnailPlaces()
{
    ChooserRig rig(7);

    // Seven puzzles in a fresh store take numbers 0 to 6, in that order.
    QCOMPARE(rig.form.puzzleNumbers(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    // Thumbnails are 100 pixels wide with a 10-pixel gap, so columns start at 10 + 110 × n; six
    // fit a row, and the seventh wraps to (10, 120).
    const QList<QPoint> places = {{10, 10}, {120, 10}, {230, 10}, {340, 10},
                                  {450, 10}, {560, 10}, {10, 120}};
    const QList<ThumbnailLabel *> &vv = thumbnails(rig.form);
    QCOMPARE(vv.size(), places.size());
    for (int i = 0; i < vv.size(); ++i) {
        QCOMPARE(vv[i]->geometry(), QRect(places[i], QSize(100, 100)));
        // The tag is the puzzle number, which here equals the list position only because no number
        // is missing.
        QCOMPARE(vv[i]->tag(), i);
        QCOMPARE(vv[i]->objectName(), QStringLiteral("VV%1").arg(i));
        QCOMPARE(vv[i]->toolTip(), QStringLiteral("Puzzle %1").arg(i));
        QCOMPARE(vv[i]->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(vv[i]->parentWidget(), scrollBox(rig.form)->widget());
    }
    // The content holds both rows, so nothing is cut off.
    QVERIFY(scrollBox(rig.form)->widget()->minimumHeight() >= 220);
}

void TestChooser::thumbnailsShowTheirPuzzle()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PuzzleStore store(dir.path());
    // Each value goes to one mark only: a swap of rows and columns or of two badges shows.
    const QList<PuzzleDescription> puzzles = {
        TestPuzzles::description(QStringLiteral("Lapins"), 3, 2, 1, false, 0),
        TestPuzzles::description(QStringLiteral("Chats"), 1, 4, 0, true, 0),
        TestPuzzles::description(QStringLiteral("Été"), 5, 1, 0, false, 30),
        plainPuzzle(QStringLiteral("Remplacé")),
    };
    for (const PuzzleDescription &d : puzzles)
        addPuzzle(store, d);
    // A five-line description has no time limit.
    QFile five(QDir(dir.path()).filePath(QStringLiteral("puz3.tvn")));
    QVERIFY(five.open(QIODevice::WriteOnly));
    five.write("Cinq\r\n2\r\n2\r\nmod\xE8le=NON\r\nrotation=NON\r\n");
    five.close();

    PuzzleChooser form(store);
    form.scanPuzzles();
    QCOMPARE(form.puzzleNumbers(), (QList<int>{0, 1, 2, 3}));
    const ThumbnailBadges badges = ThumbnailBadges::builtin();
    // Each row must match the description of the same index: puzzle 0 gives 3 columns, 2 rows and
    // the model badge, puzzle 1 rotation, puzzle 2 the clock, and puzzle 3 the five-line file's 2
    // x 2 grid with no badge.
    const QList<ThumbnailMarks> marks = {{3, 2, true, false, false},
                                         {1, 4, false, true, false},
                                         {5, 1, false, false, true},
                                         {2, 2, false, false, false}};
    for (int i = 0; i < marks.size(); ++i) {
        const QImage shown = thumbnails(form)[i]->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, decorateThumbnail(plain(100), marks[i], badges));
    }
    QCOMPARE(thumbnails(form)[2]->toolTip(), QStringLiteral("Été"));
    QCOMPARE(thumbnails(form)[3]->toolTip(), QStringLiteral("Cinq"));
    // 3 columns on 100 pixels put the first vertical line at x = 33, drawn in white.
    QCOMPARE(thumbnails(form)[0]->pixmap().toImage().pixel(33, 10), 0xFFFFFFFFu);
}

void TestChooser::wheelScrollsTheList()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PuzzleStore store(dir.path());
    // With six per row, 19 thumbnails fill rows of 6, 6, 6 and 1.
    fillStore(store, 19);  // four rows: one more than the box shows
    PuzzleChooser form(store);
    form.scanPuzzles();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QScrollBar *bar = scrollBox(form)->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);

    // Over a thumbnail, as the window system delivers it: a spontaneous event travels up to
    // the box. sendEvent would clear the mark, so it goes to notify() directly.
    ThumbnailLabel *vv = thumbnails(form).constFirst();
    const QPointF at(50, 50);
    // An angle delta of -120 on the vertical axis is one wheel step toward the end of the list.
    QWheelEvent wheel(at, vv->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(vv, &wheel);
    // The box scrolled, so the thumbnail did not swallow the wheel event.
    QVERIFY(bar->value() > 0);
}

void TestChooser::mouseDown_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("popup");

    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << false;
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers() << false;
    QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers() << false;
    QTest::newRow("ctrl + left") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    // Only Ctrl with the right button asks for the menu; the rows with Shift added, or with other
    // buttons, pin down that exact rule.
    QTest::newRow("ctrl + right") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
    QTest::newRow("ctrl + shift + right")
        << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << true;
}

void TestChooser::mouseDown()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, popup);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PuzzleStore store(dir.path());
    fillStore(store, 3);
    store.deletePuzzle(1);  // numbers 0 and 2: the Tag is not the list position
    PuzzleChooser form(store);
    form.scanPuzzles();
    QSignalSpy requests(&form, &PuzzleChooser::popupRequested);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The second thumbnail carries number 2, so an answer of 1 would show that the list position
    // was used.
    ThumbnailLabel *vv = thumbnails(form).at(1);
    QCOMPARE(vv->tag(), 2);
    const QPoint at(30, 40);
    QTest::mousePress(vv, button, modifiers, at);

    // A press of any button, with any modifiers, selects the pressed puzzle.
    QCOMPARE(form.selectedPuzzle(), 2);
    QCOMPARE(requests.size(), popup ? 1 : 0);
    QCOMPARE(menu(form)->isVisible(), popup);
    if (popup) {
        QCOMPARE(requests.at(0).at(0).toInt(), 2);
        // The request carries the puzzle number and the press point in global coordinates, and the
        // menu opens at that point.
        QCOMPARE(requests.at(0).at(1).toPoint(), vv->mapToGlobal(at));
        QCOMPARE(menu(form)->pos(), vv->mapToGlobal(at));
        QStringList entries;
        for (const QAction *action : menu(form)->actions())
            entries << action->text();
        QCOMPARE(entries, (QStringList{"Imprimer", "Supprimer", "Modifier", "Exporter", "Importer", "Élèves…",
                                       "Carnet de suivi…", "Verrouillage…"}));
        for (const QAction *action : menu(form)->actions())
            QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        // "Imprimer" prints the picture of the puzzle pressed.
        QSignalSpy prints(&form, &PuzzleChooser::printRequested);
        // Entries are found by object name, which differs from their text.
        menuEntry(form, "Imprimer1")->trigger();
        QCOMPARE(prints.size(), 1);
        QCOMPARE(prints.at(0).at(0).toInt(), 2);
        menu(form)->hide();
    }
    QVERIFY(form.isVisible());  // a press alone closes nothing
    // Releases the button so no button is left held in the next row.
    QTest::mouseRelease(vv, button, modifiers, at);
}

void TestChooser::menuOffTheThumbnails_data()
{
    QTest::addColumn<int>("puzzles");
    QTest::addColumn<QString>("where");
    QTest::newRow("empty store, in the list's box") << 0 << "SBcontent";
    QTest::newRow("empty store, on the panel") << 0 << "P1";
    QTest::newRow("below the thumbnails") << 2 << "SBcontent";
}

// Off the thumbnails, Ctrl + right click opens the menu on no puzzle: an empty store can
// import, and the class's forms are reached; the entries that need a puzzle are greyed out
// until the menu opens on one again.
void TestChooser::menuOffTheThumbnails()
{
    QFETCH(int, puzzles);
    QFETCH(QString, where);
    ChooserRig rig(puzzles);
    rig.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form));
    auto *target = rig.form.findChild<QWidget *>(where);
    QVERIFY(target);
    // 8 pixels inside the bottom right corner of the target, away from the thumbnails in every
    // row.
    const QPoint at(target->width() - 8, target->height() - 8);
    QSignalSpy requests(&rig.form, &PuzzleChooser::popupRequested);

    // A right press without Ctrl opens nothing here either.
    QTest::mousePress(target, Qt::RightButton, {}, at);
    QVERIFY(!menu(rig.form)->isVisible());
    QTest::mousePress(target, Qt::RightButton, Qt::ControlModifier, at);
    QVERIFY(menu(rig.form)->isVisible());
    QCOMPARE(requests.size(), 1);
    // -1 stands for "no puzzle" in the request.
    QCOMPARE(requests.at(0).at(0).toInt(), -1);
    QStringList enabled;
    for (const QAction *action : menu(rig.form)->actions())
        if (action->isEnabled())
            enabled << action->objectName();
    // Only the entries that do not need a puzzle stay enabled, in menu order.
    QCOMPARE(enabled, (QStringList{"Importer1", "Eleves1", "Carnet1", "Verrou1"}));

    QSignalSpy classList(&rig.form, &PuzzleChooser::classListRequested);
    QSignalSpy record(&rig.form, &PuzzleChooser::recordRequested);
    QSignalSpy lock(&rig.form, &PuzzleChooser::lockRequested);
    menuEntry(rig.form, "Eleves1")->trigger();
    menuEntry(rig.form, "Carnet1")->trigger();
    menuEntry(rig.form, "Verrou1")->trigger();
    QCOMPARE(classList.size(), 1);
    QCOMPARE(record.size(), 1);
    QCOMPARE(lock.size(), 1);
    menu(rig.form)->hide();
    QVERIFY(rig.form.isVisible());
    // A press off the thumbnails selects nothing, and the entries triggered above close nothing.
    QCOMPARE(rig.form.selectedPuzzle(), -1);

    if (puzzles > 0) {
        // Opening the menu on a thumbnail enables every entry again, so the greying lasts only
        // while the menu has no puzzle.
        QTest::mousePress(thumbnails(rig.form).at(0), Qt::RightButton, Qt::ControlModifier, {20, 20});
        for (const QAction *action : menu(rig.form)->actions())
            QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        menu(rig.form)->hide();
    }
}

// The program's lock holds the menu back until it lets it open; then it opens where it was asked
// for, on that puzzle.
void TestChooser::menuWaitsForItsGate()
{
    ChooserRig rig(3);
    rig.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form));
    std::function<void()> held;
    // The gate receives the function that opens the menu and decides when to call it; keeping it
    // unused holds the menu closed.
    rig.form.teacherMenuGate = [&held](std::function<void()> openMenu) { held = std::move(openMenu); };
    QSignalSpy requests(&rig.form, &PuzzleChooser::popupRequested);
    ThumbnailLabel *vv = thumbnails(rig.form).at(1);
    QTest::mousePress(vv, Qt::RightButton, Qt::ControlModifier, {30, 40});
    // The press reached the gate, yet no request was sent and no menu opened.
    QVERIFY(held);
    QVERIFY(!menu(rig.form)->isVisible());
    QCOMPARE(requests.size(), 0);
    // Calling the held function later still uses the puzzle and point of the press.
    held();
    QVERIFY(menu(rig.form)->isVisible());
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).at(0).toInt(), 1);
    QCOMPARE(menu(rig.form)->pos(), vv->mapToGlobal(QPoint(30, 40)));
    QSignalSpy prints(&rig.form, &PuzzleChooser::printRequested);
    menuEntry(rig.form, "Imprimer1")->trigger();
    QCOMPARE(prints.at(0).at(0).toInt(), 1);
}

// The menu opened on puzzle 0; a plain press on puzzle 2 before an entry is chosen changes the
// chooser's answer, not the puzzle the entries act on.
void TestChooser::menuEntriesActOnOnePuzzle()
{
    ChooserRig rig(3);
    rig.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form));
    QSignalSpy prints(&rig.form, &PuzzleChooser::printRequested);
    QSignalSpy edits(&rig.form, &PuzzleChooser::modifyRequested);
    QTest::mousePress(thumbnails(rig.form).at(0), Qt::RightButton, Qt::ControlModifier, {50, 50});
    QVERIFY(menu(rig.form)->isVisible());
    menu(rig.form)->hide();
    // A plain right press moves the selection but opens no menu.
    QTest::mousePress(thumbnails(rig.form).at(2), Qt::RightButton, {}, {50, 50});
    QCOMPARE(rig.form.selectedPuzzle(), 2);

    // Both entries still act on puzzle 0, on which the menu opened.
    menuEntry(rig.form, "Imprimer1")->trigger();
    menuEntry(rig.form, "Modifier1")->trigger();
    QCOMPARE(prints.size(), 1);
    QCOMPARE(prints.at(0).at(0).toInt(), 0);
    QCOMPARE(edits.size(), 1);
    QCOMPARE(edits.at(0).at(0).toInt(), 0);
}

void TestChooser::leftClickAnswersThePuzzle_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("plain") << Qt::KeyboardModifiers();
    QTest::newRow("ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestChooser::leftClickAnswersThePuzzle()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PuzzleStore store(dir.path());
    fillStore(store, 8);
    // The numbers left are 0, 1, 3, 4, 5, 6 and 7, so the seventh thumbnail (index 6) is puzzle 7.
    store.deletePuzzle(2);
    PuzzleChooser form(store);
    form.scanPuzzles();

    const int result = runChooser(form, [modifiers](PuzzleChooser *shown) {
        QTest::mouseClick(thumbnails(*shown).at(6), Qt::LeftButton, modifiers, {50, 50});
    });
    // Left click accepts with or without Ctrl, and the answer is the puzzle number, not the
    // position.
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(form.selectedPuzzle(), 7);
}

void TestChooser::cancelAnswersMinusOne_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("releaseOutside");
    QTest::addColumn<bool>("escape");

    const auto none = Qt::KeyboardModifiers();
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    // Every row ends in a cancel, by Escape or the Annuler button, after presses that must not
    // choose a puzzle.
    QTest::newRow("nothing pressed") << Qt::NoButton << none << false << false;
    QTest::newRow("right click") << Qt::RightButton << none << false << false;
    QTest::newRow("ctrl + right click") << Qt::RightButton << ctrl << false << false;
    QTest::newRow("left press released off the thumbnail") << Qt::LeftButton << none << true << false;
    QTest::newRow("right click, then Escape") << Qt::RightButton << none << false << true;
}

void TestChooser::cancelAnswersMinusOne()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, releaseOutside);
    QFETCH(bool, escape);

    ChooserRig rig(3);

    int pressedOn = -1;
    const int result = runChooser(rig.form, [&](PuzzleChooser *shown) {
        ThumbnailLabel *vv = thumbnails(*shown).at(1);
        // Records what the second thumbnail reports, to show the press itself reached it.
        connect(vv, &ThumbnailLabel::pressed, [&pressedOn](int puzzle) { pressedOn = puzzle; });
        if (button != Qt::NoButton) {
            QTest::mousePress(vv, button, modifiers, {50, 50});
            // (150, 50) lies outside the 100-pixel thumbnail, so the left press is released off it
            // and is not a click.
            QTest::mouseRelease(vv, button, modifiers, releaseOutside ? QPoint(150, 50) : QPoint(50, 50));
        }
        // Either path runs only if the dialog is still open; Escape is tried only in the row that
        // asks for it.
        if (shown->isVisible() && escape)
            QTest::keyClick(shown, Qt::Key_Escape);
        else if (shown->isVisible())
            QTest::mouseClick(shown->findChild<QToolButton *>(QStringLiteral("Annuler")), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Rejected));
    // Cancelling resets the selection to -1, even though the press selected puzzle 1.
    QCOMPARE(rig.form.selectedPuzzle(), -1);
    if (button != Qt::NoButton)
        QCOMPARE(pressedOn, 1);  // the press did land
}

void TestChooser::unreadablePuzzlesAreLeftOut()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PuzzleStore store(dir.path());
    fillStore(store, 4);
    const QDir storeDir(dir.path());
    {
        // Overwrites puzzle 1's description with one the store cannot read; the file closes at the
        // end of the block, before the scan.
        QFile bad(storeDir.filePath(QStringLiteral("puz1.tvn")));
        QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write("Cassé\r\ntrois\r\n2\r\nmod\xE8le=OUI\r\nrotation=NON\r\n");
    }
    // Puzzle 2 loses its thumbnail, which is enough to drop it from the list.
    QVERIFY(QFile::remove(storeDir.filePath(QStringLiteral("vignette2.bmp"))));
    // The file list and the bad file's bytes are captured now, to show later that the scan wrote
    // and deleted nothing.
    const QStringList before = storeDir.entryList(QDir::Files, QDir::Name);
    const QByteArray badBytes = store.readFile(QStringLiteral("puz1.tvn"));

    int finished = 0;
    QList<int> finishedWhenBoxShown;
    // Records how many list rebuilds had finished when the box appeared, then answers OK.
    ModalAnswerer boxes([&](QWidget *box) {
        finishedWhenBoxShown << finished;
        ModalAnswerer::clickStandard(box, QMessageBox::Ok);
    });
    PuzzleChooser form(store);
    connect(&form, &PuzzleChooser::listRebuilt, [&finished] { ++finished; });
    form.scanPuzzles();

    // Puzzles 1 and 2 are dropped, and puzzle 3 moves into the second place.
    QCOMPARE(form.puzzleNumbers(), (QList<int>{0, 3}));
    QCOMPARE(thumbnails(form).at(1)->pos(), QPoint(120, 10));  // no gap where they were
    QCOMPARE(finished, 1);
    // The box comes after scanPuzzles has returned, hence the retrying compare; one box names both
    // bad files.
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.titles.at(0), QStringLiteral("TIVANE"));
    const QString text = boxes.texts.join(QLatin1Char('\n'));
    QVERIFY2(text.contains(QStringLiteral("puz1.tvn")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("vignette2.bmp")), qPrintable(text));
    // The list was ready before the box: nobody waiting for it waits for the box too.
    QCOMPARE(finishedWhenBoxShown, QList<int>{1});

    // Reading changed nothing in the store.
    QCOMPARE(storeDir.entryList(QDir::Files, QDir::Name), before);
    QCOMPARE(store.readFile(QStringLiteral("puz1.tvn")), badBytes);
}

void TestChooser::emptyStore()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int finished = 0;
    ModalAnswerer boxes;
    PuzzleStore store(dir.path());
    PuzzleChooser form(store);
    connect(&form, &PuzzleChooser::listRebuilt, [&finished] { ++finished; });
    form.scanPuzzles();
    QCOMPARE(finished, 1);
    QVERIFY(form.puzzleNumbers().isEmpty());
    // An empty folder is not an error: no box appears within 200 ms.
    QVERIFY(!QTest::qWaitFor([&boxes] { return boxes.count() > 0; }, 200));
    // No thumbnails means no content height, so nothing can scroll.
    QCOMPARE(scrollBox(form)->widget()->minimumHeight(), 0);
}

void TestChooser::rescanDropsDeletedPuzzle()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PuzzleStore store(dir.path());
    fillStore(store, 3);
    int finished = 0;
    PuzzleChooser form(store);
    connect(&form, &PuzzleChooser::listRebuilt, [&finished] { ++finished; });
    form.scanPuzzles();
    QCOMPARE(form.puzzleNumbers(), (QList<int>{0, 1, 2}));

    // The second scan rebuilds the list: puzzle 2 moves into the place puzzle 1 had.
    store.deletePuzzle(1);
    form.scanPuzzles();
    QCOMPARE(form.puzzleNumbers(), (QList<int>{0, 2}));
    QCOMPARE(thumbnails(form).at(1)->pos(), QPoint(120, 10));
    // The old labels go away only later, so the count is retried until it drops to 2.
    QTRY_COMPARE(form.findChildren<ThumbnailLabel *>().size(), 2);
    QCOMPARE(finished, 2);

    addPuzzle(store, plainPuzzle(QStringLiteral("Nouveau")));
    form.scanPuzzles();
    // The new puzzle takes the free number 1 and appears between 0 and 2.
    QCOMPARE(form.puzzleNumbers(), (QList<int>{0, 1, 2}));
    QCOMPARE(thumbnails(form).at(1)->toolTip(), QStringLiteral("Nouveau"));
    QCOMPARE(finished, 3);
}

void TestChooser::listFollowsTheStore()
{
    ChooserRig rig(3);
    addPuzzle(rig.store, plainPuzzle(QStringLiteral("Nouveau")));
    // A save through the store updates the chooser without a call to scanPuzzles, so the compare
    // must retry.
    QTRY_COMPARE(rig.form.puzzleNumbers(), (QList<int>{0, 1, 2, 3}));

    // A change made from inside a thumbnail's own press: the thumbnail outlives its handler.
    connect(&rig.form, &PuzzleChooser::popupRequested, &rig.form, [&rig](int puzzle) { rig.store.deletePuzzle(puzzle); });
    rig.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form));
    QPointer<ThumbnailLabel> pressed = thumbnails(rig.form).at(1);
    QTest::mousePress(pressed, Qt::RightButton, Qt::ControlModifier, {50, 50});
    // The release still reaches the same label, so it must not have been destroyed within the
    // press.
    QTest::mouseRelease(pressed, Qt::RightButton, Qt::ControlModifier, {50, 50});
    menu(rig.form)->hide();
    QTRY_COMPARE(rig.form.puzzleNumbers(), (QList<int>{0, 2, 3}));
    // The QPointer turns null once the label is finally destroyed; the remaining three thumbnails
    // are the only ones left.
    QTRY_VERIFY(!pressed);
    QCOMPARE(rig.form.findChildren<ThumbnailLabel *>().size(), 3);
}

void TestChooser::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("removalFails");
    QTest::newRow("Non") << false << false;
    QTest::newRow("Oui") << true << false;
    QTest::newRow("Oui, removal fails") << true << true;
}

void TestChooser::deleteAsksFirst()
{
    QFETCH(bool, yes);
    QFETCH(bool, removalFails);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PuzzleStore store(dir.path());
    fillStore(store, 3);
    if (removalFails)
        store.setFaultHook([](const QString &name) { return name == QLatin1String("puz1.tvn"); });
    PuzzleChooser form(store);
    form.scanPuzzles();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mousePress(thumbnails(form).at(1), Qt::RightButton, Qt::ControlModifier, {50, 50});
    QVERIFY(menu(form)->isVisible());

    // Set up before the trigger, so it answers both the question and any message box that follows.
    ModalAnswerer answers([yes](QWidget *box) {
        if (box->windowTitle() == QLatin1String("Suppression d'un puzzle"))
            ModalAnswerer::clickStandard(box, yes ? QMessageBox::Yes : QMessageBox::No);
        else
            ModalAnswerer::clickStandard(box, QMessageBox::Ok);
    });
    menuEntry(form, "Supprimer1")->trigger();
    QTRY_VERIFY(answers.count() >= 1);
    QCOMPARE(answers.titles.at(0), QStringLiteral("Suppression d'un puzzle"));
    QCOMPARE(answers.texts.at(0), QStringLiteral("Confirmez-vous l'effacement ?"));

    const bool removed = yes && !removalFails;
    // The chooser's Timer1 stops before the outcome is checked.
    if (yes)
        QTRY_VERIFY(!form.findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    if (removalFails) {
        QTRY_COMPARE(answers.count(), 2);
        QVERIFY2(answers.texts.contains(QStringLiteral("Impossible de supprimer le fichier « puz1.tvn » : "
                                                       "le fichier ne peut pas être supprimé.")),
                 qPrintable(answers.texts.join(QLatin1Char('|'))));
    }
    // Without a removal the list must stay as it was for the whole 200 ms wait, so a late rescan
    // is caught too.
    const QList<int> listed = removed ? QList<int>{0, 2} : QList<int>{0, 1, 2};
    if (removed)
        QTRY_COMPARE(form.puzzleNumbers(), listed);
    else
        QVERIFY(!QTest::qWaitFor([&] { return form.puzzleNumbers() != listed; }, 200));
    // The description exists afterwards unless it was really removed.
    QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("puz1.tvn"))), !removed);
    // The pictures stay: the next new puzzle takes the number and replaces them.
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("image1.bmp"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("vignette1.bmp"))));
    // Any waiting cursor is cleared on every path, the failing one included.
    QVERIFY(!QApplication::overrideCursor());
}

// A store as schools have them: copies made by a file manager, a backup, two spellings of one
// number, thumbnails of every size and some that would take seconds to decode. Each thumbnail
// shown is 100 x 100 and plays its own puzzle; everything else is named in one message.
void TestChooser::hostileStoreShowsOnePuzzlePerNumber()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PuzzleStore store(dir.path());
    fillStore(store, 6);
    const QString path = dir.path();
    // Another spelling of puzzle 1, a copy and a backup.
    QVERIFY(HostileFiles::writeFile(path, QStringLiteral("Puz1.tvn"), HostileFiles::description("Imposteur", 3, 3)));
    QVERIFY(HostileFiles::writeFile(path, QStringLiteral("puz1 - Copie.tvn"), HostileFiles::description("Copie")));
    QVERIFY(HostileFiles::writeFile(path, QStringLiteral("sauvegarde.tvn"), HostileFiles::description("Sauvegarde")));
    // Thumbnails of other sizes: drawn at 100 x 100, or refused above 1,024.
    store.writePicture(PuzzleStore::thumbnailName(0), plain(1, qRgb(250, 0, 0)));
    store.writePicture(PuzzleStore::thumbnailName(2), plain(1024, qRgb(0, 0, 250)));
    QImage wide(7, 3, QImage::Format_RGB32);
    wide.fill(qRgb(0, 250, 0));
    // A 7 x 3 picture is stretched to the square, not letterboxed.
    store.writePicture(PuzzleStore::thumbnailName(3), wide);
    store.writePicture(PuzzleStore::thumbnailName(4), plain(2000));
    // A picture whose header announces a far larger size than its data; its puzzle is dropped like
    // the 2000-pixel one.
    QVERIFY(HostileFiles::writeFile(path, PuzzleStore::thumbnailName(5), HostileFiles::rleBomb()));

    ModalAnswerer boxes;
    PuzzleChooser form(store);
    form.scanPuzzles();
    // Puzzles 4 and 5 lose their thumbnails, and the extra files add no entries.
    QCOMPARE(form.puzzleNumbers(), (QList<int>{0, 1, 2, 3}));
    for (ThumbnailLabel *thumbnail : thumbnails(form)) {
        QCOMPARE(thumbnail->size(), QSize(100, 100));
        QCOMPARE(thumbnail->pixmap().size(), QSize(100, 100));
        // What the click plays is what the thumbnail showed.
        QCOMPARE(thumbnail->toolTip(), store.readDescription(thumbnail->tag()).puzzleName);
    }
    // The lowercase file keeps number 1, so the other spelling's name never shows.
    QCOMPARE(thumbnails(form).at(1)->toolTip(), QStringLiteral("Puzzle 1"));
    const QImage one = thumbnails(form).at(0)->pixmap().toImage();
    // Both the centre and the far corner are red, so the single pixel fills the whole 100 x 100.
    QCOMPARE(one.pixel(50, 50), qRgb(250, 0, 0));
    QCOMPARE(one.pixel(99, 99), qRgb(250, 0, 0));
    // The corner pixels show the blue and green pictures reaching the edges after scaling.
    QCOMPARE(thumbnails(form).at(2)->pixmap().toImage().pixel(99, 0), qRgb(0, 0, 250));
    QCOMPARE(thumbnails(form).at(3)->pixmap().toImage().pixel(0, 99), qRgb(0, 250, 0));

    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.names.at(0), QStringLiteral("ListeMessages"));
    const QString text = boxes.texts.join(QLatin1Char('\n'));
    // The box shows HTML, so each expected line is escaped before the search.
    for (const char *expected : {"« Puz1.tvn » : il donne le même numéro de puzzle que « puz1.tvn »",
                                 "« puz1 - Copie.tvn » : ce n'est pas un fichier de puzzle",
                                 "« sauvegarde.tvn » : ce n'est pas un fichier de puzzle",
                                 "« vignette4.bmp » : l'image mesure 2000 × 2000 pixels",
                                 "« vignette5.bmp » : l'image mesure 5600 × 5600 pixels"})
        QVERIFY2(text.contains(QString::fromUtf8(expected).toHtmlEscaped()), qPrintable(text));
}

// 63 unreadable puzzles: the message fits the screen (and a 768-pixel one), OK within reach, and
// it comes after the list is ready.
void TestChooser::longMessageFitsTheScreen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PuzzleStore store(dir.path());
    fillStore(store, 2);
    // Sixty-three bad descriptions, numbered 2 to 64, each with 0 columns.
    for (int n = 2; n < 65; ++n)
        QVERIFY(HostileFiles::writeFile(dir.path(), PuzzleStore::descriptionName(n), HostileFiles::description("Cassé", 0, 9)));

    QRect frame;
    QRect ok;
    int listedWhenShown = -1;
    PuzzleChooser form(store);
    // Records the box frame, the OK button's global rectangle and the list size at that moment,
    // then clicks OK.
    ModalAnswerer boxes([&](QWidget *box) {
        frame = box->frameGeometry();
        auto *button = box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        listedWhenShown = int(form.puzzleNumbers().size());
        QTest::mouseClick(button, Qt::LeftButton);
    });
    form.scanPuzzles();
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.names.at(0), QStringLiteral("ListeMessages"));
    // One line for each bad file: 65 - 2 = 63.
    QCOMPARE(boxes.texts.join(QLatin1Char('\n')).count(QStringLiteral("la grille de 0 colonne(s)")), 63);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(frame));
    QVERIFY(frame.height() <= 768);
    QVERIFY(screen.contains(ok));
    // Both good puzzles were listed before the box appeared.
    QCOMPARE(listedWhenShown, 2);
}

// Another program adds a puzzle to the folder, then removes one: the open chooser shows it
// within a second, with one scan for each save's burst of files.
void TestChooser::changesByAnotherProgramAppear()
{
    ChooserRig rig(3);
    int scans = 0;
    connect(&rig.form, &PuzzleChooser::listRebuilt, [&scans] { ++scans; });
    rig.form.openForChoice();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form));
    // Opening the chooser after the rig's own scan does not scan again.
    QCOMPARE(scans, 0);

    QProcess other;
    // STORE_WRITER is the path of a separate program, which adds a puzzle to the folder from
    // outside this process.
    other.start(QStringLiteral(STORE_WRITER), {rig.dir.path(), QStringLiteral("1"), QStringLiteral("1")});
    QVERIFY(other.waitForFinished(10000));
    QCOMPARE(other.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(rig.form.puzzleNumbers(), (QList<int>{0, 1, 2, 3}), 1000);
    // The outside puzzle takes number 3, named by the writer.
    QCOMPARE(thumbnails(rig.form).at(3)->toolTip(), QStringLiteral("1-0"));
    // Its burst of files gives one scan, and no second one within the watcher's settling time.
    QVERIFY(!QTest::qWaitFor([&scans] { return scans > 1; }, StoreWatcher::MaxSettleMs + 100));

    QVERIFY(QFile::remove(rig.dir.filePath(PuzzleStore::descriptionName(1))));
    QTRY_COMPARE_WITH_TIMEOUT(rig.form.puzzleNumbers(), (QList<int>{0, 2, 3}), 1000);
    // Removing a file by hand gives exactly one more scan.
    QCOMPARE(scans, 2);

    // A save through the program's own rig.store is scanned once, not again by the watcher.
    addPuzzle(rig.store, plainPuzzle(QStringLiteral("Ici")));
    QTRY_COMPARE(rig.form.puzzleNumbers(), (QList<int>{0, 1, 2, 3}));
    QVERIFY(!QTest::qWaitFor([&scans] { return scans > 3; }, StoreWatcher::MaxSettleMs + 100));
    // The store's own save counts once; the watcher does not scan it again.
    QCOMPARE(scans, 3);
    // Closes the chooser so no window is left open.
    rig.form.reject();
}

void TestChooser::deleteOfAPuzzleChangedElsewhere_data()
{
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("message");
    // Each row pairs the outside change with the exact message text expected for it.
    QTest::newRow("removed by another program") << true
        << QStringLiteral("Impossible de supprimer le fichier « puz1.tvn » : le puzzle a déjà été supprimé, "
                          "sans doute depuis un autre poste.");
    QTest::newRow("changed by another program") << false
        << QStringLiteral("Impossible de supprimer le fichier « puz1.tvn » : le puzzle a été modifié entre-temps, "
                          "sans doute depuis un autre poste ; il n'a pas été supprimé.");
}

// The teacher asks to delete the puzzle the list shows, and another program removes or changes it
// before the deletion: a message, and nothing removed.
void TestChooser::deleteOfAPuzzleChangedElsewhere()
{
    QFETCH(bool, removed);
    QFETCH(QString, message);

    ChooserRig rig(3);
    rig.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form));
    QTest::mousePress(thumbnails(rig.form).at(1), Qt::RightButton, Qt::ControlModifier, {50, 50});
    QVERIFY(menu(rig.form)->isVisible());

    QStringList before;
    QList<QByteArray> bytes;
    ModalAnswerer answers([&](QWidget *box) {
        if (box->windowTitle() != QLatin1String("Suppression d'un puzzle")) {
            ModalAnswerer::clickStandard(box, QMessageBox::Ok);
            return;
        }
        // Between the question and the answer, another program acts.
        PuzzleStore other(rig.dir.path());
        if (removed)
            other.deletePuzzle(1);
        else
            other.writeDescription(1, TestPuzzles::description(QStringLiteral("Changé ailleurs"), 2, 2, 0), DescriptionLines::All);
        // The folder's state is captured after the outside change and before Yes, so any later
        // change comes from the deletion.
        before = QDir(rig.dir.path()).entryList(QDir::Files, QDir::Name);
        for (const QString &name : before)
            bytes << rig.store.readFile(name);
        ModalAnswerer::clickStandard(box, QMessageBox::Yes);
    });
    menuEntry(rig.form, "Supprimer1")->trigger();
    QTRY_COMPARE(answers.count(), 2);
    QCOMPARE(answers.titles.at(1), QStringLiteral("TIVANE"));
    QVERIFY2(answers.texts.contains(message), qPrintable(answers.texts.join(QLatin1Char('|'))));
    // The deletion changed nothing: same files, same bytes.
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files, QDir::Name), before);
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(rig.store.readFile(before[i]), bytes[i]);
    // The list shows the folder as the other program left it.
    QCOMPARE(rig.form.puzzleNumbers(), removed ? (QList<int>{0, 2}) : (QList<int>{0, 1, 2}));
    // The waiting cursor is gone once the message has been answered.
    QTRY_VERIFY(!QApplication::overrideCursor());
}

// Creates the QApplication that the widgets need and runs every slot of TestChooser.
QTEST_MAIN(TestChooser)
#include "tst_chooser.moc"
