#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/scene/Node.h"

namespace engine {

namespace {

/// Position of every node of the graph in drawing order (children below 0, node, the rest).
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& order)
{
    const auto& children = node->getChildren();
    std::size_t index = 0;
    for (; index < children.size() && children[index]->getLocalZOrder() < 0; ++index) {
        numberInDrawingOrder(children[index], order);
    }
    order.emplace(node, order.size());
    for (; index < children.size(); ++index) {
        numberInDrawingOrder(children[index], order);
    }
}

} // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::store(EventListener* listener)
{
    listener->m_registered = true;
    m_listeners.emplace_back(listener);
}

void EventDispatcher::addListener(EventListener* listener, Node* node)
{
    assert(listener != nullptr && node != nullptr && "addListener needs a listener and a node");
    assert((listener == nullptr || !listener->m_registered) && "a listener is registered once");
    if (listener == nullptr || node == nullptr || listener->m_registered) {
        return;
    }
    listener->m_node = node;
    listener->m_fixedPriority = 0;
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

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Kind kind) const
{
    std::unordered_map<const Node*, std::size_t> drawingOrder;
    if (m_root != nullptr) {
        numberInDrawingOrder(m_root, drawingOrder);
    }
    std::vector<RefPtr<EventListener>> before;
    std::vector<RefPtr<EventListener>> graph;
    std::vector<RefPtr<EventListener>> after;
    for (const auto& listener : m_listeners) {
        if (listener->m_kind != kind || !canHear(*listener)) {
            continue;
        }
        if (listener->m_node == nullptr) {
            (listener->m_fixedPriority < 0 ? before : after).push_back(listener);
        } else if (drawingOrder.count(listener->m_node) != 0) {
            graph.push_back(listener);
        }
    }
    const auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->m_fixedPriority < b->m_fixedPriority;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    std::stable_sort(graph.begin(), graph.end(), [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        const float za = a->m_node->getGlobalZOrder();
        const float zb = b->m_node->getGlobalZOrder();
        if (za != zb) {
            return za > zb;
        }
        return drawingOrder.at(a->m_node) > drawingOrder.at(b->m_node);
    });
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches)
{
    if (touches.empty()) {
        return;
    }
    // Held for the dispatch: a callback may end the finger or remove listeners.
    const std::vector<RefPtr<Touch>> keep(touches.begin(), touches.end());
    TouchEvent event(phase, touches);
    std::vector<Touch*> unswallowed = touches;
    dispatchOneByOne(phase, touches, event, unswallowed);
    if (!unswallowed.empty() && !event.isStopped()) {
        dispatchAllAtOnce(phase, unswallowed, event);
    }
}

void EventDispatcher::dispatchOneByOne(TouchPhase phase, const std::vector<Touch*>& touches, TouchEvent& event,
                                       std::vector<Touch*>& unswallowed)
{
    const auto listeners = orderedListeners(EventListener::Kind::TouchOneByOne);
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    for (Touch* touch : touches) {
        for (const auto& held : listeners) {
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

void EventDispatcher::dispatchAllAtOnce(TouchPhase phase, const std::vector<Touch*>& touches, TouchEvent& event)
{
    for (const auto& held : orderedListeners(EventListener::Kind::TouchAllAtOnce)) {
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
            callback(touches, &event);
        }
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    KeyEvent event(key, pressed);
    for (const auto& held : orderedListeners(EventListener::Kind::Key)) {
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
        touch = found->second;
        touch->moveTo(location);
        if (phase != TouchPhase::Moved) {
            m_touches.erase(found);
        }
    }
    dispatchTouches(phase, {touch.get()});
}

void EventDispatcher::deliver(const std::vector<InputEvent>& events)
{
    for (const InputEvent& input : events) {
        if (input.kind == InputEvent::Kind::Touch) {
            injectTouch(input.phase, input.touchId, input.location);
        } else {
            dispatchKey(input.key, input.pressed);
        }
    }
}

} // namespace engine
