#include "engine/events/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance()
{
    // Never freed: nodes that die during the process's own exit still remove their observers.
    static NotificationCenter* centre = new NotificationCenter();
    return *centre;
}

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name, void* sender)
{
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
    const auto matches = [&](const std::shared_ptr<Observer>& observer) {
        return observer->target == target && observer->name == name;
    };
    for (auto& observer : m_observers) {
        if (matches(observer)) {
            observer->removed = true;
        }
    }
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(), matches), m_observers.end());
}

void NotificationCenter::removeAllObservers(const Ref* target)
{
    const auto ofTarget = [target](const std::shared_ptr<Observer>& observer) { return observer->target == target; };
    for (auto& observer : m_observers) {
        if (ofTarget(observer)) {
            observer->removed = true;
        }
    }
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(), ofTarget), m_observers.end());
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const
{
    return std::any_of(m_observers.begin(), m_observers.end(), [&](const std::shared_ptr<Observer>& observer) {
        return observer->target == target && observer->name == name;
    });
}

void NotificationCenter::postNotification(const std::string& name, void* object)
{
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
        if (!observer->removed && observer->handler) {
            observer->handler(object);
        }
    }
}

void NotificationCenter::clear()
{
    for (auto& observer : m_observers) {
        observer->removed = true;
    }
    m_observers.clear();
}

} // namespace engine
