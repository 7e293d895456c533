#pragma once
// Maps the engine's keys to the game's key roles.
#include "engine/events/KeyCode.h"
#include "framework/scene/KeyCode.h"

namespace ruvo {

class KeyDelegate
{
public:
    /// The role of an engine key; KEY_NONE for a key without one. Besides the phone's keys a
    /// desktop keyboard works: A is ok, B is back, M and 9 are menu.
    static KEY_CODE getKeyCode(engine::KeyCode key);
};

} // namespace ruvo
