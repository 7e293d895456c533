/*
 * Keeps the observers as shared records in one ordered list and posts from a snapshot of it.
 * Removals go through cancelAndErase, and a running post looks at each record's cancelled flag
 * just before the call, so a removal made by one handler still reaches the observers waiting
 * behind it. No lock guards the list, so its callers have to share one thread.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

#include "engine/base/CancellableList.h"

namespace engine {

NotificationCenter& NotificationCenter::instance()
{
    // Never freed: nodes that die during the process's own exit still remove their observers.
    static NotificationCenter* centre = new NotificationCenter();
    return *centre;
}

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name, void* sender)
{
    // The sender is not part of the key: a target already observing this name for one sender
    // cannot add the same name for another.
    if (hasObserver(target, name)) {
        return;
    }
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->handler = std::move(handler);
    observer->name = name;
    observer->sender = sender;
    m_observers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name)
{
    cancelAndErase(m_observers, [&](const auto& observer) { return observer->target == target && observer->name == name; });
}

void NotificationCenter::removeAllObservers(const Ref* target)
{
    cancelAndErase(m_observers, [target](const auto& observer) { return observer->target == target; });
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const
{
    return std::any_of(m_observers.begin(), m_observers.end(), [&](const std::shared_ptr<Observer>& observer) {
        return observer->target == target && observer->name == name;
    });
}

void NotificationCenter::postNotification(const std::string& name, void* object)
{
    // Handlers may add or remove observers, which would invalidate iterators into m_observers. The
    // shared pointers also keep a record, and the handler running inside it, alive after its
    // removal.
    std::vector<std::shared_ptr<Observer>> called;
    std::vector<RefPtr<Ref>> heldTargets;
    for (const auto& observer : m_observers) {
        if (observer->name == name &&
            (observer->sender == nullptr || object == nullptr || observer->sender == object)) {
            called.push_back(observer);
            heldTargets.emplace_back(observer->target);
        }
    }
    for (const auto& observer : called) {
        if (!observer->cancelled && observer->handler) {
            observer->handler(object);
        }
    }
}

void NotificationCenter::clear()
{
    cancelAndErase(m_observers, [](const auto&) { return true; });
}

} // namespace engine
