/*
 * Translates engine keys into game roles without keeping state: function keys by arithmetic, the
 * others by a switch in which several keys share a role.
 */
#include "framework/scene/KeyDelegate.h"

namespace ruvo {

KEY_CODE KeyDelegate::getKeyCode(engine::KeyCode key)
{
    using engine::KeyCode;
    // Relies on both enums listing F1 to F12 consecutively: F3 gives 2, and KEY_F1 + 2 is KEY_F3.
    // Other keys fall outside 0 to 11.
    const int function = static_cast<int>(key) - static_cast<int>(KeyCode::F1);
    if (function >= 0 && function < 12) {
        return static_cast<KEY_CODE>(KEY_F1 + function);
    }
    switch (key) {
    case KeyCode::Escape:
    case KeyCode::B:
        return KEY_BACK;
    case KeyCode::Menu:
    case KeyCode::Digit9:
    case KeyCode::M:
        return KEY_MENU;
    case KeyCode::LeftArrow:
    case KeyCode::DpadLeft:
        return KEY_LEFT;
    case KeyCode::RightArrow:
    case KeyCode::DpadRight:
        return KEY_RIGHT;
    case KeyCode::UpArrow:
    case KeyCode::DpadUp:
        return KEY_UP;
    case KeyCode::DownArrow:
    case KeyCode::DpadDown:
        return KEY_DOWN;
    case KeyCode::DpadCenter:
    case KeyCode::Enter:
    case KeyCode::A:
        return KEY_OK;
    default:
        return KEY_NONE;
    }
}

} // namespace ruvo
