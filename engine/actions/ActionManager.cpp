/*
 * Keeps the running actions in a map keyed by target, while m_order fixes the order in which
 * update() visits the targets. addAction files and starts an action; update() steps copies of both
 * lists, so an action may change the manager while it runs, and then drops what has finished.
 * Removals and pauseTarget raise m_changes, which tells a running update() to look again before
 * the next action. Entries taken out by eraseTarget wait in m_spareTargets until addTarget fills
 * them again.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::TargetActions* ActionManager::find(const Node* target)
{
    const auto found = m_targets.find(target);
    // The pointer goes into the map itself. Adding other targets leaves it valid, but erasing this
    // one does not, so look it up again after running code that may remove actions.
    return found == m_targets.end() ? nullptr : &found->second;
}

const ActionManager::TargetActions* ActionManager::find(const Node* target) const
{
    const auto found = m_targets.find(target);
    return found == m_targets.end() ? nullptr : &found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    assert(action != nullptr && target != nullptr && "addAction needs an action and a target");
    if (action == nullptr || target == nullptr) {
        return;
    }
    TargetActions* entry = find(target);
    if (entry == nullptr) {
        entry = &addTarget(target, paused);
    }
    const bool alreadyThere = std::any_of(entry->actions.begin(), entry->actions.end(),
                                          [action](const RefPtr<Action>& held) { return held.get() == action; });
    assert(!alreadyThere && "an action runs on one target at a time");
    if (alreadyThere) {
        return;
    }
    // The list holds its reference before the action starts. m_changes stays as it is, because a
    // new action is simply absent from the copy that a running update() works through.
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

ActionManager::TargetActions& ActionManager::addTarget(Node* target, bool paused)
{
    m_order.push_back(target);
    if (m_spareTargets.empty()) {
        TargetActions& entry = m_targets[target];
        entry.paused = paused;
        return entry;
    }
    Targets::node_type spare = std::move(m_spareTargets.back());
    m_spareTargets.pop_back();
    // A node taken out of the map may get a new key, so the entry and its emptied list are reused
    // without an allocation. The insert takes place because addAction calls this only after find()
    // came back null.
    spare.key() = target;
    spare.mapped().paused = paused;
    return m_targets.insert(std::move(spare)).position->second;
}

bool ActionManager::detach(const Node* target, const Action* action)
{
    TargetActions* entry = find(target);
    if (entry == nullptr) {
        return false;
    }
    auto& actions = entry->actions;
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [action](const RefPtr<Action>& held) { return held.get() == action; });
    if (found == actions.end()) {
        return false;
    }
    actions.erase(found);
    ++m_changes;
    return true;
}

void ActionManager::eraseTarget(const Node* target)
{
    // Raised even for an unknown target; the cost is one needless look-up in a running step.
    ++m_changes;
    Targets::node_type entry = m_targets.extract(target);
    if (!entry.empty()) {
        // The actions go now; the list keeps its room for the next target.
        entry.mapped().actions.clear();
        m_spareTargets.push_back(std::move(entry));
    }
    m_order.erase(std::remove(m_order.begin(), m_order.end(), target), m_order.end());
}

void ActionManager::removeAction(Action* action)
{
    if (action == nullptr) {
        return;
    }
    // detach() may drop the last other reference, and the action is still needed for isDone() and
    // stop().
    RefPtr<Action> keep(action);
    const Node* target = action->getOriginalTarget();
    if (detach(target, action) && !action->isDone()) {
        action->stop();
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    // Only the first match goes; further actions with the same tag keep running.
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    const auto found = m_targets.find(target);
    if (found == m_targets.end()) {
        return;
    }
    ++m_changes;
    std::vector<RefPtr<Action>> actions;
    // The list is emptied before any stop() runs, so a stop() that comes back to the manager
    // cannot disturb this loop. The empty entry stays in the map until update() next visits the
    // target unpaused and erases it.
    actions.swap(found->second.actions);
    for (const RefPtr<Action>& action : actions) {
        if (!action->isDone()) {
            action->stop();
        }
    }
}

void ActionManager::forgetTarget(const Node* target)
{
    eraseTarget(target);
}

void ActionManager::removeAllActions()
{
    // A copy, since a stop() may add targets to m_order during the loop.
    std::vector<Node*> targets = m_order;
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
    m_targets.clear();
    m_order.clear();
    ++m_changes;
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    assert(tag != Action::kInvalidTag && "look-up by the invalid tag");
    const TargetActions* entry = find(target);
    if (entry == nullptr) {
        return nullptr;
    }
    for (const RefPtr<Action>& action : entry->actions) {
        if (action->getTag() == tag) {
            return action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const TargetActions* entry = find(target);
    return entry == nullptr ? 0 : entry->actions.size();
}

void ActionManager::pauseTarget(const Node* target)
{
    if (TargetActions* entry = find(target)) {
        entry->paused = true;
        // Makes a step in progress see the pause and leave the target's remaining actions alone.
        // resumeTarget needs no such signal, as a paused target is not being stepped.
        ++m_changes;
    }
}

void ActionManager::resumeTarget(const Node* target)
{
    if (TargetActions* entry = find(target)) {
        entry->paused = false;
    }
}

void ActionManager::update(float dt)
{
    // A nested call would overwrite the lists that the outer one is looping over.
    assert(m_steppedTargets.empty() && "the action manager is not stepped from inside an action");
    m_steppedTargets.assign(m_order.begin(), m_order.end());
    for (Node* target : m_steppedTargets) {
        TargetActions* entry = find(target);
        // A target forgotten earlier in this pass is still in the copy. Its pointer serves only as
        // a map key until the entry is found, so a dead node is not touched.
        if (entry == nullptr || entry->paused) {
            continue;
        }
        // Held for the step: a call action may remove the node from its parent.
        RefPtr<Node> keepTarget(target);
        m_steppedActions.assign(entry->actions.begin(), entry->actions.end());
        const std::uint64_t changesBefore = m_changes;
        for (const RefPtr<Action>& action : m_steppedActions) {
            // Until an action adds, removes or pauses something, the list is as it was copied.
            if (m_changes != changesBefore) {
                TargetActions* current = find(target);
                if (current == nullptr || current->paused) {
                    break;
                }
                const bool stillRunning = std::any_of(current->actions.begin(), current->actions.end(),
                                                      [&](const RefPtr<Action>& held) { return held == action; });
                if (!stillRunning) {
                    continue;
                }
            }
            action->step(dt);
            // detach() comes first and answers false if the action was already removed during its
            // own step, so it is not stopped here a second time.
            if (action->isDone() && detach(target, action.get())) {
                action->stop();
            }
        }
        m_steppedActions.clear();
        // Looked up afresh, because the steps may have erased the entry found above.
        TargetActions* after = find(target);
        if (after != nullptr && after->actions.empty()) {
            eraseTarget(target);
        }
    }
    m_steppedTargets.clear();
}

} // namespace engine
