#pragma once
// Events handed to listeners. They live on the dispatcher's stack for one dispatch.
#include <vector>

#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace engine {

class Node;

class Event
{
public:
    enum class Type
    {
        Touch,
        Key,
    };

    explicit Event(Type type) : m_type(type) {}
    virtual ~Event() = default;

    Type getType() const { return m_type; }
    /// No further listener gets this event.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    /// The node of the listener being called (null for a listener of fixed priority).
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* node) { m_currentTarget = node; }

private:
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

class TouchEvent : public Event
{
public:
    /// The event refers to `touches`, which outlive it (the dispatcher's own list).
    TouchEvent(TouchPhase phase, const std::vector<Touch*>& touches)
        : Event(Type::Touch), m_phase(phase), m_touches(&touches)
    {
    }

    TouchPhase getPhase() const { return m_phase; }
    const std::vector<Touch*>& getTouches() const { return *m_touches; }

private:
    TouchPhase m_phase;
    const std::vector<Touch*>* m_touches;
};

class KeyEvent : public Event
{
public:
    KeyEvent(KeyCode key, bool pressed) : Event(Type::Key), m_key(key), m_pressed(pressed) {}

    KeyCode getKey() const { return m_key; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_key;
    bool m_pressed;
};

} // namespace engine
