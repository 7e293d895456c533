#pragma once
// Repeats an interval action without end; the time left over when a round ends goes to the next.
#include "engine/actions/Action.h"

namespace engine {

class RepeatForever : public Action
{
public:
    static RepeatForever* create(IntervalAction* action);
    bool init(IntervalAction* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    IntervalAction* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<IntervalAction> m_inner;
};

} // namespace engine
