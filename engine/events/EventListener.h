#pragma once
// Listeners: callbacks for touches and keys, registered with the event dispatcher.
//
// A listener registered for a node (scene-graph priority) hears events while that node is in the
// running scene graph; the topmost node in drawing order hears them first. A listener with a
// fixed priority hears them whatever the scene graph holds. Set the callbacks before
// registering; unset ones are skipped.
//
// Usage:
//     auto* listener = TouchesListener::create();
//     listener->onBegan = [this](const std::vector<Touch*>& touches, Event* event) { ... };
//     director.getEventDispatcher().addListener(listener, this);
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace engine {

class EventDispatcher;
class Node;

class EventListener : public Ref
{
public:
    enum class Kind
    {
        TouchOneByOne,
        TouchAllAtOnce,
        Key,
    };

    Kind getKind() const { return m_kind; }
    /// A disabled listener hears nothing but stays registered.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    /// The node of a scene-graph listener; null for a fixed-priority one.
    Node* getNode() const { return m_node; }
    int getFixedPriority() const { return m_fixedPriority; }
    bool isRegistered() const { return m_registered; }
    /// Paused while its node is out of the running scene graph.
    bool isPaused() const { return m_paused; }

protected:
    explicit EventListener(Kind kind) : m_kind(kind) {}

private:
    friend class EventDispatcher;

    Kind m_kind;
    bool m_enabled = true;
    bool m_registered = false;
    bool m_paused = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    /// Rises with every registration: equals in priority hear in the order they registered.
    std::uint64_t m_registration = 0;
};

/// One touch at a time. A listener claims a touch by answering true to its began callback; only
/// the claiming listeners hear that touch move and end. A swallowing listener keeps a claimed
/// touch from every listener after it.
class TouchListener : public EventListener
{
public:
    static TouchListener* create();
    TouchListener() : EventListener(Kind::TouchOneByOne) {}
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onBegan;
    std::function<void(Touch*, Event*)> onMoved;
    std::function<void(Touch*, Event*)> onEnded;
    std::function<void(Touch*, Event*)> onCancelled;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

private:
    friend class EventDispatcher;

    bool m_swallow = false;
    std::vector<RefPtr<Touch>> m_claimed;
};

/// Every touch of an event in one list, after the one-by-one listeners had their turn.
class TouchesListener : public EventListener
{
public:
    static TouchesListener* create();
    TouchesListener() : EventListener(Kind::TouchAllAtOnce) {}
    bool init() { return true; }

    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;
    Callback onBegan;
    Callback onMoved;
    Callback onEnded;
    Callback onCancelled;
};

class KeyListener : public EventListener
{
public:
    static KeyListener* create();
    KeyListener() : EventListener(Kind::Key) {}
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onPressed;
    std::function<void(KeyCode, Event*)> onReleased;
};

} // namespace engine
