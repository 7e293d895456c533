#pragma once
#include "framework/state/State.h"
#include "framework/state/StateDelay.h"

#include <map>
#include <string>
#include <vector>

namespace ruvo {

/// One queued change of state.
struct StateData
{
    std::string m_strName;
    void* m_pUserData = nullptr;
    float m_fDelayTime = 0.0f; ///< seconds; 0 changes at once
};

/// A named-state machine. It owns its states. Changes are queued, never carried out at once: the
/// owner calls `upState(dt)` once per frame, which first applies every queued change in order (each
/// one ends the current state and starts the next; changes queued by those handlers are applied in
/// the same pass) and then runs the current state's update handler. So a change asked for from a
/// handler, a contact or a dialog always takes effect at the owner's next update.
///
/// Usage:
///     m_pStateManager = new ruvo::StateManager();
///     m_pStateManager->createState("Move")->setUpState(this, &BallActor::upMove);
///     m_pStateManager->changeState("Move");
///     ... each frame: m_pStateManager->upState(dt);
class StateManager
{
public:
    StateManager() = default;
    ~StateManager();
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    /// A new state of that name, stored with `addState`, for the caller to bind handlers to.
    State* createState(const std::string& name);
    /// Stores the state (the manager owns it). A state already stored under its name is deleted and
    /// everything that pointed at it points at the new one. Null is ignored.
    void addState(State* state);
    /// Deletes the stored state of that name and clears every pointer to it. It must not be current.
    void removeState(State* state);

    /// Queues a change, unless the state that will be current is final, or is single and has the
    /// asked name. A name that is not stored ends the current state and leaves it current.
    void changeState(const std::string& name, void* userData = nullptr, float delay = 0.0f);
    /// Empties the queue and queues one change to the name, without `changeState`'s tests.
    void startState(const std::string& name, void* userData = nullptr, float delay = 0.0f);
    /// The per-frame step: the queued changes (or a delayed change's count), then the update handler.
    void upState(float dt);
    /// Hands the event to the current state, if any.
    void processEvent(const std::string& event, void* data);

    /// The current state; null until the first change is applied.
    State* getNowState() const { return m_pNowState; }
    /// The state that will be current once the queue is applied.
    State* getNewState() const;
    State* getStateWithName(const std::string& name) const;

    /// The most changes one `upState` applies; handlers that keep changing state past it (a loop of
    /// start handlers) have the rest applied at the next update.
    static constexpr int kMaxChangesPerUpdate = 256;

private:
    void applyQueuedChanges();
    void changeStateHandle(const StateData& change);
    void noteEntered(State* entered);
    void replaceReferences(State* from, State* to);

    bool hasQueued() const { return m_queueFront < m_queue.size(); }
    void enqueue(StateData change);

    std::map<std::string, State*> m_mapStates;
    State* m_pNowState = nullptr;
    State* m_pLastDifState = nullptr;
    StateDelay m_delay;
    /// The queued changes from `m_queueFront` on. The list starts again from its beginning once
    /// every change in it has been applied and keeps its room, so a machine that changes state
    /// frame after frame allocates nothing.
    std::vector<StateData> m_queue;
    std::size_t m_queueFront = 0;
};

} // namespace ruvo
