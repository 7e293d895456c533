#pragma once
// Named notifications between objects that do not know each other.
//
// An observer is a (target, name) pair with a handler that receives the posted object. A post
// calls, in the order they were added, the observers of that name that were there when it began
// and are still there when their turn comes.
//
// Safe inside a post: posting again (nested posts), adding observers (they hear the next post),
// removing observers (also the one being called, also its target's last reference: every target
// of the post is held until the post returns).
//
// Targets are not held between posts: an observer is removed before its target dies (nodes do
// so in their destructor).
//
// Usage:
//     NotificationCenter::instance().addObserver(this, [this](void* object) { onReward(object); }, "Reward");
//     NotificationCenter::instance().postNotification("Reward", &result);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class NotificationCenter
{
public:
    using Handler = std::function<void(void* object)>;

    /// The process-wide centre, made on first use and never freed.
    static NotificationCenter& instance();

    /// A second observer of the same target and name is ignored. With a sender, the observer
    /// hears only posts of that object (and posts without an object).
    void addObserver(Ref* target, Handler handler, const std::string& name, void* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(const Ref* target);
    void postNotification(const std::string& name, void* object = nullptr);
    bool hasObserver(const Ref* target, const std::string& name) const;
    std::size_t getObserverCount() const { return m_observers.size(); }
    /// Removes every observer.
    void clear();

private:
    struct Observer
    {
        Ref* target = nullptr;
        Handler handler;
        std::string name;
        void* sender = nullptr;
        bool cancelled = false;
    };

    NotificationCenter() = default;

    std::vector<std::shared_ptr<Observer>> m_observers;
};

} // namespace engine
