#pragma once
// Composite actions: a sequence runs its parts one after another, a spawn runs them together.
// Both take any number of parts; null parts (a factory that failed) are skipped.
//
// A part may stop the composite from inside (a call action that removes its own node): the
// composite then goes no further in that step.
//
// Usage:
//     node->runAction(Sequence::create({FadeIn::create(0.3f), Delay::create(1.5f), FadeOut::create(0.2f)}));
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Sequence : public IntervalAction
{
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    /// Start time of each part, seconds from the start of the sequence.
    std::vector<float> m_starts;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

class Spawn : public IntervalAction
{
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_finished;
};

} // namespace engine
