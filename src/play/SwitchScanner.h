#pragma once
// Switch play's highlight, as a state machine with no clock: the items it steps over and the
// one it frames. With the hand empty it steps over the pieces that can be taken (the tray's in
// the order of its places, then the board's in the order of its cells); with a piece in the
// hand over the board's rows, then "tourner" (with rotation) and "remettre", and after a row
// is selected over that row's cells. Three rounds without a press stop it.

#include <QList>

#include <optional>

namespace tivane {

struct Game;

struct ScanItem
{
    enum class Kind { TrayPlace, Cell, Row, TurnChoice, SendBackChoice };
    Kind kind;
    int index = 0;  // the tray place, the cell or the row

    bool operator==(const ScanItem &) const = default;
};

// What the highlight may step over on a board.
struct ScanBoard
{
    int cols = 1;
    int rows = 1;
    QList<int> takeableTrayPlaces;  // in the order of the places
    QList<int> takeableCells;       // in the order of the cells
    bool holding = false;
    bool rotation = false;

    bool operator==(const ScanBoard &) const = default;
};

// The pieces lying still in a tray place or a cell, and the hand, of a game.
ScanBoard scanBoardOf(const Game &game);

class SwitchScanner
{
public:
    static constexpr int SilentRoundsToStop = 3;

    // The highlight starts again on the first item of this board.
    void restart(const ScanBoard &board);
    // The items of the current level, in order.
    QList<ScanItem> items() const;
    // The item framed; none when stopped or when there is nothing to frame.
    std::optional<ScanItem> current() const;
    bool isStopped() const { return m_stopped; }
    bool isInRow() const { return m_row >= 0; }

    // The highlight moves one item on. A silent step (one switch, by itself) counts the rounds
    // and stops the highlight at the end of the third one without a press.
    void step(bool silent);
    // The select switch: a row opens its cells and nothing more is done (none is returned); a
    // stopped highlight starts again from the first item (none); any other item is returned for
    // the caller to act on, and the count of silent rounds starts again.
    std::optional<ScanItem> select();

private:
    ScanBoard m_board;
    int m_row = -1;  // the row whose cells are stepped over, -1 at the first level
    int m_index = 0;
    int m_silentSteps = 0;  // steps since the last press
    bool m_stopped = false;
};

} // namespace tivane
