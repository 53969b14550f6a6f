/*
 * Turns key codes and mouse buttons into UserInput kinds according to the access mode. With
 * switches, keys become a step, a select or plain activity. Only in pointer mode do the arrows,
 * Space, Enter, R, Menu and Escape drive the play cursor.
 */
#include "play/UserInput.h"

namespace tivane {

UserInput inputForKey(AccessMode mode, int key)
{
    using Kind = UserInput::Kind;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    switch (mode) {
    case AccessMode::OneSwitch:
        // With one switch the highlight steps by itself, so Space and Enter both select.
        if (key == Qt::Key_Space || enter)
            return {Kind::SwitchSelect, {}};
        return {Kind::Press, {}};
    case AccessMode::TwoSwitches:
        if (key == Qt::Key_Space)
            return {Kind::SwitchStep, {}};
        if (enter)
            return {Kind::SwitchSelect, {}};
        return {Kind::Press, {}};
    case AccessMode::Pointer:
        break;
    }
    switch (key) {
    case Qt::Key_Left:
        return {Kind::CursorMove, {-1, 0}};
    case Qt::Key_Right:
        return {Kind::CursorMove, {1, 0}};
    case Qt::Key_Up:
        return {Kind::CursorMove, {0, -1}};
    case Qt::Key_Down:
        return {Kind::CursorMove, {0, 1}};
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {Kind::CursorSelect, {}};
    case Qt::Key_R:
    case Qt::Key_Menu:
        return {Kind::Turn, {}};
    case Qt::Key_Escape:
        return {Kind::SendBack, {}};
    default:
        return {Kind::Press, {}};
    }
}

UserInput inputForSwitchButton(AccessMode mode, Qt::MouseButton button)
{
    using Kind = UserInput::Kind;
    // Outside two-switch mode, any button selects.
    if (mode != AccessMode::TwoSwitches)
        return {Kind::SwitchSelect, {}};
    if (button == Qt::LeftButton)
        return {Kind::SwitchStep, {}};
    // With two switches, the left button steps, the right button selects, and any other button is
    // activity only.
    return {button == Qt::RightButton ? Kind::SwitchSelect : Kind::Press, {}};
}

} // namespace tivane
