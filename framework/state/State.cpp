/*
 * Runs the handlers bound to a state and skips unset ones. The manager and its delay record decide
 * when each is called; the state itself only clears its per-visit data on leaving.
 */
#include "framework/state/State.h"

#include "framework/state/StateDelay.h"

namespace ruvo {

void State::startState()
{
    if (m_startHandler) {
        m_startHandler(this);
    }
}

void State::upState(float dt)
{
    if (m_updateHandler) {
        m_updateHandler(this, dt);
    }
}

void State::endState()
{
    if (m_endHandler) {
        m_endHandler(this);
    }
    // Cleared after the handler, which can still read both. The previous state of another name is
    // kept.
    m_pUserData = nullptr;
    m_pBeforState = nullptr;
}

void State::processEvent(const std::string& event, void* data)
{
    if (m_eventHandler) {
        m_eventHandler(this, event, data);
    }
}

void State::delayState(float dt, StateDelay* delay)
{
    if (!m_delayHandler) {
        return;
    }
    if (delay == nullptr) {
        m_delayHandler(this, nullptr, StateTime{});
        return;
    }
    // With a delay of 2 s and 0.5 s counted, the remainder is 1.5. The caller adds dt first, so
    // the last call can go below zero: 1.1 counted of 1.0 gives about -0.1.
    const StateTime time{dt, delay->getDelayTime(), delay->getDelayTime() - delay->getNowTime()};
    m_delayHandler(this, delay->getNewState(), time);
}

} // namespace ruvo
