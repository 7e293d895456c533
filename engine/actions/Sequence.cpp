/*
 * Builds composites whose parts are driven by the composite's own progress: update() turns t back
 * into seconds and gives each part its share through partProgress. Sequence walks along its parts
 * with m_current, while Spawn starts them together and ticks them off in m_finished. A part may
 * stop the composite from inside, so m_target is checked after a part's update before going on.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

std::vector<RefPtr<FiniteTimeAction>> keepParts(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<RefPtr<FiniteTimeAction>> parts;
    parts.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action != nullptr) {
            parts.emplace_back(action);
        }
    }
    return parts;
}

/// Progress of a part of `duration` seconds, `local` seconds after its start.
float partProgress(float local, float duration)
{
    // A part of no length is complete at once, and the division below is avoided.
    if (duration <= 0.0f) {
        return 1.0f;
    }
    return std::clamp(local / duration, 0.0f, 1.0f);
}

} // namespace

// -- Sequence ----------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return make<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    m_actions = keepParts(actions);
    m_starts.reserve(m_actions.size());
    float total = 0.0f;
    for (const auto& action : m_actions) {
        // Each part starts where the ones before it end: lengths of 0.3, 1.5 and 0.2 give starts
        // of 0, 0.3 and 1.8 and a total of 2.
        m_starts.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    m_current = 0;
    // Parts are not started here but when their turn comes, so a part that reads the node's state
    // at its start sees what the earlier parts left.
    m_currentStarted = false;
}

void Sequence::update(float t)
{
    const float now = t * getDuration();
    // One long frame can finish several parts. With parts of 0.3, 1.5 and 0.2, a first update at t
    // = 0.95 is 1.9 s: the first two run to their ends in order and the third gets progress 0.5.
    while (m_current < m_actions.size()) {
        FiniteTimeAction* part = m_actions[m_current].get();
        if (!m_currentStarted) {
            m_currentStarted = true;
            part->startWithTarget(m_target);
        }
        const float local = now - m_starts[m_current];
        // At t = 1 every remaining part ends, whatever rounding the summed start times carry.
        const bool partEnds = t >= 1.0f || local + kTimeTolerance >= part->getDuration();
        if (!partEnds) {
            part->update(partProgress(local, part->getDuration()));
            return;
        }
        // The full value is sent even when the frame jumped past the end, so the part reaches its
        // final state.
        part->update(1.0f);
        if (m_target == nullptr) {
            // The part stopped this sequence (its node was removed with cleanup).
            return;
        }
        part->stop();
        ++m_current;
        m_currentStarted = false;
    }
}

void Sequence::stop()
{
    // Only the part under way needs stopping; later ones have not started. The flag is cleared
    // first, so a stop() arriving from within the part's own stop does not reach it twice.
    if (m_currentStarted && m_current < m_actions.size()) {
        m_currentStarted = false;
        m_actions[m_current]->stop();
    }
    IntervalAction::stop();
}

// -- Spawn -------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return make<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    m_actions = keepParts(actions);
    // Made to size here, so that starting the spawn again and again makes nothing.
    m_finished.assign(m_actions.size(), false);
    float longest = 0.0f;
    for (const auto& action : m_actions) {
        // The longest part sets the length; shorter ones finish earlier, each at its own time.
        longest = std::max(longest, action->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (const auto& action : m_actions) {
        action->startWithTarget(target);
        // Starting a part may already have stopped the spawn, and the remaining parts are then
        // left unstarted.
        if (m_target == nullptr) {
            return;
        }
    }
}

void Spawn::update(float t)
{
    const float now = t * getDuration();
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) {
            continue;
        }
        FiniteTimeAction* part = m_actions[i].get();
        // With parts of 0.5 and 2 s, t = 0.25 is 0.5 s: the first part ends here, and the second
        // gets progress 0.25.
        const bool partEnds = t >= 1.0f || now + kTimeTolerance >= part->getDuration();
        part->update(partEnds ? 1.0f : partProgress(now, part->getDuration()));
        if (m_target == nullptr) {
            return;
        }
        if (partEnds) {
            // Marked before the stop, so neither a later update() nor Spawn::stop() touches this
            // part again in this run.
            m_finished[i] = true;
            part->stop();
        }
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // Parts that ended during update() were stopped there and are passed over.
        if (i < m_finished.size() && !m_finished[i]) {
            m_finished[i] = true;
            m_actions[i]->stop();
        }
    }
    IntervalAction::stop();
}

} // namespace engine
