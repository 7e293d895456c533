#pragma once
// Actions: changes of a node spread over time, run by the action manager once per frame.
//
// The life of an action on a node: `startWithTarget(node)` once, then `step(dt)` every frame
// until `isDone()`, then `stop()`. An interval action turns its elapsed time into a progress
// `t` in [0, 1] and calls `update(t)`; the first step after the start counts no time, so an
// action of d seconds ends d seconds after the frame that started it.
//
// Custom interval actions derive from IntervalAction, call `initWithDuration` from their own
// init, and override `startWithTarget` (call the base first), `update(t)` and `stop` (call the
// base last).
//
// An action is used on one target at a time; composite actions (sequence, spawn, repeat)
// restart their parts as needed.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref
{
public:
    static constexpr int kInvalidTag = -1;

    /// Binds the action to its target and resets its progress.
    virtual void startWithTarget(Node* target);
    /// Ends the action early or at its end; the target is forgotten.
    virtual void stop();
    /// Advances by one frame of `dt` seconds.
    virtual void step(float dt) = 0;
    /// Applies progress `t` in [0, 1].
    virtual void update(float t);
    virtual bool isDone() const = 0;

    Node* getTarget() const { return m_target; }
    /// The node the action was run on, kept after stop.
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;

private:
    int m_tag = kInvalidTag;
};

/// An action with a known length in seconds (0 for instant actions).
class FiniteTimeAction : public Action
{
public:
    float getDuration() const { return m_duration; }

protected:
    void setDuration(float duration) { m_duration = duration; }

private:
    float m_duration = 0.0f;
};

/// An action spread over its duration.
class IntervalAction : public FiniteTimeAction
{
public:
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return m_elapsed; }

private:
    float m_elapsed = 0.0f;
    bool m_firstTick = true;
};

/// An action that happens at once, on its first step.
class InstantAction : public FiniteTimeAction
{
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    /// Does the action's work; `t` is always 1.
    void update(float t) override;

protected:
    /// The action's work, run once per start.
    virtual void execute() = 0;

private:
    bool m_done = false;
};

} // namespace engine
