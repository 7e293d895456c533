#pragma once
// The game's own key roles: what every screen tests in its key handlers. The engine's keys
// reach the game only through KeyDelegate::getKeyCode.

namespace ruvo {

enum KEY_CODE : int
{
    KEY_UP = 0,
    KEY_DOWN = 1,
    KEY_LEFT = 2,
    KEY_RIGHT = 3,
    KEY_MENU = 4,
    KEY_OK = 5,
    /// The phone's back key: a release of it leaves or closes the screen.
    KEY_BACK = 6,
    /// Any key without a role.
    KEY_NONE = 7,
    KEY_F1 = 8,
    KEY_F2 = 9,
    KEY_F3 = 10,
    KEY_F4 = 11,
    KEY_F5 = 12,
    KEY_F6 = 13,
    KEY_F7 = 14,
    KEY_F8 = 15,
    KEY_F9 = 16,
    KEY_F10 = 17,
    KEY_F11 = 18,
    KEY_F12 = 19,
};

} // namespace ruvo
