/*
 * Keeps update entries sorted by priority and timers in the order they were scheduled, and walks
 * both once per call of update. Scheduling first removes the entry it replaces, so a target has at
 * most one update entry and one timer per key. A step walks copies of the lists, while the flags
 * live in the shared entries themselves, so a pause made inside a callback already counts for
 * entries later in the same step.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/base/CancellableList.h"

namespace engine {

struct Scheduler::UpdateEntry
{
    const Ref* target = nullptr;
    int priority = 0;
    bool paused = false;
    // Checked by update on its copied list, where an entry removed during the step still appears.
    bool cancelled = false;
    Callback callback;
};

struct Scheduler::Timer
{
    const Ref* target = nullptr;
    std::string key;
    float interval = 0.0f;
    float delay = 0.0f;
    // Calls still to come after the next one: a repeat of 2 gives three calls, with this field at
    // 2, 1 and 0.
    unsigned int remainingRepeats = 0;
    // Selects the wait that advance measures against: the delay before the first call, the
    // interval after it.
    bool delayPassed = false;
    bool paused = false;
    bool cancelled = false;
    float elapsed = 0.0f;
    Callback callback;

    /// Adds the frame's time; true when the timer is due now.
    bool advance(float dt)
    {
        elapsed += dt;
        const float wait = delayPassed ? interval : delay;
        // Ten steps of 0.01 may sum to slightly less than 0.1; the tolerance lets the timer fire
        // on that step instead of a frame later.
        return elapsed + kTimeTolerance >= wait;
    }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback)
{
    // Must come before the insertion, since it matches by target and would remove the new entry
    // too. A rescheduled target therefore goes behind others of equal priority.
    cancelUpdateEntry(target);
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;
    entry->callback = std::move(callback);
    // Insert after every entry of the same or a lower priority, so ties keep their arrival order.
    const auto position = std::upper_bound(
        m_updates.begin(), m_updates.end(), priority,
        [](int value, const std::shared_ptr<UpdateEntry>& other) { return value < other->priority; });
    m_updates.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    cancelUpdateEntry(target);
}

bool Scheduler::hasUpdate(const Ref* target) const
{
    return std::any_of(m_updates.begin(), m_updates.end(),
                       [target](const auto& entry) { return entry->target == target; });
}

void Scheduler::cancelUpdateEntry(const Ref* target)
{
    cancelAndErase(m_updates, [target](const auto& entry) { return entry->target == target; });
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key)
{
    unschedule(key, target);
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    // Without a delay the first call comes after one interval, not on the next step. With a delay
    // of 2 and an interval of 0.5, calls are due at 2, 2.5, 3 and so on.
    timer->delayPassed = timer->delay <= 0.0f;
    timer->remainingRepeats = repeat;
    timer->paused = paused;
    timer->callback = std::move(callback);
    m_timers.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key)
{
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, const Ref* target)
{
    cancelAndErase(m_timers, [&](const auto& timer) { return timer->target == target && timer->key == key; });
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const auto& timer) {
        return timer->target == target && timer->key == key;
    });
}

void Scheduler::unscheduleAllForTarget(const Ref* target)
{
    cancelUpdateEntry(target);
    cancelAndErase(m_timers, [target](const auto& timer) { return timer->target == target; });
}

void Scheduler::unscheduleAll()
{
    cancelAndErase(m_updates, [](const auto&) { return true; });
    cancelAndErase(m_timers, [](const auto&) { return true; });
}

void Scheduler::pauseTarget(const Ref* target)
{
    setTargetPaused(target, true);
}

void Scheduler::resumeTarget(const Ref* target)
{
    setTargetPaused(target, false);
}

// Touches only entries that exist now; whatever is scheduled later starts with the paused argument
// it is given.
void Scheduler::setTargetPaused(const Ref* target, bool paused)
{
    for (auto& entry : m_updates) {
        if (entry->target == target) {
            entry->paused = paused;
        }
    }
    for (auto& timer : m_timers) {
        if (timer->target == target) {
            timer->paused = paused;
        }
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    // Separates a target with no entries, which counts as not paused, from one whose entries are
    // all paused.
    bool found = false;
    for (const auto& entry : m_updates) {
        if (entry->target == target) {
            if (!entry->paused) {
                return false;
            }
            found = true;
        }
    }
    for (const auto& timer : m_timers) {
        if (timer->target == target) {
            if (!timer->paused) {
                return false;
            }
            found = true;
        }
    }
    return found;
}

void Scheduler::update(float dt)
{
    // Work on copies of the lists: callbacks may add or remove entries, and the shared pointers
    // keep a removed entry's callable alive while it is still running.
    assert(m_steppedUpdates.empty() && m_steppedTimers.empty() && "the scheduler is not stepped from a callback");
    m_steppedUpdates.assign(m_updates.begin(), m_updates.end());
    for (const auto& entry : m_steppedUpdates) {
        if (!entry->cancelled && !entry->paused) {
            entry->callback(dt);
        }
    }
    // Drops the extra references, which frees entries removed during the walk, and keeps the
    // vector's capacity for the next step.
    m_steppedUpdates.clear();

    // Copied after the update callbacks have run, so timers they added or removed are already
    // reflected here.
    m_steppedTimers.assign(m_timers.begin(), m_timers.end());
    for (const auto& timer : m_steppedTimers) {
        // The order matters: advance adds time, so it must not run for a paused timer.
        if (timer->cancelled || timer->paused || !timer->advance(dt)) {
            continue;
        }
        const float sinceLastCall = timer->elapsed;
        // The overshoot is not carried over: with an interval of 0.1 and steps of 0.03, the timer
        // fires at 0.12 with that value as its dt, then waits a full 0.1 again. One long step
        // fires a timer once at most.
        timer->elapsed = 0.0f;
        timer->delayPassed = true;
        const bool lastCall = timer->remainingRepeats == 0;
        if (!lastCall && timer->remainingRepeats != kRepeatForever) {
            --timer->remainingRepeats;
        }
        // The key passed here belongs to the timer itself; it stays valid because m_steppedTimers
        // still holds the timer.
        if (lastCall) {
            // Taken out before the call, so the callback may schedule the same key afresh.
            unschedule(timer->key, timer->target);
        }
        timer->callback(sinceLastCall);
    }
    m_steppedTimers.clear();
}

} // namespace engine
