/*
 * Keeps the registered listeners and runs each touch or key past those that can hear it. Queued
 * input enters through `deliver`, which sends touches to `injectTouch` and keys to `dispatchKey`;
 * `injectTouch` finds or makes the finger's Touch and passes it to `dispatchTouches`. A dispatch
 * borrows a set of lists, gathers and sorts the listeners into it, and checks each one again just
 * before calling it. That check reads flags on the listener itself, so a removal or pause made in
 * a callback also reaches dispatches already under way.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Node.h"

namespace engine {

/// Lends the buffers of one nesting level for the length of a dispatch.
class EventDispatcher::ScratchLease
{
public:
    explicit ScratchLease(EventDispatcher& dispatcher) : m_dispatcher(dispatcher)
    {
        // The outermost lease takes set 0, one nested inside it set 1, and so on; a set is made
        // only when a new depth is first reached. The sets are held by pointer, so growing
        // `m_scratch` here leaves the references of outer dispatches valid.
        if (dispatcher.m_scratchInUse == dispatcher.m_scratch.size()) {
            dispatcher.m_scratch.push_back(std::make_unique<Scratch>());
        }
        m_scratch = dispatcher.m_scratch[dispatcher.m_scratchInUse++].get();
    }
    ~ScratchLease()
    {
        // Clearing drops the references to listeners and touches but keeps the capacity for the
        // next event. The set is given back only after that, so the next lease finds its lists
        // empty.
        m_scratch->listeners.clear();
        m_scratch->held.clear();
        m_scratch->touches.clear();
        m_scratch->unswallowed.clear();
        --m_dispatcher.m_scratchInUse;
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;

    Scratch& get() const { return *m_scratch; }

private:
    EventDispatcher& m_dispatcher;
    Scratch* m_scratch = nullptr;
};

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::store(EventListener* listener)
{
    listener->m_registered = true;
    // Numbers start at 1 and are not reused, so a listener that is removed and added again goes
    // behind its equals.
    listener->m_registration = ++m_registrations;
    m_listeners.emplace_back(listener);
}

void EventDispatcher::addListener(EventListener* listener, Node* node)
{
    assert(listener != nullptr && node != nullptr && "addListener needs a listener and a node");
    // The null test keeps this assert from dereferencing a null listener. With asserts compiled
    // out, the `if` below turns the same misuse into a call that does nothing.
    assert((listener == nullptr || !listener->m_registered) && "a listener is registered once");
    if (listener == nullptr || node == nullptr || listener->m_registered) {
        return;
    }
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    // A node that is not running yet gets its listener paused, and it stays silent until
    // `resumeListenersForNode` is called for that node.
    listener->m_paused = !node->isRunning();
    store(listener);
}

void EventDispatcher::addListener(EventListener* listener, int fixedPriority)
{
    assert(listener != nullptr && fixedPriority != 0 && "a fixed priority is not 0");
    assert((listener == nullptr || !listener->m_registered) && "a listener is registered once");
    if (listener == nullptr || fixedPriority == 0 || listener->m_registered) {
        return;
    }
    listener->m_node = nullptr;
    listener->m_fixedPriority = fixedPriority;
    listener->m_paused = false;
    store(listener);
}

void EventDispatcher::removeListener(EventListener* listener)
{
    const auto found = std::find_if(m_listeners.begin(), m_listeners.end(),
                                    [listener](const RefPtr<EventListener>& held) { return held.get() == listener; });
    if (found == m_listeners.end()) {
        return;
    }
    // The flag must be cleared before the erase, which may drop the last reference and delete the
    // listener. A dispatch that has already gathered the listener holds its own reference and
    // skips it because of this flag.
    listener->m_registered = false;
    m_listeners.erase(found);
}

void EventDispatcher::removeListenersForNode(const Node* node)
{
    const auto ofNode = [node](const RefPtr<EventListener>& held) { return held->m_node == node; };
    for (auto& listener : m_listeners) {
        if (ofNode(listener)) {
            listener->m_registered = false;
        }
    }
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), ofNode), m_listeners.end());
}

void EventDispatcher::removeAllListeners()
{
    for (auto& listener : m_listeners) {
        listener->m_registered = false;
    }
    m_listeners.clear();
    // Forgets the fingers that are down as well: `injectTouch` ignores their later moves and ends
    // until a new began.
    m_touches.clear();
}

void EventDispatcher::pauseListenersForNode(const Node* node)
{
    setNodePaused(node, true);
}

void EventDispatcher::resumeListenersForNode(const Node* node)
{
    setNodePaused(node, false);
}

void EventDispatcher::setNodePaused(const Node* node, bool paused)
{
    for (auto& listener : m_listeners) {
        if (listener->m_node == node) {
            listener->m_paused = paused;
        }
    }
}

bool EventDispatcher::canHear(const EventListener& listener)
{
    return listener.m_registered && listener.m_enabled && !listener.m_paused;
}

// A strict order for `std::sort`: band first, then priority or drawing order, then registration.
// Priorities 3, -1 and -5 and one scene-graph listener are heard as -5, -1, the scene-graph
// listener, 3. Registration numbers differ between listeners, so no two tie and the unstable sort
// still gives one fixed result.
bool EventDispatcher::hearsBefore(const EventListener& a, const EventListener& b) const
{
    // Fixed priorities below 0, the scene graph, fixed priorities above 0.
    const auto band = [](const EventListener& listener) {
        return listener.m_node != nullptr ? 1 : listener.m_fixedPriority < 0 ? 0 : 2;
    };
    const int bandA = band(a);
    const int bandB = band(b);
    if (bandA != bandB) {
        return bandA < bandB;
    }
    if (bandA != 1) {
        if (a.m_fixedPriority != b.m_fixedPriority) {
            return a.m_fixedPriority < b.m_fixedPriority;
        }
    } else if (a.m_node != b.m_node) {
        // The topmost node first: the higher global z-order, then the later in drawing order.
        const float za = a.m_node->getGlobalZOrder();
        const float zb = b.m_node->getGlobalZOrder();
        if (za != zb) {
            return za > zb;
        }
        // The operands are swapped on purpose: `a` hears first when `b` is drawn before it, which
        // means `a` lies on top.
        return b.m_node->isDrawnBefore(*a.m_node);
    }
    return a.m_registration < b.m_registration;
}

void EventDispatcher::gatherListeners(EventListener::Kind kind, std::vector<RefPtr<EventListener>>& ordered) const
{
    ordered.clear();
    for (const auto& listener : m_listeners) {
        if (listener->m_kind != kind || !canHear(*listener)) {
            continue;
        }
        // A scene-graph listener hears only inside the running scene.
        if (listener->m_node != nullptr && (m_root == nullptr || !listener->m_node->isInSubtreeOf(*m_root))) {
            continue;
        }
        // Copies the reference, so a listener removed by a callback stays alive until the list is
        // cleared, and changes to `m_listeners` do not disturb the loop over `ordered`.
        ordered.push_back(listener);
    }
    std::sort(ordered.begin(), ordered.end(),
              [this](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) { return hearsBefore(*a, *b); });
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches)
{
    if (touches.empty()) {
        return;
    }
    const ScratchLease lease(*this);
    Scratch& scratch = lease.get();
    // Held for the dispatch: a callback may end the finger or remove listeners.
    scratch.held.assign(touches.begin(), touches.end());
    TouchEvent event(phase, touches);
    scratch.unswallowed.assign(touches.begin(), touches.end());
    dispatchOneByOne(phase, touches, event, scratch);
    // Stopping the event in the one-by-one round ends it for the all-at-once listeners too, even
    // when touches are left over.
    if (!scratch.unswallowed.empty() && !event.isStopped()) {
        dispatchAllAtOnce(phase, scratch.unswallowed, event, scratch.listeners);
    }
}

void EventDispatcher::dispatchOneByOne(TouchPhase phase, const std::vector<Touch*>& touches, TouchEvent& event,
                                       Scratch& scratch)
{
    gatherListeners(EventListener::Kind::TouchOneByOne, scratch.listeners);
    std::vector<Touch*>& unswallowed = scratch.unswallowed;
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    // Each touch goes through the whole listener order before the next one starts. A stopped event
    // leaves only the inner loop, so the claims on the remaining touches are still cleared when
    // the phase ends them.
    for (Touch* touch : touches) {
        for (const auto& held : scratch.listeners) {
            if (event.isStopped()) {
                break;
            }
            auto& listener = static_cast<TouchListener&>(*held);
            if (!canHear(listener)) {
                continue;
            }
            event.setCurrentTarget(listener.m_node);
            bool claimed = false;
            if (phase == TouchPhase::Began) {
                // Returning true from `onBegan` claims the touch, and only claimed touches bring
                // the later phases. A listener without `onBegan` therefore never hears a move, end
                // or cancel.
                if (listener.onBegan && listener.onBegan(touch, &event)) {
                    listener.m_claimed.emplace_back(touch);
                    claimed = true;
                }
            } else if (std::any_of(listener.m_claimed.begin(), listener.m_claimed.end(),
                                   [touch](const RefPtr<Touch>& mine) { return mine.get() == touch; })) {
                claimed = true;
                const auto& callback = phase == TouchPhase::Moved ? listener.onMoved
                                       : phase == TouchPhase::Ended ? listener.onEnded
                                                                    : listener.onCancelled;
                if (callback) {
                    callback(touch, &event);
                }
            }
            // A claim without swallowing lets the listeners behind hear the same touch. With
            // touches A and B, a swallowing claim on A leaves only B for the all-at-once round.
            // This applies in every phase, so a claimed finger's moves are withheld as well.
            if (claimed && listener.m_swallow) {
                unswallowed.erase(std::remove(unswallowed.begin(), unswallowed.end(), touch), unswallowed.end());
                break;
            }
        }
        if (ends) {
            // The finger is gone: no listener keeps its claim, heard or not.
            for (const auto& held : m_listeners) {
                if (held->m_kind == EventListener::Kind::TouchOneByOne) {
                    auto& claimedList = static_cast<TouchListener&>(*held).m_claimed;
                    claimedList.erase(std::remove_if(claimedList.begin(), claimedList.end(),
                                                     [touch](const RefPtr<Touch>& claimed) { return claimed.get() == touch; }),
                                      claimedList.end());
                }
            }
        }
    }
}

void EventDispatcher::dispatchAllAtOnce(TouchPhase phase, const std::vector<Touch*>& touches, TouchEvent& event,
                                        std::vector<RefPtr<EventListener>>& listeners)
{
    gatherListeners(EventListener::Kind::TouchAllAtOnce, listeners);
    for (const auto& held : listeners) {
        if (event.isStopped()) {
            break;
        }
        auto& listener = static_cast<TouchesListener&>(*held);
        if (!canHear(listener)) {
            continue;
        }
        const auto& callback = phase == TouchPhase::Began   ? listener.onBegan
                               : phase == TouchPhase::Moved ? listener.onMoved
                               : phase == TouchPhase::Ended ? listener.onEnded
                                                            : listener.onCancelled;
        if (callback) {
            event.setCurrentTarget(listener.m_node);
            // The callback gets the touches left unswallowed, while `event.getTouches()` still
            // returns the full list given to `dispatchTouches`.
            callback(touches, &event);
        }
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    // The lease lasts for the whole loop, so a callback that dispatches another event fills a
    // different set and leaves this listener list alone.
    const ScratchLease lease(*this);
    std::vector<RefPtr<EventListener>>& listeners = lease.get().listeners;
    gatherListeners(EventListener::Kind::Key, listeners);
    KeyEvent event(key, pressed);
    for (const auto& held : listeners) {
        if (event.isStopped()) {
            break;
        }
        auto& listener = static_cast<KeyListener&>(*held);
        if (!canHear(listener)) {
            continue;
        }
        const auto& callback = pressed ? listener.onPressed : listener.onReleased;
        if (callback) {
            event.setCurrentTarget(listener.m_node);
            callback(key, &event);
        }
    }
}


void EventDispatcher::injectTouch(TouchPhase phase, int touchId, const Vec2& location)
{
    RefPtr<Touch> touch;
    if (phase == TouchPhase::Began) {
        touch = make<Touch>(touchId, location);
        if (!touch) {
            return;
        }
        m_touches[touchId] = touch;
    } else {
        const auto found = m_touches.find(touchId);
        if (found == m_touches.end()) {
            return;
        }
        // This reference keeps the Touch alive once its map entry is erased below. The entry goes
        // before the dispatch, so a callback that begins the same finger id again adds a fresh
        // entry that nothing here removes afterwards.
        touch = found->second;
        touch->moveTo(location);
        if (phase != TouchPhase::Moved) {
            m_touches.erase(found);
        }
    }
    // `dispatchTouches` takes a lease of its own, so an injected touch uses two sets. The
    // one-element list has to stay in this outer set, because the event refers to it throughout
    // the dispatch.
    const ScratchLease lease(*this);
    std::vector<Touch*>& touches = lease.get().touches;
    touches.assign(1, touch.get());
    dispatchTouches(phase, touches);
}

void EventDispatcher::deliver(const std::vector<InputEvent>& events)
{
    // Each input is dispatched completely before the next, so a listener added while handling one
    // can already hear the following one.
    for (const InputEvent& input : events) {
        if (input.kind == InputEvent::Kind::Touch) {
            injectTouch(input.phase, input.touchId, input.location);
        } else {
            dispatchKey(input.key, input.pressed);
        }
    }
}

} // namespace engine
