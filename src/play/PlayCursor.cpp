/*
 * Maps tray places, board cells, rows and cursor places to screen rectangles through the board
 * geometry, and moves the play cursor one place at a time. placeRect picks trayPlaceRect or
 * cellRect by area. movedCursor and nearestRow both use it to compare screen heights when the
 * cursor crosses between tray and board. The tray is a grid of gridCols by gridRows places set 2
 * pixels apart, and trayPlaceAt finds a place back from its corner by searching. choiceRect places
 * the two switch-play choices above the board.
 */
#include "play/PlayCursor.h"

#include <algorithm>
#include <cstdlib>

namespace tivane {

namespace {

// The row of `area`'s first or last column whose place lies nearest on screen to `centreY`.
int nearestRow(const BoardGeometry &g, CursorPlace::Area area, int centreY)
{
    // bestDistance starts at -1, so the first row is always taken. On a tie the lower row stays,
    // because only a strictly smaller distance replaces it. Column 0 stands for the whole row.
    int best = 0;
    int bestDistance = -1;
    for (int row = 0; row < g.gridRows; ++row) {
        const QRect r = placeRect(g, {area, 0, row});
        const int distance = std::abs(r.center().y() - centreY);
        if (bestDistance < 0 || distance < bestDistance) {
            best = row;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

QRect trayPlaceRect(const BoardGeometry &g, int col, int row)
{
    // Each step is one cell plus 2 pixels: with 40-pixel cells, place (1, 2) starts at trayLeft +
    // 42, trayTop + 84.
    return {g.trayLeft + col * (g.cellWidth() + 2), g.trayTop + row * (g.cellHeight() + 2), g.cellWidth(),
            g.cellHeight()};
}

QRect trayPlaceRect(const BoardGeometry &g, int place)
{
    // Places are numbered row by row: with 3 columns, place 7 is column 1, row 2.
    return trayPlaceRect(g, place % g.gridCols, place / g.gridCols);
}

QRect cellRect(const BoardGeometry &g, int cell)
{
    return {g.cellTopLeft(cell), QSize(g.cellWidth(), g.cellHeight())};
}

QRect rowRect(const BoardGeometry &g, int row)
{
    return {g.cellTopLeft(0, row), QSize(g.cellWidth() * g.gridCols, g.cellHeight())};
}

QRect placeRect(const BoardGeometry &g, CursorPlace place)
{
    if (place.area == CursorPlace::Area::Tray)
        return trayPlaceRect(g, place.col, place.row);
    return cellRect(g, place.row * g.gridCols + place.col);
}

// This is a linear search with an exact corner match, so a piece off its place by even one pixel
// gives -1.
int trayPlaceAt(const BoardGeometry &g, QPoint topLeft)
{
    for (int place = 0; place < g.cellCount(); ++place)
        if (trayPlaceRect(g, place).topLeft() == topLeft)
            return place;
    return -1;
}

CursorPlace movedCursor(const BoardGeometry &g, CursorPlace from, QPoint direction)
{
    using Area = CursorPlace::Area;
    CursorPlace to = from;
    // The row is clamped, so an up or down move on an edge row leaves the row unchanged.
    to.row = std::clamp(from.row + direction.y(), 0, g.gridRows - 1);
    const int col = from.col + direction.x();
    const int centreY = placeRect(g, from).center().y();
    // Crossing between the areas goes by height on screen rather than by row index, so the cursor
    // lands on the row nearest the one it left.
    if (col >= g.gridCols && from.area == Area::Tray)
        return {Area::Board, 0, nearestRow(g, Area::Board, centreY)};
    if (col < 0 && from.area == Area::Board)
        return {Area::Tray, g.gridCols - 1, nearestRow(g, Area::Tray, centreY)};
    // Any other overrun is clamped: going right from the board's last column, or left from the
    // tray's first, stays in place.
    to.col = std::clamp(col, 0, g.gridCols - 1);
    return to;
}

} // namespace tivane

namespace tivane {

namespace {
constexpr int ChoiceWidth = 180;
constexpr int ChoiceHeight = 56;
constexpr int ChoiceGap = 12;
// Right of the 180-pixel model slot, which is centred 10 pixels left of the board.
constexpr int ModelSlotRightOfBoard = 80;
}

QRect choiceRect(const BoardGeometry &g, ScanChoice choice)
{
    // The choice is right-aligned with the board unless that would reach into the model slot.
    // Example: with boardSize 600, max(boardLeft + 420, boardLeft + 92) gives boardLeft + 420.
    const int left = std::max(g.boardLeft + g.boardSize - ChoiceWidth, g.boardLeft + ModelSlotRightOfBoard + ChoiceGap);
    // The lower choice sits two gaps above the board. Turn sits one height and one gap higher
    // still.
    int top = g.boardTop - 2 * ChoiceGap - ChoiceHeight;
    if (choice == ScanChoice::Turn)
        top -= ChoiceHeight + ChoiceGap;
    return {left, top, ChoiceWidth, ChoiceHeight};
}

} // namespace tivane
