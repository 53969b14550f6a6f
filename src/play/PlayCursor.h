#pragma once
// Where keyboard and switch play point: the tray's places and the board's cells on screen, and
// the moves of the play cursor between them. The tray has the board's columns and rows.

#include "play/BoardGeometry.h"

#include <QPoint>
#include <QRect>

namespace tivane {

struct CursorPlace
{
    enum class Area { Tray, Board };
    Area area = Area::Tray;
    int col = 0;
    int row = 0;

    bool operator==(const CursorPlace &) const = default;
};

// The tray place (col, row), where the deal lays a piece: 2 pixels apart.
QRect trayPlaceRect(const BoardGeometry &g, int col, int row);
QRect trayPlaceRect(const BoardGeometry &g, int place);
QRect cellRect(const BoardGeometry &g, int cell);
// A whole row of cells.
QRect rowRect(const BoardGeometry &g, int row);
QRect placeRect(const BoardGeometry &g, CursorPlace place);
// The tray place whose rectangle starts at this corner, or -1.
int trayPlaceAt(const BoardGeometry &g, QPoint topLeft);

// The cursor moved one place in `direction` ((±1, 0) or (0, ±1)): within the tray or the board
// by columns and rows, stopping at their edges; right from the tray's last column to the
// board's first, left from the board's first column to the tray's last, each to the place
// nearest on screen.
CursorPlace movedCursor(const BoardGeometry &g, CursorPlace from, QPoint direction);

} // namespace tivane

namespace tivane {

// The two choices of switch play with a piece in the hand, drawn above the board's right end,
// beside the model's slot: "tourner" above "remettre".
enum class ScanChoice { Turn, SendBack };
QRect choiceRect(const BoardGeometry &g, ScanChoice choice);

} // namespace tivane
