#pragma once
// The engine's key codes. Windows and tests report keys in these; the framework maps them to
// the game's own key roles.
#include <cstdint>

namespace engine {

enum class KeyCode : std::uint16_t
{
    Unknown = 0,
    /// The phone's back key arrives as escape.
    Escape,
    Back = Escape,
    Menu,
    Enter,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    DpadLeft,
    DpadRight,
    DpadUp,
    DpadDown,
    DpadCenter,
    MediaPlayPause,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

/// F1 + n for n in 0..11; Unknown outside that range.
constexpr KeyCode functionKey(int n)
{
    return n >= 0 && n < 12 ? static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n) : KeyCode::Unknown;
}

/// The key of a digit 0..9; Unknown outside that range.
constexpr KeyCode digitKey(int digit)
{
    return digit >= 0 && digit <= 9 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + digit)
                                    : KeyCode::Unknown;
}

/// The key of a letter 'A'..'Z' (either case); Unknown for any other character.
constexpr KeyCode letterKey(char letter)
{
    if (letter >= 'a' && letter <= 'z') {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    return letter >= 'A' && letter <= 'Z' ? static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (letter - 'A'))
                                          : KeyCode::Unknown;
}

} // namespace engine
