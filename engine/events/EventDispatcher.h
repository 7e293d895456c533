#pragma once
// The event dispatcher hands touches and keys to the registered listeners.
//
// Order of the listeners for one event: fixed priorities below 0 (ascending), then scene-graph
// listeners from the topmost node in drawing order down (a higher global z-order first), then
// fixed priorities above 0 (ascending). For touches the one-by-one listeners go first; the
// all-at-once listeners then get the touches that nobody swallowed.
//
// Rules:
//  - A scene-graph listener hears events only while its node is in the running scene (the root
//    given by the director) and not paused; nodes pause their listeners on exit and resume
//    them on enter, and remove them when they die.
//  - Listeners may be added or removed from inside a callback: a removed (disabled, paused)
//    listener is not called again; an added one first hears the next event of its kind. The
//    listeners of one event are gathered, in their order, as it starts; for touches the
//    all-at-once ones when their turn comes, so one added by a one-by-one callback hears it.
//  - A callback may dispatch another event, which runs to its end before the first goes on.
//  - The dispatcher holds its listeners; removing one releases it.
//
// Cost: an event costs the listeners that may hear it and the depth of their nodes, whatever
// the size of the scene; it allocates nothing once the first events have sized its buffers.
//
// Tests and the director's input step inject touches by finger id (`injectTouch`): the
// dispatcher keeps one Touch per finger from its began to its end.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/events/InputQueue.h"

namespace engine {

class Node;

class EventDispatcher
{
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers for a node, ordered by the scene graph. A listener is registered once.
    void addListener(EventListener* listener, Node* node);
    /// Registers with a fixed priority, which must not be 0.
    void addListener(EventListener* listener, int fixedPriority);
    void removeListener(EventListener* listener);
    void removeListenersForNode(const Node* node);
    void removeAllListeners();
    void pauseListenersForNode(const Node* node);
    void resumeListenersForNode(const Node* node);
    std::size_t getListenerCount() const { return m_listeners.size(); }

    /// The running scene, whose graph orders the scene-graph listeners; set by the director.
    void setSceneRoot(Node* root) { m_root = root; }
    Node* getSceneRoot() const { return m_root; }

    /// Dispatches at once: one event with these touches, or one key.
    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
    void dispatchKey(KeyCode key, bool pressed);
    /// Dispatches one finger's touch at once, keeping its Touch from began to end. A move or
    /// end of a finger that is not down is ignored; a second began replaces the first.
    void injectTouch(TouchPhase phase, int touchId, const Vec2& location);
    /// Dispatches queued input in order.
    void deliver(const std::vector<InputEvent>& events);

private:
    /// The lists of one dispatch, kept from event to event; one set per nesting level.
    struct Scratch
    {
        std::vector<RefPtr<EventListener>> listeners;
        std::vector<RefPtr<Touch>> held;
        std::vector<Touch*> touches;
        std::vector<Touch*> unswallowed;
    };
    class ScratchLease;

    /// The listeners of `kind` that can hear now, in the order they hear, into `ordered`.
    void gatherListeners(EventListener::Kind kind, std::vector<RefPtr<EventListener>>& ordered) const;
    bool hearsBefore(const EventListener& a, const EventListener& b) const;
    static bool canHear(const EventListener& listener);
    void setNodePaused(const Node* node, bool paused);
    void dispatchOneByOne(TouchPhase phase, const std::vector<Touch*>& touches, TouchEvent& event, Scratch& scratch);
    void dispatchAllAtOnce(TouchPhase phase, const std::vector<Touch*>& touches, TouchEvent& event,
                           std::vector<RefPtr<EventListener>>& listeners);
    void store(EventListener* listener);

    std::vector<RefPtr<EventListener>> m_listeners;
    std::uint64_t m_registrations = 0;
    std::map<int, RefPtr<Touch>> m_touches;
    Node* m_root = nullptr;
    std::vector<std::unique_ptr<Scratch>> m_scratch;
    std::size_t m_scratchInUse = 0;
};

} // namespace engine
