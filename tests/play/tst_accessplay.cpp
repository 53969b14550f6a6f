// Keyboard and switch play on a board: keys sent to the surface as the main screen gets them,
// the switch highlight stepped by its pacer's manual tick, never by waiting.
#include "PlayRig.h"
#include "play/AccessPlay.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tivane;

namespace {
constexpr QRgb Frame = 0xFFFFC800u;  // RGB(255, 200, 0)
}

class TestAccessPlay : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<PlayRig> m_rig;

    AccessPlay &access() { return m_rig->modes.access(); }
    Game &game() { return m_rig->game(); }
    const BoardGeometry &g() { return game().geometry; }
    QImage &buffer() { return m_rig->surface.backBuffer(); }
    void key(Qt::Key k) { QTest::keyClick(&m_rig->surface, k); }
    StepPacer &pacer() { return access().scanPacer(); }

    [[nodiscard]] bool startGame(int cols, int rows, bool rotation, int modelMode = 1)
    {
        const int n = TestPuzzles::add(m_rig->store, TestPuzzles::description("Jeu", cols, rows, modelMode, rotation));
        m_rig->session.start(m_rig->store, n, m_rig->random);
        return m_rig->settle();
    }
    void setMode(AccessMode mode, int stepMs = 1500) { access().setSettings({mode, stepMs}); }
    // The frame's colour on a rectangle's edges, and not inside it.
    bool framed(const QRect &r)
    {
        const QImage &b = buffer();
        return b.pixel(r.topLeft()) == Frame && b.pixel(r.bottomRight()) == Frame
               && b.pixel(r.left() + 3, r.center().y()) == Frame && b.pixel(r.center()) != Frame;
    }
    int framedPixels()
    {
        int n = 0;
        const QImage &b = buffer();
        for (int y = 0; y < b.height(); y += 2)
            for (int x = 0; x < b.width(); x += 2)
                n += b.pixel(x, y) == Frame;
        return n;
    }
    // Arrow keys until the cursor is on `to`.
    bool moveCursorTo(CursorPlace to)
    {
        if (!access().cursor())
            key(Qt::Key_Down);
        for (int guard = 0; guard < 40 && access().cursor() != to; ++guard) {
            const CursorPlace at = *access().cursor();
            if (at.area != to.area)
                key(to.area == CursorPlace::Area::Board ? Qt::Key_Right : Qt::Key_Left);
            else if (at.row != to.row)
                key(at.row < to.row ? Qt::Key_Down : Qt::Key_Up);
            else
                key(at.col < to.col ? Qt::Key_Right : Qt::Key_Left);
        }
        return access().cursor() == to;
    }
    CursorPlace trayPlaceOf(const Piece &piece)
    {
        const int place = trayPlaceAt(g(), piece.trayPlace());
        return {CursorPlace::Area::Tray, place % g().gridCols, place / g().gridCols};
    }
    // Steps of the pacer, by hand, until the highlight frames `item`; false if it never does.
    bool stepTo(const ScanItem &item)
    {
        for (int guard = 0; guard < 100; ++guard) {
            if (access().scanner().current() == item)
                return true;
            if (pacer().pendingDelayMs() < 0)
                return false;
            pacer().runPendingStep();
        }
        return false;
    }

private slots:
    void init() { m_rig = std::make_unique<PlayRig>(m_dir.path()); }
    void cleanup() { m_rig.reset(); }

    // A mouse child who never presses a key sees nothing: no frame, no choice, no pacer.
    void nothingForTheMouse()
    {
        QVERIFY(startGame(2, 2, true));
        m_rig->play.drawBoard();
        QCOMPARE(framedPixels(), 0);
        QVERIFY(m_rig->play.marks().isEmpty());
        QCOMPARE(pacer().pendingDelayMs(), -1);
    }

    // The first arrow shows the cursor on the first tray place; a mouse move hides it.
    void theCursorAppearsAndHides()
    {
        QVERIFY(startGame(2, 3, false));
        QVERIFY(!access().cursor());
        key(Qt::Key_Right);
        QCOMPARE(access().cursor(), std::optional(CursorPlace{}));
        QVERIFY(framed(trayPlaceRect(g(), 0)));
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        QCOMPARE(access().cursor(), std::optional(CursorPlace{CursorPlace::Area::Board, 0, 0}));
        QVERIFY(framed(cellRect(g(), 0)));
        QVERIFY(!framed(trayPlaceRect(g(), 0)));

        QTest::mouseMove(&m_rig->surface, QPoint(40, 40));
        m_rig->modes.userActivity({UserInput::Kind::BoardPointer, QPoint(41, 40)});
        QVERIFY(!access().cursor());
        QCOMPARE(framedPixels(), 0);
    }

    // A game that ends where it stands (the clock ran out) keeps its pieces, not the cursor;
    // a new game starts without one.
    void theEndOfAGameTakesTheCursorOff()
    {
        QVERIFY(startGame(2, 2, false));
        key(Qt::Key_Down);
        key(Qt::Key_Space);
        QVERIFY(framedPixels() > 0);
        const Piece held = game().pieces[game().heldPiece];
        m_rig->play.endGame();
        QCOMPARE(framedPixels(), 0);
        QCOMPARE(game().pieces[game().heldPiece], held);
        key(Qt::Key_Right);
        QCOMPARE(framedPixels(), 0);
        QVERIFY(startGame(2, 2, false));
        QVERIFY(!access().cursor());
        QCOMPARE(framedPixels(), 0);
    }

    // A time-out ends a one-switch game too: the highlight goes, and the demonstration may come.
    void theEndOfAGameStopsTheScan()
    {
        setMode(AccessMode::OneSwitch, 500);
        QVERIFY(startGame(2, 2, false));
        QVERIFY(access().isScanning());
        m_rig->play.endGame();
        QVERIFY(!access().isScanning());
        QCOMPARE(framedPixels(), 0);
        pacer().runPendingStep();
        QCOMPARE(pacer().pendingDelayMs(), -1);
        QCOMPARE(framedPixels(), 0);
        m_rig->idle.start();
        for (int i = 0; i < m_rig->idle.limit(); ++i)
            m_rig->idle.tick();
        QVERIFY(m_rig->demo.isRunning());
    }

    // Take, turn, send back and put down with the keyboard alone, until the puzzle is done:
    // every put-down is a move, turns are not.
    void aPuzzleSolvedWithTheKeyboard()
    {
        QVERIFY(startGame(2, 2, true));
        QSignalSpy completed(&m_rig->play, &PlayBoard::puzzleCompleted);
        int sendBacks = 0;
        for (int number = 0; number < 4; ++number) {
            QVERIFY(moveCursorTo(trayPlaceOf(m_rig->piece(number))));
            key(Qt::Key_Space);
            QCOMPARE(game().pieces[game().heldPiece].number, number);
            if (number == 1) {
                // Escape sends it home, as a put-down off the board.
                key(Qt::Key_Escape);
                QVERIFY(m_rig->settle());
                QCOMPARE(game().heldPiece, -1);
                ++sendBacks;
                key(Qt::Key_Return);
                QCOMPARE(game().pieces[game().heldPiece].number, number);
            }
            for (int turns = 0; turns < 4 && game().pieces[game().heldPiece].turns != 0; ++turns)
                key(turns % 2 ? Qt::Key_Menu : Qt::Key_R);
            QCOMPARE(game().pieces[game().heldPiece].turns, 0);
            QVERIFY(moveCursorTo({CursorPlace::Area::Board, number % 2, number / 2}));
            // The held piece is drawn at the cursor.
            const Piece &held = game().pieces[game().heldPiece];
            QCOMPARE(QRect(held.place(), QSize(held.width, held.height)).center(), cellRect(g(), number).center());
            key(Qt::Key_Space);
        }
        QCOMPARE(completed.size(), 1);
        QCOMPARE(game().moveCount, 4 + sendBacks);
        QVERIFY(!m_rig->play.isGameActive());
        // The won board has no frame.
        QCOMPARE(framedPixels(), 0);
    }

    // A put-down on a taken cell takes its piece into the hand, as with the mouse.
    void aTakenCellSwaps()
    {
        QVERIFY(startGame(2, 2, false));
        QVERIFY(moveCursorTo(trayPlaceOf(m_rig->piece(0))));
        key(Qt::Key_Space);
        QVERIFY(moveCursorTo({CursorPlace::Area::Board, 1, 1}));
        key(Qt::Key_Space);
        QVERIFY(moveCursorTo(trayPlaceOf(m_rig->piece(1))));
        key(Qt::Key_Space);
        QVERIFY(moveCursorTo({CursorPlace::Area::Board, 1, 1}));
        key(Qt::Key_Space);
        QCOMPARE(game().pieces[game().heldPiece].number, 0);
        QCOMPARE(m_rig->piece(1).cell, 3);
        QCOMPARE(game().moveCount, 2);
    }

    // One switch: the highlight steps every `délai` by the pacer, over the tray's pieces then
    // the board's; with a piece in hand over the rows, a row's cells, then the choices.
    void oneSwitchScanning()
    {
        setMode(AccessMode::OneSwitch, 700);
        QVERIFY(startGame(6, 6, true));
        using Kind = ScanItem::Kind;
        QCOMPARE(access().scanner().current(), std::optional(ScanItem{Kind::TrayPlace, 0}));
        QCOMPARE(pacer().pendingDelayMs(), 700);
        QVERIFY(framed(trayPlaceRect(g(), 0)));
        pacer().runPendingStep();
        QCOMPARE(access().scanner().current(), std::optional(ScanItem{Kind::TrayPlace, 1}));
        QVERIFY(framed(trayPlaceRect(g(), 1)));
        QVERIFY(!framed(trayPlaceRect(g(), 0)));
        QCOMPARE(pacer().pendingDelayMs(), 700);

        // The piece at tray place 1 is taken.
        key(Qt::Key_Space);
        QVERIFY(game().heldPiece >= 0);
        QCOMPARE(trayPlaceAt(g(), game().pieces[game().heldPiece].trayPlace()), 1);
        QCOMPARE(access().scanner().current(), std::optional(ScanItem{Kind::Row, 0}));
        QVERIFY(framed(rowRect(g(), 0)));
        // The choices are drawn beside the board.
        QCOMPARE(m_rig->play.marks().choices.size(), 2);
        QCOMPARE(m_rig->play.marks().choices[0].text, QStringLiteral("tourner"));
        QCOMPARE(m_rig->play.marks().choices[1].text, QStringLiteral("remettre"));

        // Cell 34 (row 5, column 4): 5 steps, a press, 4 steps, a press.
        int steps = 0;
        while (access().scanner().current() != ScanItem{Kind::Row, 5}) {
            pacer().runPendingStep();
            ++steps;
        }
        key(Qt::Key_Enter);
        while (access().scanner().current() != ScanItem{Kind::Cell, 34}) {
            pacer().runPendingStep();
            ++steps;
        }
        QCOMPARE(steps, 9);
        QVERIFY(framed(cellRect(g(), 34)));
        const int held = game().heldPiece;
        const int taken = game().pieces[held].number;
        QTest::mousePress(&m_rig->surface, Qt::LeftButton, {}, QPoint(5, 5));  // a mouse button is the switch
        QTest::mouseRelease(&m_rig->surface, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(game().heldPiece, -1);
        QCOMPARE(m_rig->piece(taken).cell, 34);
        QCOMPARE(game().moveCount, 1);
        // Back to the pieces, from the first.
        QCOMPARE(access().scanner().current(), std::optional(ScanItem{Kind::TrayPlace, 0}));
    }

    // "tourner" turns the held piece and keeps the highlight; "remettre" sends it home, a move;
    // the highlight waits for the glide and ignores presses meanwhile.
    void theChoices()
    {
        setMode(AccessMode::OneSwitch, 500);
        QVERIFY(startGame(2, 2, true));
        using Kind = ScanItem::Kind;
        key(Qt::Key_Space);
        QVERIFY(game().heldPiece >= 0);
        const int number = game().pieces[game().heldPiece].number;
        const int turns = game().pieces[game().heldPiece].turns;
        // Row 0 opens its cells: the held piece is carried to cell 0, and stays there when the
        // highlight stops; the next press starts it again at the first row.
        key(Qt::Key_Space);
        QCOMPARE(access().scanner().current(), std::optional(ScanItem{Kind::Cell, 0}));
        QCOMPARE(m_rig->piece(number).place(), g().cellTopLeft(0));
        while (access().isScanning())
            pacer().runPendingStep();
        key(Qt::Key_Space);
        QCOMPARE(access().scanner().current(), std::optional(ScanItem{Kind::Row, 0}));
        QCOMPARE(game().moveCount, 0);
        QVERIFY(stepTo({Kind::TurnChoice, 0}));
        QVERIFY(framed(choiceRect(g(), ScanChoice::Turn)));
        key(Qt::Key_Space);
        QCOMPARE(m_rig->piece(number).turns, (turns + 1) % 4);
        QCOMPARE(access().scanner().current(), std::optional(ScanItem{Kind::TurnChoice, 0}));
        QVERIFY(stepTo({Kind::SendBackChoice, 0}));
        key(Qt::Key_Space);
        QCOMPARE(m_rig->play.animation(), BoardAnimation::Glide);
        QCOMPARE(game().moveCount, 1);
        // Nothing framed, and no press taken, while it glides.
        QVERIFY(m_rig->play.marks().isEmpty());
        QCOMPARE(framedPixels(), 0);
        key(Qt::Key_Space);
        QCOMPARE(game().heldPiece, -1);
        QVERIFY(m_rig->settle());
        QCOMPARE(m_rig->piece(number).cell, -1);
        QCOMPARE(access().scanner().current(), std::optional(ScanItem{Kind::TrayPlace, 0}));
        QCOMPARE(pacer().pendingDelayMs(), 500);
    }

    void aPressDuringTheDealIsIgnored()
    {
        setMode(AccessMode::OneSwitch, 500);
        const int n = TestPuzzles::add(m_rig->store, TestPuzzles::description("Jeu", 2, 2));
        m_rig->session.start(m_rig->store, n, m_rig->random);
        QCOMPARE(m_rig->play.animation(), BoardAnimation::Deal);
        key(Qt::Key_Space);
        QTest::mouseClick(&m_rig->surface, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(game().heldPiece, -1);
        QCOMPARE(pacer().pendingDelayMs(), -1);
        QVERIFY(m_rig->settle());
        QCOMPARE(game().heldPiece, -1);
        QCOMPARE(access().scanner().current(), std::optional(ScanItem{ScanItem::Kind::TrayPlace, 0}));
    }

    // Three rounds without a press hide the highlight; the next press starts it again from
    // the first item and takes nothing.
    void threeSilentRoundsStopTheScan()
    {
        setMode(AccessMode::OneSwitch, 500);
        QVERIFY(startGame(2, 2, false));
        for (int i = 0; i < 3 * 4 - 1; ++i) {
            pacer().runPendingStep();
            QVERIFY(access().isScanning());
        }
        pacer().runPendingStep();
        QVERIFY(!access().isScanning());
        QCOMPARE(pacer().pendingDelayMs(), -1);
        QCOMPARE(framedPixels(), 0);
        key(Qt::Key_Space);
        QCOMPARE(game().heldPiece, -1);
        QVERIFY(access().isScanning());
        QCOMPARE(access().scanner().current(), std::optional(ScanItem{ScanItem::Kind::TrayPlace, 0}));
        QVERIFY(framed(trayPlaceRect(g(), 0)));
    }

    // Two switches: Space or the left button steps, Enter or the right button selects;
    // nothing steps by itself.
    void twoSwitches()
    {
        setMode(AccessMode::TwoSwitches);
        QVERIFY(startGame(2, 2, false));
        using Kind = ScanItem::Kind;
        QCOMPARE(pacer().pendingDelayMs(), -1);
        key(Qt::Key_Space);
        QCOMPARE(access().scanner().current(), std::optional(ScanItem{Kind::TrayPlace, 1}));
        QTest::mouseClick(&m_rig->surface, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(access().scanner().current(), std::optional(ScanItem{Kind::TrayPlace, 2}));
        QCOMPARE(game().heldPiece, -1);
        QTest::mouseClick(&m_rig->surface, Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(game().heldPiece >= 0);
        const int number = game().pieces[game().heldPiece].number;
        QCOMPARE(access().scanner().current(), std::optional(ScanItem{Kind::Row, 0}));
        key(Qt::Key_Space);
        key(Qt::Key_Return);  // row 1
        key(Qt::Key_Space);
        key(Qt::Key_Return);  // cell 3
        QCOMPARE(m_rig->piece(number).cell, 3);
        QCOMPARE(game().moveCount, 1);
    }

    // The demonstration never starts while a child plays with keys or a switch that steps.
    // M held shows the model as the button does, where the puzzle offers one; a switch child's
    // keys are switches.
    void theMKeyShowsTheModelWhileHeld_data()
    {
        QTest::addColumn<AccessMode>("mode");
        QTest::addColumn<int>("modelMode");
        QTest::addColumn<bool>("shown");
        QTest::newRow("keyboard, model on click") << AccessMode::Pointer << 1 << true;
        QTest::newRow("keyboard, no model") << AccessMode::Pointer << 0 << false;
        QTest::newRow("one switch") << AccessMode::OneSwitch << 1 << false;
    }
    void theMKeyShowsTheModelWhileHeld()
    {
        QFETCH(AccessMode, mode);
        QFETCH(int, modelMode);
        QFETCH(bool, shown);
        setMode(mode);
        QVERIFY(startGame(2, 2, false, modelMode));
        QTest::keyPress(&m_rig->surface, Qt::Key_M);
        QCOMPARE(game().modelShown, shown);
        QTest::keyRelease(&m_rig->surface, Qt::Key_M);
        QVERIFY(!game().modelShown);
    }

    void noDemonstrationWhilePlaying_data()
    {
        QTest::addColumn<AccessMode>("mode");
        QTest::newRow("keyboard") << AccessMode::Pointer;
        QTest::newRow("one switch") << AccessMode::OneSwitch;
        QTest::newRow("two switches") << AccessMode::TwoSwitches;
    }

    void noDemonstrationWhilePlaying()
    {
        QFETCH(AccessMode, mode);
        setMode(mode, 5000);
        QVERIFY(startGame(3, 3, true));
        m_rig->idle.start();
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < m_rig->idle.limit() - 1; ++i)
                m_rig->idle.tick();
            key(mode == AccessMode::Pointer ? Qt::Key_Down : Qt::Key_Space);
            QCOMPARE(m_rig->idle.ticks(), 0);
        }
        QVERIFY(!m_rig->demo.isRunning());
        if (mode == AccessMode::OneSwitch) {
            // The highlight stepping by itself is play too, until it stops.
            for (int i = 0; i < m_rig->idle.limit(); ++i)
                m_rig->idle.tick();
            QVERIFY(!m_rig->demo.isRunning());
            while (access().isScanning())
                pacer().runPendingStep();
        }
        if (mode == AccessMode::Pointer) {
            key(Qt::Key_Space);
            QVERIFY(game().heldPiece >= 0);
        }
        for (int i = 0; i < m_rig->idle.limit(); ++i)
            m_rig->idle.tick();
        QVERIFY(m_rig->demo.isRunning());
        QCOMPARE(pacer().pendingDelayMs(), -1);
        // A key or a switch takes the board back, and does nothing else: R turns nothing.
        const int moves = game().moveCount;
        const int held = game().heldPiece;
        const int turns = held >= 0 ? game().pieces[held].turns : 0;
        key(mode == AccessMode::Pointer ? Qt::Key_R : Qt::Key_Return);
        QVERIFY(!m_rig->demo.isRunning());
        QCOMPARE(game().moveCount, moves);
        QCOMPARE(game().heldPiece, held);
        if (held >= 0)
            QCOMPARE(game().pieces[held].turns, turns);
    }
};

QTEST_MAIN(TestAccessPlay)
#include "tst_accessplay.moc"
