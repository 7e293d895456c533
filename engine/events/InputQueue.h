#pragma once
// Input waiting for the next frame. The window (or a test) pushes touches at design coordinates
// and keys as engine key codes; the director's input step hands them to the event dispatcher in
// the order they came. Pushing is safe from any thread.
#include <mutex>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace engine {

struct InputEvent
{
    enum class Kind
    {
        Touch,
        Key,
    };

    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    int touchId = 0;
    Vec2 location;
    KeyCode key = KeyCode::Unknown;
    bool pressed = false;
};

class InputQueue
{
public:
    void pushTouch(TouchPhase phase, int touchId, const Vec2& location);
    void pushKey(KeyCode key, bool pressed);
    /// Everything pushed so far, oldest first; the queue is left empty.
    std::vector<InputEvent> takeAll();
    void clear();
    bool empty() const;

private:
    mutable std::mutex m_mutex;
    std::vector<InputEvent> m_events;
};

} // namespace engine
