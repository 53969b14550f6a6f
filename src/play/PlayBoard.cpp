/*
 * Holds the Game on the board and runs both its animations and the pointer play on it. The
 * welcome, deal and glide animations are steps run by one StepPacer, and m_animation names the one
 * running. animationEnded clears it, emits dealFinished after a deal, and runs the actions queued
 * by whenStill. A click takes the piece under the pointer into the hand. A second click puts it
 * into a cell, swapping with any occupant, or sends it back to the tray when outside the grid.
 * Once every piece is placed, the wrong ones glide back; if none is wrong, the game stops and
 * puzzleCompleted is emitted.
 */
#include "play/PlayBoard.h"

#include "core/BuiltinResources.h"
#include "play/BoardRenderer.h"
#include "play/BoardSurface.h"
#include "play/GameLoader.h"
#include "play/Pieces.h"

#include <QPainter>

#include <utility>

namespace tivane {

PlayBoard::PlayBoard(BoardSurface *surface, const ScreenLayout &layout, QObject *parent)
    : QObject(parent), m_surface(surface), m_layout(layout), m_pacer(new StepPacer(this))
{
    m_pacer->setObjectName(QStringLiteral("Timer1"));
    // The pacer asks the surface for its refresh interval through this lambda instead of holding a
    // fixed value.
    m_pacer->setFrameInterval([this] { return m_surface->frameIntervalUs(); });
}

void PlayBoard::loadBuiltinPictures()
{
    // std::exchange sets the flag and returns its old value, so the built-in pictures are set only
    // on the first call.
    if (std::exchange(m_builtinPicturesLoaded, true))
        return;
    m_game.pictures.setItem(PictureItem::QuestionMark, BuiltinResources::picture(BuiltinResources::QuestionMark));
    m_game.pictures.setItem(PictureItem::Logo, BuiltinResources::picture(BuiltinResources::Logo), BuiltinResources::LogoKey);
    m_game.pictures.setItem(PictureItem::NoModel, BuiltinResources::picture(BuiltinResources::NoModelSign),
                            BuiltinResources::NoModelSignKey);
}

void PlayBoard::loadGame(const PuzzleStore &store, int n, RandomSource &random)
{
    loadBuiltinPictures();
    // Loaded into a local first: if loading throws, the current game and its animation are left as
    // they were.
    Game loaded = tivane::loadGame(store, n, m_layout.screenWidth, m_layout.boardSize, m_game.pictures, random);
    // The old game's animation, if any, goes with it.
    m_pacer->stop();
    m_animation = BoardAnimation::None;
    // Queued glides and whenStill actions refer to the old game's pieces, so they are dropped
    // without running.
    m_glideQueue.clear();
    m_whenStill.clear();
    m_marks = {};
    m_game = std::move(loaded);
    emit titleChanged(m_game.puzzleName);
    m_gameActive = true;
    emit gameLoaded();
}

void PlayBoard::endGame()
{
    m_gameActive = false;
    // The pieces stay as they lie; a cursor or a highlight over them goes.
    if (!std::exchange(m_marks, {}).isEmpty() && !isAnimating())
        drawBoard();
    setPointer(Qt::ArrowCursor);
}

void PlayBoard::whenStill(std::function<void()> action)
{
    // While an animation runs, the action waits for animationEnded; otherwise it runs at once.
    if (isAnimating())
        m_whenStill << std::move(action);
    else
        action();
}

void PlayBoard::drawBoard()
{
    loadBuiltinPictures();
    drawBoardFrame(m_surface->backBuffer(), m_game, modelSlot());
    // Marks are painted after the frame, so the choices and cursor frames lie over the pieces.
    if (!m_marks.isEmpty()) {
        QPainter painter(&m_surface->backBuffer());
        drawBoardMarks(painter, m_marks);
    }
    m_surface->present();
}

// --- Animations -------------------------------------------------------------------------------

void PlayBoard::run(BoardAnimation kind, StepPacer::Step step)
{
    m_animation = kind;
    m_pacer->start(std::move(step));
}

void PlayBoard::animationEnded()
{
    const BoardAnimation ended = std::exchange(m_animation, BoardAnimation::None);
    if (ended == BoardAnimation::Deal)
        emit dealFinished();
    // The queue is taken out before the loop, so actions added while it runs do not join this
    // pass.
    for (const auto &action : std::exchange(m_whenStill, {}))
        action();
}

void PlayBoard::startWelcome()
{
    loadBuiltinPictures();
    emit titleChanged(QString());
    m_welcomeFrame = 0;
    run(BoardAnimation::Welcome, [this] { return welcomeStep(); });
}

int PlayBoard::welcomeStep()
{
    drawWelcomeFrame(m_surface->backBuffer(), m_game.pictures, m_welcomeFrame);
    m_surface->present();
    // Frames 0 to 63 are drawn; the animation ends after the 64th.
    if (++m_welcomeFrame < WelcomeFrameCount)
        return StepPacer::NextFrame;
    animationEnded();
    return StepPacer::Done;
}

void PlayBoard::finishWelcome()
{
    if (m_animation != BoardAnimation::Welcome)
        return;
    m_pacer->stop();
    // Jumps to the last frame: the pacer stops, and drawing frame 63 ends the animation in the
    // usual way.
    m_welcomeFrame = WelcomeFrameCount - 1;
    welcomeStep();
}

void PlayBoard::startDeal()
{
    drawEmptyBoard(m_surface->backBuffer(), m_game, modelSlot());
    m_surface->present();
    m_dealIndex = 0;
    // With no pieces there is nothing to deal, so dealFinished comes at once without the deal
    // animation being set.
    if (m_game.pieceCount <= 0) {
        emit dealFinished();
        return;
    }
    m_animation = BoardAnimation::Deal;
    m_pacer->startAfter([this] { return dealStep(); }, DealStepMs);
}

int PlayBoard::dealStep()
{
    {
        QPainter painter(&m_surface->backBuffer());
        // Only the new piece is painted over the buffer, which still holds the empty board and the
        // pieces dealt before it.
        drawPiece(painter, m_game, m_game.pieces[m_dealIndex]);
    }
    emit soundRequested(Sound::PickUp);
    m_surface->present();
    if (++m_dealIndex < m_game.pieceCount)
        return DealStepMs;
    animationEnded();
    return StepPacer::Done;
}

void PlayBoard::glideToTray(QList<int> indices)
{
    m_glideQueue = std::move(indices);
    m_glide.clear();
    run(BoardAnimation::Glide, [this] { return glideStep(); });
}

int PlayBoard::glideStep()
{
    // Pieces glide one at a time: the first queued index moves until it arrives, then it is
    // removed and the next one starts on a later frame.
    Piece &piece = m_game.pieces[m_glideQueue.constFirst()];
    if (!m_glide.isActive())
        m_glide.start(piece, piece.trayPlace());
    const bool arrived = m_glide.advance(piece);
    drawBoard();
    if (!arrived)
        return StepPacer::NextFrame;
    m_glideQueue.removeFirst();
    if (!m_glideQueue.isEmpty())
        return StepPacer::NextFrame;
    if (m_gameActive)
        drawBoard();
    animationEnded();
    return StepPacer::Done;
}

// --- Input ------------------------------------------------------------------------------------

// While the deal or a glide runs the board takes no click and no button press: they would act
// on pieces still on their way. Pointer moves are still followed and count as activity.
bool PlayBoard::takesClicks() const
{
    return m_animation != BoardAnimation::Deal && m_animation != BoardAnimation::Glide;
}

void PlayBoard::setPointer(Qt::CursorShape shape) { m_surface->setCursor(shape); }

bool PlayBoard::notePointer(int x, int y)
{
    // Reports whether the pointer really moved; the same position as last time changes nothing.
    if (x == m_lastMouseX && y == m_lastMouseY)
        return false;
    m_lastMouseX = x;
    m_lastMouseY = y;
    return true;
}

void PlayBoard::pointerMoved(int x, int y)
{
    if (!m_gameActive)
        return;
    if (m_game.heldPiece >= 0) {
        Piece &held = m_game.pieces[m_game.heldPiece];
        held.x = x - m_grabDX;
        held.y = y - m_grabDY;
        drawBoard();
        return;
    }
    m_game.hoverPiece = pieceUnder(x, y);
    setPointer(m_game.hoverPiece >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

int PlayBoard::pieceUnder(int x, int y) const
{
    // From the top of the drawing order down, so the piece seen on top is found.
    for (int i = topIndex(); i >= 0; --i) {
        if (pieceHit(m_game.pieces[i], x, y))
            return i;
    }
    return -1;
}

void PlayBoard::clickAt(QPoint at)
{
    if (!m_gameActive || !takesClicks())
        return;
    // With a piece in hand nothing is looked up: -1 is passed, and takeOrPutDown puts the held
    // piece down.
    takeOrPutDown(at, m_game.heldPiece < 0 ? pieceUnder(at.x(), at.y()) : -1);
}

void PlayBoard::carryTo(QPoint at)
{
    if (!m_gameActive || m_game.heldPiece < 0)
        return;
    Piece &held = m_game.pieces[m_game.heldPiece];
    held.x = at.x() - m_grabDX;
    held.y = at.y() - m_grabDY;
}

void PlayBoard::click()
{
    if (!m_gameActive || !takesClicks())
        return;
    takeOrPutDown({m_lastMouseX, m_lastMouseY}, m_game.hoverPiece);
}

void PlayBoard::takeOrPutDown(QPoint at, int pieceThere)
{
    if (m_game.heldPiece < 0) {
        if (pieceThere >= 0) {
            emit soundRequested(Sound::PickUp);
            takeIntoHand(pieceThere, at);
        }
        return;
    }
    putDown(at);
    // The put-down may have started a glide or completed the puzzle; this draw is skipped in
    // either case.
    if (m_gameActive && !isAnimating())
        drawBoard();
}

void PlayBoard::takeIntoHand(int index, QPoint at)
{
    // The piece that was on top takes the taken piece's place in the drawing order.
    const int top = topIndex();
    // If topIndex() is 9, taking piece 3 swaps pieces 3 and 9; the held piece is then index 9,
    // drawn last and over all others.
    if (index < top)
        std::swap(m_game.pieces[index], m_game.pieces[top]);
    m_game.heldPiece = top;
    Piece &held = m_game.pieces[top];
    held.cell = -1;
    // The offset from the pointer to the piece's corner keeps the piece where it was grabbed as
    // the pointer moves.
    m_grabDX = at.x() - held.x;
    m_grabDY = at.y() - held.y;
    m_game.hoverPiece = -1;
    setPointer(Qt::BlankCursor);
}

void PlayBoard::putDown(QPoint at)
{
    emit soundRequested(Sound::PutDown);
    // Every put-down counts as a move, including one that sends the piece back to the tray.
    ++m_game.moveCount;
    int dropCol = 0;
    int dropRow = 0;
    const int c = m_game.geometry.cellAt(at.x(), at.y(), dropCol, dropRow);
    if (c == -1) {
        // The pointer stays hidden until it moves again.
        const int held = m_game.heldPiece;
        m_game.hoverPiece = -1;
        m_game.heldPiece = -1;
        glideToTray({held});
        return;
    }
    const int occupant = pieceInCell(m_game.inPlay(), c);
    Piece &held = m_game.pieces[m_game.heldPiece];
    const QPoint corner = m_game.geometry.cellTopLeft(dropCol, dropRow);
    held.cell = c;
    held.x = corner.x();
    held.y = corner.y();
    if (occupant == -1) {
        m_game.heldPiece = -1;
        setPointer(Qt::ArrowCursor);
        // Only a put-down into an empty cell can complete the puzzle; a swap leaves another piece
        // in the hand.
        completionTest();
        return;
    }
    // The two change places: the occupant goes into the hand.
    takeIntoHand(occupant, at);
}

void PlayBoard::completionTest()
{
    if (!allPlaced(m_game.inPlay()))
        return;
    QList<int> wrong;
    for (int i = 0; i < m_game.pieceCount; ++i) {
        const Piece &piece = m_game.pieces[i];
        // A piece is right only in the cell of its own number and with no turns.
        if (piece.turns != 0 || piece.cell != piece.number)
            wrong << i;
    }
    if (!wrong.isEmpty()) {
        // One after the other, in drawing order; the game goes on meanwhile.
        glideToTray(wrong);
        return;
    }
    m_marks = {};
    drawBoard();
    // The final board is drawn without marks before the game stops taking input and completion is
    // signalled.
    m_gameActive = false;
    emit puzzleCompleted();
}

bool PlayBoard::canTurn() const
{
    return m_gameActive && takesClicks() && m_game.heldPiece >= 0 && m_game.rotationEnabled;
}

void PlayBoard::turn()
{
    if (!canTurn())
        return;
    turnPiece(m_game.pieces[m_game.heldPiece], m_game.pictures, m_game.pieceCount);
    emit soundRequested(Sound::Turn);
    drawBoard();
}

void PlayBoard::modelPressed()
{
    // During the deal a board frame would show every piece at once.
    if (!m_gameActive || m_game.modelShown || !m_game.modelAllowed || m_animation == BoardAnimation::Deal)
        return;
    m_game.modelShown = true;
    drawBoard();
}

void PlayBoard::modelReleased()
{
    if (!m_gameActive)
        return;
    m_game.modelShown = false;
    // The flag clears even during the deal, but the board is not redrawn then.
    if (m_animation != BoardAnimation::Deal)
        drawBoard();
}

} // namespace tivane
