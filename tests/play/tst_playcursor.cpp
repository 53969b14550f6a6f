// Keyboard and switch play without a board: the cursor's moves over tray and board shapes, the
// keys and buttons each way of playing reads, and the switch highlight's items and rounds.
#include "play/PlayCursor.h"
#include "play/SwitchScanner.h"
#include "play/UserInput.h"

#include <QTest>

using namespace tivane;

// Registering these types lets them serve as QTest data columns, so addColumn and QFETCH can carry
// them through the data-driven tests below.
Q_DECLARE_METATYPE(tivane::CursorPlace)
Q_DECLARE_METATYPE(tivane::AccessMode)
Q_DECLARE_METATYPE(tivane::UserInput::Kind)
Q_DECLARE_METATYPE(tivane::ScanBoard)

namespace {

// Short names for the two areas a CursorPlace can lie in, used throughout the tables.
constexpr auto Tray = CursorPlace::Area::Tray;
constexpr auto Board = CursorPlace::Area::Board;
// Directions as (column step, row step) in screen terms, so Up lowers the row by one: from row 5
// on a 6 x 6 board it reaches row 4.
const QPoint Left(-1, 0), Right(1, 0), Up(0, -1), Down(0, 1);

// The geometry of a 1024 x 768 screen, whose board is 419 pixels wide.
BoardGeometry geometry(int cols, int rows) { return BoardGeometry::forScreen(1024, 419, cols, rows); }

// The leading items the scanner offers while a piece is held: one Row item per board row, numbered
// from 0. The scanItems cases append the choices to it.
QList<ScanItem> rows(int count)
{
    QList<ScanItem> items;
    for (int r = 0; r < count; ++r)
        items << ScanItem{ScanItem::Kind::Row, r};
    return items;
}

} // namespace

class TestPlayCursor : public QObject
{
    Q_OBJECT
private slots:
    // Each case gives a board shape, a starting place, one arrow's direction and the place the
    // cursor must reach. Moving right from the tray's rightmost column crosses to board column 0,
    // and left from board column 0 crosses back. A move off any other edge leaves the place
    // unchanged.
    void cursorMoves_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<CursorPlace>("from");
        QTest::addColumn<QPoint>("direction");
        QTest::addColumn<CursorPlace>("to");

        QTest::newRow("1x1 tray, right to the board") << 1 << 1 << CursorPlace{Tray, 0, 0} << Right << CursorPlace{Board, 0, 0};
        QTest::newRow("1x1 board, left to the tray") << 1 << 1 << CursorPlace{Board, 0, 0} << Left << CursorPlace{Tray, 0, 0};
        QTest::newRow("1x1 tray, left stays") << 1 << 1 << CursorPlace{Tray, 0, 0} << Left << CursorPlace{Tray, 0, 0};
        QTest::newRow("1x1 board, right stays") << 1 << 1 << CursorPlace{Board, 0, 0} << Right << CursorPlace{Board, 0, 0};
        QTest::newRow("1x1 board, up and down stay") << 1 << 1 << CursorPlace{Board, 0, 0} << Down << CursorPlace{Board, 0, 0};

        // From tray column 0, Right stays in the tray at column 1. The 2-column tray still has
        // room, so it does not jump to the board.
        QTest::newRow("2x3 tray, right within") << 2 << 3 << CursorPlace{Tray, 0, 1} << Right << CursorPlace{Tray, 1, 1};
        QTest::newRow("2x3 tray, right to the board's row") << 2 << 3 << CursorPlace{Tray, 1, 2} << Right << CursorPlace{Board, 0, 2};
        QTest::newRow("2x3 board, left to the tray's row") << 2 << 3 << CursorPlace{Board, 0, 1} << Left << CursorPlace{Tray, 1, 1};
        QTest::newRow("2x3 board, left within") << 2 << 3 << CursorPlace{Board, 1, 2} << Left << CursorPlace{Board, 0, 2};
        QTest::newRow("2x3 tray, down") << 2 << 3 << CursorPlace{Tray, 1, 0} << Down << CursorPlace{Tray, 1, 1};
        QTest::newRow("2x3 tray, down stops at the last row") << 2 << 3 << CursorPlace{Tray, 0, 2} << Down << CursorPlace{Tray, 0, 2};
        QTest::newRow("2x3 board, up stops at the first row") << 2 << 3 << CursorPlace{Board, 1, 0} << Up << CursorPlace{Board, 1, 0};
        QTest::newRow("2x3 board, right stops") << 2 << 3 << CursorPlace{Board, 1, 1} << Right << CursorPlace{Board, 1, 1};

        QTest::newRow("6x6 tray, right within") << 6 << 6 << CursorPlace{Tray, 4, 3} << Right << CursorPlace{Tray, 5, 3};
        // The tray's rows are 2 pixels apart: its last row still lies nearest the board's last.
        QTest::newRow("6x6 tray, last row to the board") << 6 << 6 << CursorPlace{Tray, 5, 5} << Right << CursorPlace{Board, 0, 5};
        QTest::newRow("6x6 board, last row to the tray") << 6 << 6 << CursorPlace{Board, 0, 5} << Left << CursorPlace{Tray, 5, 5};
        QTest::newRow("6x6 board, up") << 6 << 6 << CursorPlace{Board, 3, 5} << Up << CursorPlace{Board, 3, 4};
        QTest::newRow("6x6 tray, left stops") << 6 << 6 << CursorPlace{Tray, 0, 2} << Left << CursorPlace{Tray, 0, 2};
        QTest::newRow("6x6 board, right stops") << 6 << 6 << CursorPlace{Board, 5, 0} << Right << CursorPlace{Board, 5, 0};
    }

    // Area, column and row are compared one at a time, so a failure names the field that differs.
    void cursorMoves()
    {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(CursorPlace, from);
        QFETCH(QPoint, direction);
        QFETCH(CursorPlace, to);
        const CursorPlace moved = movedCursor(geometry(cols, rows), from, direction);
        QCOMPARE(moved.area, to.area);
        QCOMPARE(moved.col, to.col);
        QCOMPARE(moved.row, to.row);
    }

    // Every place is reached from the first tray place, and the frames follow the screen: tray
    // places are 2 pixels apart and left of the board, cells touch.
    void placesOnScreen()
    {
        // With 6 columns on the 419-pixel board, a cell is 69 pixels, and six cells take 414. Tray
        // places step 71 (69 plus a 2-pixel gap), board cells step 69. Both tray and board start
        // at y 212 here.
        const BoardGeometry g = geometry(6, 6);
        QCOMPARE(placeRect(g, {Tray, 0, 0}), QRect(g.trayLeft, 212, 69, 69));
        QCOMPARE(placeRect(g, {Tray, 1, 1}), QRect(g.trayLeft + 71, 212 + 71, 69, 69));
        QCOMPARE(placeRect(g, {Board, 2, 1}), QRect(g.boardLeft + 138, 212 + 69, 69, 69));
        QCOMPARE(rowRect(g, 5), QRect(g.boardLeft, 212 + 345, 414, 69));
        // The rightmost place of the tray's first row, column 5, must end before the board's left
        // edge.
        QVERIFY(trayPlaceRect(g, 5, 0).right() < g.boardLeft);
        // A place index round-trips through the hit test: the top-left corner of tray place 14
        // maps back to 14.
        QCOMPARE(trayPlaceAt(g, trayPlaceRect(g, 14).topLeft()), 14);
        // A point on the board is no tray place, so the hit test answers -1.
        QCOMPARE(trayPlaceAt(g, QPoint(g.boardLeft, 212)), -1);
        // The choices lie above the board, right of the 180-pixel model slot, and apart.
        const QRect turn = choiceRect(g, ScanChoice::Turn);
        const QRect sendBack = choiceRect(g, ScanChoice::SendBack);
        // 1024 / 2 + 90 is 602, where a 180-pixel slot centred on the 1024-pixel screen ends. The
        // Turn choice must start at or right of it.
        QVERIFY(turn.left() >= 1024 / 2 + 90);
        QVERIFY(sendBack.bottom() < g.boardTop);
        QVERIFY(turn.bottom() < sendBack.top());
        QVERIFY(turn.top() >= 0);
    }

    // In Pointer mode, arrows give CursorMove with their direction in `at`. Space, Return and
    // keypad Enter select, R and Menu turn, and Escape sends back. Any key a mode does not use
    // comes back as a plain Press. One switch selects on Space or Return, while two switches split
    // Space (step) from Return (select).
    void keys_data()
    {
        QTest::addColumn<AccessMode>("mode");
        QTest::addColumn<int>("key");
        QTest::addColumn<UserInput::Kind>("kind");
        QTest::addColumn<QPoint>("at");
        using Kind = UserInput::Kind;
        const AccessMode pointer = AccessMode::Pointer;
        QTest::newRow("pointer, left") << pointer << int(Qt::Key_Left) << Kind::CursorMove << Left;
        QTest::newRow("pointer, down") << pointer << int(Qt::Key_Down) << Kind::CursorMove << Down;
        QTest::newRow("pointer, space") << pointer << int(Qt::Key_Space) << Kind::CursorSelect << QPoint();
        QTest::newRow("pointer, enter") << pointer << int(Qt::Key_Return) << Kind::CursorSelect << QPoint();
        QTest::newRow("pointer, keypad enter") << pointer << int(Qt::Key_Enter) << Kind::CursorSelect << QPoint();
        QTest::newRow("pointer, R") << pointer << int(Qt::Key_R) << Kind::Turn << QPoint();
        QTest::newRow("pointer, menu") << pointer << int(Qt::Key_Menu) << Kind::Turn << QPoint();
        QTest::newRow("pointer, escape") << pointer << int(Qt::Key_Escape) << Kind::SendBack << QPoint();
        QTest::newRow("pointer, A") << pointer << int(Qt::Key_A) << Kind::Press << QPoint();
        QTest::newRow("one switch, space") << AccessMode::OneSwitch << int(Qt::Key_Space) << Kind::SwitchSelect << QPoint();
        QTest::newRow("one switch, enter") << AccessMode::OneSwitch << int(Qt::Key_Return) << Kind::SwitchSelect << QPoint();
        QTest::newRow("one switch, arrow") << AccessMode::OneSwitch << int(Qt::Key_Right) << Kind::Press << QPoint();
        QTest::newRow("two switches, space") << AccessMode::TwoSwitches << int(Qt::Key_Space) << Kind::SwitchStep << QPoint();
        QTest::newRow("two switches, enter") << AccessMode::TwoSwitches << int(Qt::Key_Return) << Kind::SwitchSelect << QPoint();
        QTest::newRow("two switches, R") << AccessMode::TwoSwitches << int(Qt::Key_R) << Kind::Press << QPoint();
    }

    // Besides the kind, `at` must match: it carries the arrow's direction for a move and is the
    // null QPoint for every other kind.
    void keys()
    {
        QFETCH(AccessMode, mode);
        QFETCH(int, key);
        QFETCH(UserInput::Kind, kind);
        QFETCH(QPoint, at);
        const UserInput input = inputForKey(mode, key);
        QCOMPARE(input.kind, kind);
        QCOMPARE(input.at, at);
    }

    // The mouse buttons act as switches: with one switch, left and right both select. With two,
    // left steps and right selects, and an unused button such as middle falls back to Press.
    void switchButtons()
    {
        using Kind = UserInput::Kind;
        QCOMPARE(inputForSwitchButton(AccessMode::OneSwitch, Qt::LeftButton).kind, Kind::SwitchSelect);
        QCOMPARE(inputForSwitchButton(AccessMode::OneSwitch, Qt::RightButton).kind, Kind::SwitchSelect);
        QCOMPARE(inputForSwitchButton(AccessMode::TwoSwitches, Qt::LeftButton).kind, Kind::SwitchStep);
        QCOMPARE(inputForSwitchButton(AccessMode::TwoSwitches, Qt::RightButton).kind, Kind::SwitchSelect);
        QCOMPARE(inputForSwitchButton(AccessMode::TwoSwitches, Qt::MiddleButton).kind, Kind::Press);
    }

    // ScanBoard is filled by position: columns, rows, offered tray places, offered cells, then two
    // flags, the last being rotation. With the fifth flag false, the items are the listed tray
    // places, then the listed cells, in list order. With it true, they are one Row per board row,
    // then Turn if rotation is set, then SendBack. With empty lists and both flags false there is
    // nothing to highlight.
    void scanItems_data()
    {
        QTest::addColumn<ScanBoard>("board");
        QTest::addColumn<QList<ScanItem>>("items");
        using Kind = ScanItem::Kind;
        ScanBoard empty{2, 3, {0, 4, 5}, {1, 2}, false, true};
        QTest::newRow("hand empty: tray then board")
            << empty
            << QList<ScanItem>{{Kind::TrayPlace, 0}, {Kind::TrayPlace, 4}, {Kind::TrayPlace, 5}, {Kind::Cell, 1}, {Kind::Cell, 2}};
        ScanBoard holding{6, 6, {}, {}, true, true};
        QTest::newRow("holding, rotation") << holding
                                           << rows(6) + QList<ScanItem>{{Kind::TurnChoice, 0}, {Kind::SendBackChoice, 0}};
        holding.rotation = false;
        QTest::newRow("holding, no rotation") << holding << rows(6) + QList<ScanItem>{{Kind::SendBackChoice, 0}};
        ScanBoard nothing{2, 2, {}, {}, false, false};
        QTest::newRow("nothing to take") << nothing << QList<ScanItem>{};
    }

    // After restart, the scanner must list exactly the expected items. Stepping must visit them in
    // that order, one per step. One step past the last wraps back to the first.
    void scanItems()
    {
        QFETCH(ScanBoard, board);
        QFETCH(QList<ScanItem>, items);
        SwitchScanner scanner;
        scanner.restart(board);
        QCOMPARE(scanner.items(), items);
        QList<ScanItem> seen;
        for (qsizetype i = 0; i < items.size(); ++i) {
            QVERIFY(scanner.current());
            seen << *scanner.current();
            // A step with true is a silent step, the kind that counts towards the three rounds.
            // One pass over the list is a single round, too few to stop the scanner.
            scanner.step(true);
        }
        QCOMPARE(seen, items);
        if (!items.isEmpty())
            QCOMPARE(scanner.current(), std::optional(items.first()));
    }

    // A row opens its cells: on a 6 x 6 board any cell is framed within 12 steps.
    void rowThenCell()
    {
        // Holding with rotation off gives rows 0..5 then SendBack. Five steps reach Row 5.
        SwitchScanner scanner;
        scanner.restart({6, 6, {}, {}, true, false});
        for (int i = 0; i < 5; ++i)
            scanner.step(true);
        QCOMPARE(scanner.current(), std::optional(ScanItem{ScanItem::Kind::Row, 5}));
        // Selecting a row returns nothing and opens it: the highlight moves to its first cell, 5 *
        // 6 + 0 = 30.
        QCOMPARE(scanner.select(), std::nullopt);
        QVERIFY(scanner.isInRow());
        QCOMPARE(scanner.current(), std::optional(ScanItem{ScanItem::Kind::Cell, 30}));
        for (int i = 0; i < 5; ++i)
            scanner.step(true);
        QCOMPARE(scanner.current(), std::optional(ScanItem{ScanItem::Kind::Cell, 35}));
        // Selecting a cell returns it. The scanner stays inside the row, so the next step wraps
        // from 35 back to 30 and does not return to the rows.
        QCOMPARE(scanner.select(), std::optional(ScanItem{ScanItem::Kind::Cell, 35}));
        scanner.step(true);
        QCOMPARE(scanner.current(), std::optional(ScanItem{ScanItem::Kind::Cell, 30}));
    }

    // Three silent rounds stop the highlight; the next press starts it again from the first
    // item, at the first level, and does nothing else. A press starts the count again.
    void threeSilentRoundsStop()
    {
        SwitchScanner scanner;
        const ScanBoard board{2, 2, {}, {}, true, true};  // rows 0, 1, tourner, remettre
        scanner.restart(board);
        // Selecting Row 0 opens it on Cell 0. The row has two cells, so a round here is two steps.
        QVERIFY(scanner.select() == std::nullopt);  // into row 0
        // Three steps go Cell 1, 0, 1: one and a half rounds, matching the Cell 1 that select
        // returns just after.
        for (int i = 0; i < 2 * 2 - 1; ++i)
            scanner.step(true);
        // Two rounds of the row and one step: a press starts the count again.
        QVERIFY(!scanner.isStopped());
        QCOMPARE(scanner.select(), std::optional(ScanItem{ScanItem::Kind::Cell, 1}));
        // From the press, five silent steps keep a highlight: Cell 0, 1, 0, 1, 0.
        for (int i = 0; i < 3 * 2 - 1; ++i) {
            scanner.step(true);
            QVERIFY(scanner.current());
        }
        QVERIFY(!scanner.isStopped());
        // The sixth step completes the third silent round since the press, and the scanner stops
        // with no current item.
        scanner.step(true);
        QVERIFY(scanner.isStopped());
        QCOMPARE(scanner.current(), std::nullopt);
        // While stopped, further silent steps change nothing.
        scanner.step(true);
        QVERIFY(scanner.isStopped());

        // A press on a stopped scanner returns nothing. It only restarts at the top level, on Row
        // 0.
        QCOMPARE(scanner.select(), std::nullopt);
        QVERIFY(!scanner.isStopped());
        QVERIFY(!scanner.isInRow());
        QCOMPARE(scanner.current(), std::optional(ScanItem{ScanItem::Kind::Row, 0}));

        // Steps of the second switch are presses: they never stop it.
        for (int i = 0; i < 40; ++i)
            scanner.step(false);
        QVERIFY(!scanner.isStopped());
    }
};

// A main without a GUI application is enough, since these tests only compute places, rectangles
// and inputs.
QTEST_GUILESS_MAIN(TestPlayCursor)
#include "tst_playcursor.moc"
