/*
 * Builds the scanner's view of a game and runs the highlight over it. scanBoardOf reduces a Game
 * to a ScanBoard, which restart stores. items rebuilds the current level's list from that board
 * and m_row every time it is asked, and current, step and select index into that list through
 * m_index. The stored board changes only through restart, so a caller that acts on a returned item
 * must restart with a fresh board for the items to follow the game.
 */
#include "play/SwitchScanner.h"

#include "play/Game.h"
#include "play/PlayCursor.h"

namespace tivane {

ScanBoard scanBoardOf(const Game &game)
{
    ScanBoard board;
    const BoardGeometry &g = game.geometry;
    board.cols = g.gridCols;
    board.rows = g.gridRows;
    board.holding = game.heldPiece >= 0;
    board.rotation = game.rotationEnabled;
    QList<bool> inTray(g.cellCount(), false);
    QList<bool> inCell(g.cellCount(), false);
    for (int i = 0; i < game.pieceCount; ++i) {
        const Piece &piece = game.pieces[i];
        // The held piece and pieces still in flight cannot be taken, so they mark nothing.
        if (i == game.heldPiece || piece.moving)
            continue;
        if (piece.cell >= 0 && piece.cell < g.cellCount()) {
            inCell[piece.cell] = true;
        } else if (piece.place() == piece.trayPlace()) {
            const int place = trayPlaceAt(g, piece.place());
            if (place >= 0)
                inTray[place] = true;
        }
    }
    // Flags are set first and read out by k, so both lists come out ascending and without
    // duplicates, whatever the order of the pieces.
    for (int k = 0; k < g.cellCount(); ++k) {
        if (inTray[k])
            board.takeableTrayPlaces << k;
        if (inCell[k])
            board.takeableCells << k;
    }
    return board;
}

void SwitchScanner::restart(const ScanBoard &board)
{
    m_board = board;
    m_row = -1;
    m_index = 0;
    m_silentSteps = 0;
    m_stopped = false;
}

QList<ScanItem> SwitchScanner::items() const
{
    using Kind = ScanItem::Kind;
    QList<ScanItem> items;
    if (m_row >= 0) {
        for (int col = 0; col < m_board.cols; ++col)
            items << ScanItem{Kind::Cell, m_row * m_board.cols + col};
        return items;
    }
    if (!m_board.holding) {
        for (const int place : m_board.takeableTrayPlaces)
            items << ScanItem{Kind::TrayPlace, place};
        for (const int cell : m_board.takeableCells)
            items << ScanItem{Kind::Cell, cell};
        return items;
    }
    for (int row = 0; row < m_board.rows; ++row)
        items << ScanItem{Kind::Row, row};
    if (m_board.rotation)
        items << ScanItem{Kind::TurnChoice, 0};
    items << ScanItem{Kind::SendBackChoice, 0};
    return items;
}

std::optional<ScanItem> SwitchScanner::current() const
{
    const QList<ScanItem> all = items();
    if (m_stopped || m_index >= all.size())
        return std::nullopt;
    return all[m_index];
}

void SwitchScanner::step(bool silent)
{
    const qsizetype count = items().size();
    if (m_stopped || count == 0)
        return;
    // Rounds are counted from the last press: each item is framed three times after it.
    if (!silent)
        m_silentSteps = 0;
    else if (++m_silentSteps >= SilentRoundsToStop * count) {
        m_stopped = true;
        return;
    }
    // The index wraps to the first item. If the list has shrunk below m_index, current gives none
    // until a step wraps it.
    if (++m_index >= count)
        m_index = 0;
}

std::optional<ScanItem> SwitchScanner::select()
{
    if (m_stopped) {
        // A press on a stopped highlight only wakes it, on the first top-level item, so a waking
        // press never acts.
        restart(m_board);
        return std::nullopt;
    }
    const std::optional<ScanItem> item = current();
    m_silentSteps = 0;
    // Choosing a row goes down one level: items now lists that row's cells, starting from index 0.
    if (item && item->kind == ScanItem::Kind::Row) {
        m_row = item->index;
        m_index = 0;
        return std::nullopt;
    }
    return item;
}

} // namespace tivane
