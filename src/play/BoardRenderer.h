#pragma once
// Draws board frames into an image: the game, the empty board of the deal, the welcome frames.

#include "play/Game.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

namespace tivane {

// What keyboard and switch play draw over a board frame: the choices beside the board, then the
// frames of the cursor or the highlight. A pointer child's frames have none.
struct BoardMarks
{
    struct Choice
    {
        QRect rect;
        QString text;
        bool operator==(const Choice &) const = default;
    };
    QList<Choice> choices;
    QList<QRect> frames;

    bool isEmpty() const { return choices.isEmpty() && frames.isEmpty(); }
    bool operator==(const BoardMarks &) const = default;
};

constexpr QRgb CursorFrameColour = qRgb(255, 200, 0);
constexpr int CursorFrameWidth = 4;

// Each frame is drawn on the outermost 4 pixels inside its rectangle.
void drawBoardMarks(QPainter &painter, const BoardMarks &marks);

void drawPiece(QPainter &painter, const Game &game, const Piece &piece);

// The silver grid, each line from its start point up to, not including, its end point.
void drawBoardGrid(QPainter &painter, const BoardGeometry &geometry);

// A whole board frame: green ground, the model slot, the grid or the faded picture, the pieces.
void drawBoardFrame(QImage &target, const Game &game, QPoint modelSlot);

// The board before the deal: ground, model slot and grid, whatever the model mode.
void drawEmptyBoard(QImage &target, const Game &game, QPoint modelSlot);

constexpr int WelcomeFrameCount = 64;

// Frame i of the welcome animation: a white square frame that shrinks while the logo
// (picture 38 of the list) grows and turns at the centre.
void drawWelcomeFrame(QImage &target, const PictureList &pictures, int i);

} // namespace tivane
