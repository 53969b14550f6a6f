#pragma once
// What the user did, in the board's terms, whatever the device: the mouse, the fingers, the
// keyboard and the switches all speak these. How a child plays (pointer, one or two switches)
// decides which of them a key or a button becomes.

#include <QPoint>
#include <Qt>

#include <optional>

namespace tivane {

enum class AccessMode {
    Pointer,      // the mouse or the fingers; the keyboard moves a cursor
    OneSwitch,    // a highlight steps by itself; a press selects what it frames
    TwoSwitches,  // one switch steps the highlight, the other selects
};

struct AccessSettings
{
    static constexpr int DefaultScanStepMs = 1500;
    AccessMode mode = AccessMode::Pointer;
    int scanStepMs = DefaultScanStepMs;  // one step of the highlight, one switch only

    bool operator==(const AccessSettings &) const = default;
};

struct UserInput
{
    enum class Kind {
        BoardPointer,   // the pointer moved over the board, to `at`
        TopBarPointer,  // the pointer moved over the form, the title or a watched top-bar button
        Select,         // a click or a tap at the last pointer place: takes or puts down a piece
        Turn,           // a right press, a second finger's tap, a long press, R: turns the held piece
        Press,          // any other button or key press: activity, nothing more
        CursorMove,     // an arrow key: the play cursor moves one place in direction `at`
        CursorSelect,   // Space or Enter: a click at the play cursor
        SendBack,       // Escape: the held piece goes back to its tray place
        SwitchStep,     // the switch that moves the highlight one step
        SwitchSelect,   // the switch that selects what the highlight frames
    };
    Kind kind;
    QPoint at;
};

// What a key press is for a child who plays this way. Keys play does not use are activity
// only (Press).
UserInput inputForKey(AccessMode mode, int key);
// What a press of this mouse button is for a child who plays with switches; a pointer
// child's presses are read as before, by the board.
UserInput inputForSwitchButton(AccessMode mode, Qt::MouseButton button);

} // namespace tivane
