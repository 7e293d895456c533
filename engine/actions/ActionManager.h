#pragma once
// The action manager steps every running action once per frame (after the scheduler).
//
// Rules:
//  - Targets are not retained between frames; a node forgets its actions when it dies. During a
//    target's step the target is held, so an action may remove its own node.
//  - The manager holds each action it runs. An action that is done after its step is dropped and
//    stopped. Removing an action stops it, unless it has finished already.
//  - Actions may be added or removed from inside any action: a removed action gets no further
//    step; an added one is first stepped in the next frame.
//  - A paused target's actions stand still (a node out of the running scene graph).
//
// Cost: a frame steps the running actions and allocates nothing; a target's book-keeping is
// kept for the next target once its actions are gone.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager
{
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target`; `paused` applies when the target has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    /// Drops the target's actions without stopping them: for a node that is being destroyed.
    void forgetTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    /// Steps every action of every target that is not paused.
    void update(float dt);

private:
    struct TargetActions
    {
        bool paused = false;
        std::vector<RefPtr<Action>> actions;
    };

    using Targets = std::unordered_map<const Node*, TargetActions>;

    TargetActions* find(const Node* target);
    const TargetActions* find(const Node* target) const;
    TargetActions& addTarget(Node* target, bool paused);
    /// Takes the action out of its target's list; false when it was not there.
    bool detach(const Node* target, const Action* action);
    void eraseTarget(const Node* target);

    Targets m_targets;
    /// Targets in the order their first action arrived, so steps run in a stable order.
    std::vector<Node*> m_order;
    /// Entries of targets that left, reused (with their lists) for the next ones.
    std::vector<Targets::node_type> m_spareTargets;
    /// What a frame steps: the targets, then one target's actions, as they were when it began.
    std::vector<Node*> m_steppedTargets;
    std::vector<RefPtr<Action>> m_steppedActions;
    /// Counts the removals, pauses and target erasures, so a step knows when its copy is stale.
    std::uint64_t m_changes = 0;
};

} // namespace engine
