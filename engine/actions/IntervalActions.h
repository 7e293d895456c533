#pragma once
// Interval actions on one property of the target: wait, move, scale and fade.
// "To" actions read the starting value from the target when they start; "by" actions add to it.
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

/// Does nothing for its duration; the pause between parts of a sequence.
class Delay : public IntervalAction
{
public:
    static Delay* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

class MoveTo : public IntervalAction
{
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    /// Where the next run goes, for a move kept and run again toward another point.
    void setEnd(const Vec2& position) { m_end = position; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_start;
    Vec2 m_delta;
    Vec2 m_end;
};

class MoveBy : public IntervalAction
{
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    /// The move of the next run, for a move kept and run again by another distance.
    void setDelta(const Vec2& delta) { m_delta = delta; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_start;
    Vec2 m_delta;
};

class ScaleTo : public IntervalAction
{
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    /// The scale the next run ends at, for a scale kept and run again toward another size.
    void setEnd(float scale) { m_endX = m_endY = scale; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_startX = 1.0f;
    float m_startY = 1.0f;
    float m_endX = 1.0f;
    float m_endY = 1.0f;
};

class FadeTo : public IntervalAction
{
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t m_start = 255;
    std::uint8_t m_end = 255;
};

/// Fades from the current opacity to 255.
class FadeIn : public FadeTo
{
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
};

/// Fades from the current opacity to 0.
class FadeOut : public FadeTo
{
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
};

} // namespace engine
