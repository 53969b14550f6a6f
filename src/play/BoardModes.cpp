#include "play/BoardModes.h"

#include "play/AccessPlay.h"
#include "play/BoardSurface.h"
#include "play/IdleDemo.h"
#include "play/IdleTimer.h"
#include "play/PlayBoard.h"
#include "play/TouchReader.h"

#include <utility>

namespace tivane {

BoardModes::BoardModes(PlayBoard &play, IdleDemo &demo, IdleTimer &idle, QObject *parent)
    : QObject(parent), m_play(play), m_demo(demo), m_idle(idle), m_access(new AccessPlay(play, this))
{
    connect(&m_idle, &IdleTimer::idleLimitReached, this, &BoardModes::idleLimitReached);
}

BoardMode BoardModes::mode() const
{
    if (m_formOpen)
        return BoardMode::Form;
    if (m_demo.isRunning())
        return BoardMode::Demonstration;
    return m_play.isGameActive() ? BoardMode::Game : BoardMode::Welcome;
}

void BoardModes::userActivity(const UserInput &input)
{
    using Kind = UserInput::Kind;
    if (input.kind == Kind::BoardPointer && !m_play.notePointer(input.at.x(), input.at.y()))
        return;
    m_idle.reset();
    switch (input.kind) {
    case Kind::BoardPointer:
        takeBoardBack();
        // A switch child's pointer carries nothing: the switches play.
        if (m_access->usesSwitch())
            break;
        m_play.pointerMoved(input.at.x(), input.at.y());
        m_access->pointerMoved();
        break;
    case Kind::TopBarPointer:
        takeBoardBack();
        break;
    case Kind::Select:
        if (!m_access->usesSwitch())
            m_play.click();
        break;
    case Kind::Turn:
        m_play.turn();
        break;
    case Kind::Press:
        break;
    case Kind::CursorMove:
        if (!takeBoardBack())
            m_access->moveCursor(input.at);
        break;
    case Kind::CursorSelect:
        if (!takeBoardBack())
            m_access->selectAtCursor();
        break;
    case Kind::SendBack:
        if (!takeBoardBack())
            m_access->sendBack();
        break;
    case Kind::SwitchStep:
    case Kind::SwitchSelect:
        takeBoardBack();
        m_access->switchPressed(input.kind == Kind::SwitchSelect);
        break;
    }
}

void BoardModes::takeInputFrom(BoardSurface &surface)
{
    using Kind = UserInput::Kind;
    connect(&surface, &BoardSurface::mouseMoved, this,
            [this](QPoint pos) { userActivity({Kind::BoardPointer, pos}); });
    connect(&surface, &BoardSurface::clicked, this,
            [this] { userActivity({m_access->usesSwitch() ? Kind::Press : Kind::Select, {}}); });
    connect(&surface, &BoardSurface::mousePressed, this, [this](QPoint, Qt::MouseButton button) {
        if (m_access->usesSwitch())
            userActivity(inputForSwitchButton(m_access->settings().mode, button));
        else
            userActivity({button == Qt::RightButton ? Kind::Turn : Kind::Press, {}});
    });
    connect(&surface, &BoardSurface::keyPressed, this, [this](int key, bool autoRepeat) {
        const UserInput input = inputForKey(m_access->settings().mode, key);
        // A key held down moves the cursor on, but selects once: a switch held is one press.
        if (autoRepeat && input.kind != Kind::CursorMove)
            return;
        // Any key, R included, only wakes the board from the demonstration.
        if (mode() == BoardMode::Demonstration) {
            m_idle.reset();
            takeBoardBack();
            return;
        }
        userActivity(input);
        // M held shows the model as the button M does, for a child who plays with the keys.
        if (key == Qt::Key_M && !m_access->usesSwitch())
            m_play.modelPressed();
    });
    connect(&surface, &BoardSurface::keyReleased, this, [this](int key, bool autoRepeat) {
        if (key == Qt::Key_M && !autoRepeat)
            m_play.modelReleased();
    });
    // The first finger is the pointer, a tap a click, a second finger's tap or a long press a
    // turn.
    TouchReader *touch = surface.touch();
    touch->canTurn = [this] { return m_play.canTurn(); };
    connect(touch, &TouchReader::pointerMoved, this,
            [this](QPoint pos) { userActivity({Kind::BoardPointer, pos}); });
    connect(touch, &TouchReader::tapped, this, [this] { userActivity({Kind::Select, {}}); });
    connect(touch, &TouchReader::turnRequested, this, [this] { userActivity({Kind::Turn, {}}); });
}

bool BoardModes::takeBoardBack()
{
    if (mode() != BoardMode::Demonstration)
        return false;
    // A demonstration stopped by the user is not continued: the next one is new.
    m_demo.suspend();
    if (m_play.isGameActive())
        m_play.drawBoard();
    else
        m_play.startWelcome();
    return true;
}

void BoardModes::idleLimitReached()
{
    const BoardMode now = mode();
    if (now == BoardMode::Demonstration || now == BoardMode::Form)
        return;
    // Not over the win message, not over the board's own animation, and not while a switch
    // child watches the highlight step.
    if (m_winShown || m_play.isAnimating() || m_access->isScanning())
        return;
    m_access->stopScan();
    m_demo.start();
    emit demonstrationStarted();
}

void BoardModes::opened(Overlay overlay)
{
    switch (overlay) {
    case Overlay::Chooser:
    case Overlay::CreationForm:
    case Overlay::AboutBox:
    case Overlay::CodeDialog:
        // Nothing is drawn over the game the form may lead to.
        m_play.finishWelcome();
        m_access->stopScan();
        m_formOpen = true;
        m_demoPausedByForm = m_demo.isRunning();
        if (m_demoPausedByForm)
            m_demo.suspend();
        m_idle.stop();
        break;
    case Overlay::Instructions:
        // The demonstration goes on, and may start, behind the instructions.
        m_play.finishWelcome();
        break;
    case Overlay::WinMessage:
        m_winShown = true;
        break;
    case Overlay::TimeOutMessage:
        break;
    }
}

void BoardModes::closed(Overlay overlay)
{
    switch (overlay) {
    case Overlay::Chooser:
        if (closeForm())
            break;
        if (m_play.isGameActive())
            m_access->resumeScan();
        else
            m_play.startWelcome();
        break;
    case Overlay::CreationForm:
    case Overlay::AboutBox:
    case Overlay::CodeDialog:
        if (!closeForm())
            m_access->resumeScan();
        break;
    case Overlay::Instructions:
        break;
    case Overlay::WinMessage:
        m_winShown = false;
        break;
    case Overlay::TimeOutMessage:
        // A demonstration that started behind the message keeps the board.
        if (!m_demo.isRunning())
            m_play.startWelcome();
        break;
    }
}

void BoardModes::puzzleChosen()
{
    m_formOpen = false;
    m_demoPausedByForm = false;
    m_idle.start();
}

bool BoardModes::closeForm()
{
    m_formOpen = false;
    m_idle.start();
    if (!std::exchange(m_demoPausedByForm, false))
        return false;
    m_demo.resume();
    return true;
}

} // namespace tivane
