#pragma once
// Instant actions: one change on their first step. Mostly parts of sequences.
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class Show : public InstantAction
{
public:
    static Show* create();
    bool init() { return true; }

protected:
    void execute() override;
};

class Hide : public InstantAction
{
public:
    static Hide* create();
    bool init() { return true; }

protected:
    void execute() override;
};

/// Puts the target at a position.
class Place : public InstantAction
{
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    /// Where the next run puts the target, for a placement kept and run again.
    void setPosition(const Vec2& position) { m_position = position; }

protected:
    void execute() override;

private:
    Vec2 m_position;
};

/// Calls a function. The function may remove the target (even with cleanup, which stops the
/// sequence that holds this action); the rest of that sequence then does not run.
class Call : public InstantAction
{
public:
    static Call* create(std::function<void()> function);
    bool init(std::function<void()> function);

protected:
    void execute() override;

private:
    std::function<void()> m_function;
};

/// Removes the target from its parent, with cleanup by default.
class RemoveSelf : public InstantAction
{
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);

protected:
    void execute() override;

private:
    bool m_cleanup = true;
};

} // namespace engine
