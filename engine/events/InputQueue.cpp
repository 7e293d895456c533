/*
 * Collects touch and key events under a mutex until takeAll hands them over as one batch; each
 * push builds its event before locking, so the lock covers only the append.
 */
#include "engine/events/InputQueue.h"

namespace engine {

void InputQueue::pushTouch(TouchPhase phase, int touchId, const Vec2& location)
{
    InputEvent event;
    event.kind = InputEvent::Kind::Touch;
    event.phase = phase;
    event.touchId = touchId;
    event.location = location;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(event);
}

void InputQueue::pushKey(KeyCode key, bool pressed)
{
    InputEvent event;
    event.kind = InputEvent::Kind::Key;
    event.key = key;
    event.pressed = pressed;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(event);
}

std::vector<InputEvent> InputQueue::takeAll()
{
    std::vector<InputEvent> events;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Swapping with the empty local vector hands over the batch without copying its events; later
    // pushes join the next batch.
    events.swap(m_events);
    return events;
}

void InputQueue::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_events.clear();
}

bool InputQueue::empty() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_events.empty();
}

} // namespace engine
