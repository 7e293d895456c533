#pragma once
// Runs an action on another node, as a part of a sequence or spawn on this one.
#include "engine/actions/Action.h"

namespace engine {

class TargetedAction : public IntervalAction
{
public:
    /// The other node is held for as long as the action lives.
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool init(Node* target, FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Node* getForcedTarget() const { return m_forcedTarget.get(); }

private:
    RefPtr<Node> m_forcedTarget;
    RefPtr<FiniteTimeAction> m_inner;
};

} // namespace engine
