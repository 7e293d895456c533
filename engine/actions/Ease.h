#pragma once
// Easing: another action run along a reshaped progress curve.
#include "engine/actions/Action.h"

namespace engine {

/// Overshoots the end a little and settles back ("back out").
class BackOutEase : public IntervalAction
{
public:
    static BackOutEase* create(IntervalAction* action);
    bool init(IntervalAction* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    /// The curve itself: 0 at 0, 1 at 1, about 1.1 at its peak near 0.6.
    static float curve(float t);

private:
    RefPtr<IntervalAction> m_inner;
};

} // namespace engine
