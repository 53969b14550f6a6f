/*
 * Paints board frames into an image with QPainter and keeps no state of its own. drawBoardFrame
 * lays down a green ground, the model slot, then either the faded picture or the silver grid, and
 * then every piece in play. drawEmptyBoard stops after the grid. drawWelcomeFrame draws one step
 * of the welcome animation from its index. drawBoardMarks paints the keyboard and switch marks
 * over a frame that is already drawn.
 */
#include "play/BoardRenderer.h"

#include "core/Fonts.h"
#include "core/WinColor.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace tivane {

namespace {
// Chooses the model slot's picture: the model itself while it is shown, a question mark when it
// may be shown but is not, and otherwise the no-model sign.
void drawModelSlot(QPainter &painter, const Game &game, QPoint slot)
{
    int item = PictureItem::NoModel;
    if (game.modelShown)
        item = PictureItem::Model;
    else if (game.modelAllowed)
        item = PictureItem::QuestionMark;
    game.pictures.draw(painter, item, slot.x(), slot.y());
}
}

void drawBoardMarks(QPainter &painter, const BoardMarks &marks)
{
    // Each choice is a black rectangle whose inside, 2 pixels in from every edge, is filled white,
    // which leaves a 2-pixel black border; its text is centred over the whole rectangle.
    for (const BoardMarks::Choice &choice : marks.choices) {
        painter.fillRect(choice.rect, winColor(WinColors::Black));
        painter.fillRect(choice.rect.adjusted(2, 2, -2, -2), winColor(WinColors::White));
        painter.setPen(winColor(WinColors::Navy));
        painter.setFont(formFont(28, true));
        painter.drawText(choice.rect, Qt::AlignCenter, choice.text);
    }
    const QColor colour = QColor::fromRgb(CursorFrameColour);
    constexpr int w = CursorFrameWidth;
    // Four strips: the top and bottom ones span the full width, and the sides fit between them so
    // no pixel is filled twice. For a 40 by 30 rectangle at (0,0) with w = 4, rows 0–3 and 26–29
    // are filled, then columns 0–3 and 36–39 over rows 4–25.
    for (const QRect &r : marks.frames) {
        painter.fillRect(r.left(), r.top(), r.width(), w, colour);
        painter.fillRect(r.left(), r.bottom() - w + 1, r.width(), w, colour);
        painter.fillRect(r.left(), r.top() + w, w, r.height() - 2 * w, colour);
        painter.fillRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w, colour);
    }
}

void drawPiece(QPainter &painter, const Game &game, const Piece &piece)
{
    game.pictures.draw(painter, piece.imageIndex, piece.x, piece.y);
}

void drawBoardGrid(QPainter &painter, const BoardGeometry &g)
{
    const QColor silver = winColor(WinColors::Silver);
    // Lines are placed at 0 through gridCols inclusive, so n columns take n+1 one-pixel lines,
    // each boardSize long.
    for (int c = 0; c <= g.gridCols; ++c)
        painter.fillRect(c * g.cellWidth() + g.boardLeft, g.boardTop, 1, g.boardSize, silver);
    for (int r = 0; r <= g.gridRows; ++r)
        painter.fillRect(g.boardLeft, r * g.cellHeight() + g.boardTop, g.boardSize, 1, silver);
}

void drawBoardFrame(QImage &target, const Game &game, QPoint modelSlot)
{
    target.fill(winRgb(WinColors::Green));
    QPainter painter(&target);
    drawModelSlot(painter, game, modelSlot);
    // Underneath mode puts the faded picture at the board's corner in place of the grid.
    if (game.modelMode == ModelMode::Underneath)
        game.pictures.draw(painter, PictureItem::FadedPicture, game.geometry.boardLeft, game.geometry.boardTop);
    else
        drawBoardGrid(painter, game.geometry);
    // Pieces are drawn in list order, so a later piece covers an earlier one where they overlap.
    for (const Piece &piece : game.inPlay())
        drawPiece(painter, game, piece);
}

void drawEmptyBoard(QImage &target, const Game &game, QPoint modelSlot)
{
    target.fill(winRgb(WinColors::Green));
    QPainter painter(&target);
    drawModelSlot(painter, game, modelSlot);
    drawBoardGrid(painter, game.geometry);
}

void drawWelcomeFrame(QImage &target, const PictureList &pictures, int i)
{
    target.fill(winRgb(WinColors::Green));
    const int cx = target.width() / 2;
    const int cy = target.height() / 2;
    QPainter painter(&target);
    QPen pen(winColor(WinColors::White), 5);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Corners (cx - 163 + i, cy - 163 + i) and (cx + 163 - i, cy + 163 - i), the latter excluded.
    const int half = 163 - i;
    painter.drawRect(QRect(QPoint(cx - half, cy - half), QPoint(cx + half - 1, cy + half - 1)));

    // The logo grows with i: at i = 0 it is 0 by 0 with a turn of 0; at i = 10 it is 75 by 13 with
    // a turn argument of 80.
    const int width = static_cast<int>(std::trunc(7.5 * i));
    const int height = static_cast<int>(std::trunc(1.34 * i));
    pictures.drawScaledTurned(painter, PictureItem::Logo, cx, cy, width, height, 8 * i);
}

} // namespace tivane
