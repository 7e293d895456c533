#pragma once

namespace ruvo {

class State;

/// The record of one delayed change: it counts the delay, then ends the old state and starts the new
/// one. All fields are zero while idle.
class StateDelay
{
public:
    /// Arms the record; the count starts at 0.
    void setStateUserData(State* oldState, State* newState, float delay, void* userData);
    /// Whether a delayed change is armed (its delay is above 0).
    bool getIsNeedDelayTime() const { return m_fDelayTime > 0.0f; }
    /// Whether the delay has run out.
    bool getCanChangelState() const { return m_fNowTime >= m_fDelayTime; }
    /// While the delay runs: counts dt and runs the old state's delay handler.
    void upState(float dt);
    /// The old state's end, then the new state's start with its previous state and data set.
    void changelState();
    void clear();
    /// Points the record at `to` wherever it names `from` (a state being replaced), keeping the count.
    void replaceState(const State* from, State* to);

    float getNowTime() const { return m_fNowTime; }
    float getDelayTime() const { return m_fDelayTime; }
    State* getOldState() const { return m_pOldState; }
    State* getNewState() const { return m_pNewState; }
    void* getUserData() const { return m_pUserData; }

private:
    float m_fNowTime = 0.0f;
    float m_fDelayTime = 0.0f;
    State* m_pOldState = nullptr;
    State* m_pNewState = nullptr;
    void* m_pUserData = nullptr;
};

} // namespace ruvo
