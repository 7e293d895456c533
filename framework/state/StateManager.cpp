/*
 * Runs a state machine whose changes are queued by name and take effect only in upState. Each
 * update either applies the queue and runs the current state's update handler, or, while a delayed
 * change is armed, serves that change alone. The manager owns its states, so the pointers to a
 * state held by the manager, by other states and by the delay record are redirected before it is
 * replaced or removed.
 */
#include "framework/state/StateManager.h"

#include "framework/log/Log.h"

#include <cassert>

namespace ruvo {
namespace {
/// The most applied changes left at the front of a queue that never empties.
constexpr std::size_t kAppliedKept = 64;
} // namespace

// Deletes the states without running their end handlers.
StateManager::~StateManager()
{
    for (auto& entry : m_mapStates) {
        delete entry.second;
    }
}

// [SECTION] States

State* StateManager::createState(const std::string& name)
{
    auto* state = new State(name);
    addState(state);
    return state;
}

void StateManager::addState(State* state)
{
    if (state == nullptr) {
        return;
    }
    State*& slot = m_mapStates[state->getStateName()];
    State* replaced = slot;
    // Adding the stored state again must stop here, or it would be deleted below while still in
    // the map.
    if (replaced == state) {
        return;
    }
    slot = state;
    if (replaced != nullptr) {
        // Must precede the delete. If the replaced state was current, the new one becomes current
        // without its start handler running.
        replaceReferences(replaced, state);
        delete replaced;
    }
}

void StateManager::removeState(State* state)
{
    if (state == nullptr) {
        return;
    }
    const auto found = m_mapStates.find(state->getStateName());
    if (found == m_mapStates.end()) {
        return;
    }
    State* stored = found->second;
    // Debug builds stop here; with asserts compiled out, the call is refused by the test below.
    assert(stored != m_pNowState && "the current state cannot be removed");
    if (stored == m_pNowState) {
        return;
    }
    replaceReferences(stored, nullptr);
    m_mapStates.erase(found);
    delete stored;
}

State* StateManager::getStateWithName(const std::string& name) const
{
    const auto found = m_mapStates.find(name);
    return found == m_mapStates.end() ? nullptr : found->second;
}

// The state the machine is heading for. Only the last queued name is looked up; if no state has
// it, the current state is the answer.
State* StateManager::getNewState() const
{
    if (hasQueued()) {
        if (State* queued = getStateWithName(m_queue.back().m_strName)) {
            return queued;
        }
    }
    return m_pNowState;
}

void StateManager::replaceReferences(State* from, State* to)
{
    if (m_pNowState == from) {
        m_pNowState = to;
    }
    if (m_pLastDifState == from) {
        m_pLastDifState = to;
    }
    for (auto& entry : m_mapStates) {
        State* state = entry.second;
        if (state->getBeforState() == from) {
            state->setBeforState(to);
        }
        if (state->getBeforDifState() == from) {
            state->setBeforDifState(to);
        }
    }
    if (m_delay.getOldState() == from || m_delay.getNewState() == from) {
        // A change that loses either of its states is dropped whole, which lets the queue move
        // again.
        if (to == nullptr) {
            m_delay.clear();
        } else {
            m_delay.replaceState(from, to);
        }
    }
}

// [SECTION] Changes

void StateManager::changeState(const std::string& name, void* userData, float delay)
{
    RUVO_LOG("changeState", "StateManager::changeState ;name=%s", name.c_str());
    // The tests run against the state that will be current once the queue is applied. With Idle
    // current and a final Dead queued last, a change to Idle is refused although Dead has not
    // started yet.
    const State* upcoming = getNewState();
    if (upcoming != nullptr && upcoming->getIsFinalState()) {
        return;
    }
    RUVO_LOG("changeState", "StateManager::changeState111 ;name=%s", name.c_str());
    if (upcoming != nullptr && upcoming->getStateName() == name && upcoming->getIsSingleState()) {
        return;
    }
    RUVO_LOG("changeState", "StateManager::changeState222 ;name=%s", name.c_str());
    enqueue(StateData{name, userData, delay});
}

// Drops the changes still waiting and skips the final and single state tests, so it can also leave
// a final state. Like changeState it only queues.
void StateManager::startState(const std::string& name, void* userData, float delay)
{
    m_queue.clear();
    m_queueFront = 0;
    enqueue(StateData{name, userData, delay});
}

void StateManager::enqueue(StateData change)
{
    if (!hasQueued()) {
        m_queue.clear();
        m_queueFront = 0;
    } else if (m_queueFront >= kAppliedKept) {
        // Changes that keep coming while others wait: the applied ones make room.
        m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(m_queueFront));
        // With 64 applied and 3 waiting, the erase leaves those 3, the next one at index 0.
        m_queueFront = 0;
    }
    m_queue.push_back(std::move(change));
}

void StateManager::upState(float dt)
{
    // A delay of 0.5 at dt 0.2: update 1 arms it, updates 2 to 4 count 0.2, 0.4 and 0.6, and
    // update 5 makes the change. From update 2 to 5 no update handler runs.
    if (!m_delay.getIsNeedDelayTime()) {
        applyQueuedChanges();
        if (m_pNowState != nullptr) {
            m_pNowState->upState(dt);
        }
        return;
    }
    if (m_delay.getCanChangelState()) {
        State* entered = m_delay.getNewState();
        // Set before the handlers run, so the old state's end handler already finds the new state
        // current. Changes that these handlers queue wait for the next update.
        m_pNowState = entered;
        if (entered != nullptr) {
            noteEntered(entered);
        }
        m_delay.changelState();
        m_delay.clear();
        return;
    }
    m_delay.upState(dt);
}

void StateManager::applyQueuedChanges()
{
    // A delayed change armed during the pass holds the rest of the queue until it has happened.
    for (int applied = 0; hasQueued() && !m_delay.getIsNeedDelayTime(); ++applied) {
        // Without this limit, two states whose start handlers change to each other would keep the
        // loop running forever.
        if (applied == kMaxChangesPerUpdate) {
            RUVO_LOG("upState", "StateManager::upState ;%d changes in one update, the rest waits for the next",
                     applied);
            return;
        }
        // Copied, and the index advanced, before any handler runs: a handler that queues a change
        // may clear m_queue, which would leave a reference dangling.
        const StateData change = m_queue[m_queueFront++];
        changeStateHandle(change);
    }
}

void StateManager::changeStateHandle(const StateData& change)
{
    RUVO_LOG("changeStateHandle", "StateManager::changeStateHandle ;name=%s", change.m_strName.c_str());
    State* next = getStateWithName(change.m_strName);
    // A delayed change only arms the record; the current state is not ended until the delay has
    // run out. An unknown name arms nothing.
    if (change.m_fDelayTime > 0.0f) {
        if (next != nullptr) {
            m_delay.setStateUserData(m_pNowState, next, change.m_fDelayTime, change.m_pUserData);
        }
        return;
    }
    if (m_pNowState != nullptr) {
        m_pNowState->endState();
    }
    if (next == nullptr) {
        return;
    }
    // Follows endState, which would clear these fields if the state re-enters itself, and precedes
    // the switch of m_pNowState, whose old value it needs.
    next->setBeforState(m_pNowState);
    m_pNowState = next;
    noteEntered(next);
    next->setUserData(change.m_pUserData);
    next->startState();
}

void StateManager::noteEntered(State* entered)
{
    // Entering A, A, then B gives B the different state A; the second A changes nothing, so A
    // never records itself.
    if (m_pLastDifState == nullptr || m_pLastDifState->getStateName() != entered->getStateName()) {
        entered->setBeforDifState(m_pLastDifState);
        m_pLastDifState = entered;
    }
}

void StateManager::processEvent(const std::string& event, void* data)
{
    // While a delay is counting, the old state is still current and gets the events.
    if (m_pNowState != nullptr) {
        m_pNowState->processEvent(event, data);
    }
}

} // namespace ruvo
