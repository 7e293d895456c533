/*
 * Holds one pending change between two states while its delay is counted. Once armed, it is
 * advanced by upState until the count reaches the delay; the owner then calls changelState and
 * clears the record.
 */
#include "framework/state/StateDelay.h"

#include "framework/state/State.h"

namespace ruvo {

void StateDelay::setStateUserData(State* oldState, State* newState, float delay, void* userData)
{
    m_fNowTime = 0.0f;
    m_fDelayTime = delay;
    m_pOldState = oldState;
    m_pNewState = newState;
    m_pUserData = userData;
}

void StateDelay::upState(float dt)
{
    if (m_fNowTime >= m_fDelayTime) {
        return;
    }
    m_fNowTime += dt;
    if (m_pOldState != nullptr) {
        m_pOldState->delayState(dt, this);
    }
}

// The end must come first: when a state is re-entered, old and new are the same object, and
// endState would wipe the previous state and user data set below.
void StateDelay::changelState()
{
    if (m_pOldState != nullptr) {
        m_pOldState->endState();
    }
    if (m_pNewState != nullptr) {
        m_pNewState->setBeforState(m_pOldState);
        m_pNewState->setUserData(m_pUserData);
        m_pNewState->startState();
    }
}

void StateDelay::clear()
{
    *this = StateDelay();
}

void StateDelay::replaceState(const State* from, State* to)
{
    if (m_pOldState == from) {
        m_pOldState = to;
    }
    if (m_pNewState == from) {
        m_pNewState = to;
    }
}

} // namespace ruvo
