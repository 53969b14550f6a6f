#pragma once
// Who has the board: the welcome, a game, the demonstration, or a form over them. Every input
// of the main screen, whatever its device, comes in through userActivity(): it counts as
// activity for the idle count, takes the board back from the demonstration, and reaches play.
// The windows over the board say here when they open and close, and the idle count when it
// runs out; the rules of what each of them does to the board are written here.

#include "play/UserInput.h"

#include <QObject>
#include <QPoint>

namespace tivane {

class AccessPlay;
class BoardSurface;
class IdleDemo;
class IdleTimer;
class PlayBoard;

enum class BoardMode {
    Welcome,        // no game in play
    Game,           // a game in play
    Demonstration,  // the demonstration runs over the welcome or a game
    Form,           // the chooser, the creation form, the about box or the code dialog is open
};

// The windows over the board whose opening and closing change what it does.
enum class Overlay { Chooser, CreationForm, AboutBox, Instructions, WinMessage, TimeOutMessage, CodeDialog };

class BoardModes : public QObject
{
    Q_OBJECT
public:
    BoardModes(PlayBoard &play, IdleDemo &demo, IdleTimer &idle, QObject *parent = nullptr);

    BoardMode mode() const;
    bool isWinShown() const { return m_winShown; }

    // Keyboard and switch play, set for the child of each game.
    AccessPlay &access() { return *m_access; }

    // The single entry of input. A move of the pointer takes the board back from the
    // demonstration (the game is drawn again, or the welcome starts over); a mouse press only
    // counts as activity. A key or a switch takes the board back and does nothing more. A move
    // by zero pixels is no activity at all.
    void userActivity(const UserInput &input);
    // The surface's mouse, fingers and keys become user input; a switch child's mouse buttons
    // are switches.
    void takeInputFrom(BoardSurface &surface);

    void opened(Overlay overlay);
    // For the chooser: closed without a choice.
    void closed(Overlay overlay);
    // The chooser closed on a puzzle: its game takes the board and the demonstration stays
    // paused.
    void puzzleChosen();

signals:
    // Nobody touched the board for the idle time: the demonstration took it.
    void demonstrationStarted();

private:
    void idleLimitReached();
    // True when the demonstration had the board.
    bool takeBoardBack();
    // True when the demonstration the form paused goes on again.
    bool closeForm();

    PlayBoard &m_play;
    IdleDemo &m_demo;
    IdleTimer &m_idle;
    AccessPlay *m_access;
    bool m_formOpen = false;
    bool m_demoPausedByForm = false;
    bool m_winShown = false;
};

} // namespace tivane
