#pragma once
// Shake actions: jitter a node around the position it had when the shake started, and put it
// back there when the shake stops (at its end or when stopped early).
//
// Both draw from a random generator of their own, never from the game's, so shaking leaves the
// game's random sequence alone.
//
// Usage:
//     scene->runAction(ruvo::ShakeM::create(0.2f, 10.0f));   // 0.2 s, up to 10 units each way
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace ruvo {

/// A diagonal rattle: the node alternates between (-mx, +my) and (+mx, -my) around its start,
/// with new magnitudes from 1 % to 100 % of the strengths every second update. Repeated, it
/// keeps the start position of its first start.
class Shake : public engine::IntervalAction
{
public:
    static Shake* create(float duration, float strengthX, float strengthY);
    static Shake* create(float duration, float strength);
    bool init(float duration, float strengthX, float strengthY);

    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    engine::Vec2 m_startPosition;
    float m_fStrengthX = 0.0f;
    float m_fStrengthY = 0.0f;
    bool m_bStarted = false;
    bool m_bPhaseX = false;
    bool m_bPhaseY = false;
    float m_fLastX = 0.0f;
    float m_fLastY = 0.0f;
};

/// Every update puts the node anywhere within the strengths of its start, independently of the
/// previous update. Extra nodes follow the target to the same positions. Once it has run to its
/// end, starting it again does nothing.
class ShakeM : public engine::IntervalAction
{
public:
    static ShakeM* createWithStrength(float duration, float strengthX, float strengthY);
    static ShakeM* create(float duration, float strength);
    bool init(float duration, float strengthX, float strengthY);

    /// Held until the action is destroyed.
    void addTargetNode(engine::Node* node);

    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    void placeAll(const engine::Vec2& position);

    engine::Vec2 m_startPosition;
    float m_fStrengthX = 0.0f;
    float m_fStrengthY = 0.0f;
    std::vector<engine::RefPtr<engine::Node>> m_vecTargetNodes;
    bool m_bRanToEnd = false;
};

} // namespace ruvo
