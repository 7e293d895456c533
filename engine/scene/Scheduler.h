#pragma once
// The scheduler: per-frame updates and interval timers, stepped once per frame by the director.
//
// Two kinds of entries:
//  - update entries: one per target, called every frame with the frame's dt, in ascending
//    priority (ties in the order they were scheduled). Nodes use priority 0; targets that live
//    outside any scene (the platform bridges) pass their own priority.
//  - timers: any number per target, told apart by a key. A timer waits `delay` seconds, then fires
//    every `interval` seconds (0 = every frame), `repeat` more times after the first call
//    (`kRepeatForever` for no end). Its dt is the time elapsed since its previous call (since it
//    was scheduled, for the first call). Timers run after the update entries.
//
// Rules:
//  - Targets are not retained: whoever schedules for a target unschedules before it dies
//    (nodes do so in their cleanup and destructor).
//  - A paused target's entries are skipped and their time stands still.
//  - Entries may be added or removed from inside any callback. An entry removed during a step is
//    not called again in that step; an entry added during a step is first called in the next one.
//
// Usage:
//     scheduler.schedule([this](float dt) { tick(dt); }, this, 0.1f, false, "tick");
//     scheduler.scheduleUpdate(bridge, 10, false, [bridge](float dt) { bridge->update(dt); });
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

/// Time differences below this count as equal, so sums of frame steps reach their targets.
constexpr float kTimeTolerance = 1e-5f;

class Scheduler
{
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int kRepeatForever = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `callback` every frame. A target has at most one update entry: scheduling again
    /// replaces the callback and the priority.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Ref* target);
    bool hasUpdate(const Ref* target) const;

    /// Schedules a timer under `key`; an existing timer of the same target and key is replaced.
    void schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    /// A timer without delay that repeats for ever.
    void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    /// Removes the update entry and every timer of the target.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    /// True when the target has entries and all of them are paused.
    bool isTargetPaused(const Ref* target) const;

    /// Runs one step: the update entries, then the timers.
    void update(float dt);

private:
    struct UpdateEntry;
    struct Timer;

    void cancelUpdateEntry(const Ref* target);
    void setTargetPaused(const Ref* target, bool paused);

    std::vector<std::shared_ptr<UpdateEntry>> m_updates;
    std::vector<std::shared_ptr<Timer>> m_timers;
    /// What a step walks, as the lists were when it began; kept so that a step allocates nothing.
    std::vector<std::shared_ptr<UpdateEntry>> m_steppedUpdates;
    std::vector<std::shared_ptr<Timer>> m_steppedTimers;
};

} // namespace engine
