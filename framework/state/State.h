#pragma once
#include <functional>
#include <string>

namespace ruvo {

class State;
class StateDelay;

/// The timing handed to a delay handler while a delayed change counts down.
struct StateTime
{
    float m_fInterval = 0.0f;  ///< this frame's dt
    float m_fDelayTime = 0.0f; ///< the delayed change's total, in seconds
    float m_fRemainTime = 0.0f; ///< the delay still to run
};

/// One named state of a `StateManager`, which owns it. Its handlers run when the manager enters it
/// (start), once per manager update while it is current (update) and when it is left (end). Unset
/// handlers are skipped. Handlers may queue changes on their manager; those take effect in the same
/// manager update, in order.
///
/// Usage (binding member functions of the owner, which must outlive the manager's use of them):
///     ruvo::State* dead = m_pStateManager->createState("Dead");
///     dead->setStartState(this, &BallActor::beginDead);
///     dead->setUpState(this, &BallActor::upDead);
///     dead->setIsFinalState(true);
class State
{
public:
    using Handler = std::function<void(State*)>;
    using UpdateHandler = std::function<void(State*, float dt)>;
    using DelayHandler = std::function<void(State* self, State* next, const StateTime& time)>;
    using EventHandler = std::function<void(State*, std::string event, void* data)>;

    explicit State(const std::string& name) : m_strName(name) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    const std::string& getStateName() const { return m_strName; }

    void setStartState(Handler handler) { m_startHandler = std::move(handler); }
    void setEndState(Handler handler) { m_endHandler = std::move(handler); }
    void setUpState(UpdateHandler handler) { m_updateHandler = std::move(handler); }
    void setDelayState(DelayHandler handler) { m_delayHandler = std::move(handler); }
    void setEventProcess(EventHandler handler) { m_eventHandler = std::move(handler); }

    /// The same, bound to a member function of a target object (not retained: the target owns the
    /// manager, so it outlives every call).
    template <class Target, class Owner>
    void setStartState(Target* target, void (Owner::*handler)(State*))
    {
        setStartState(Handler([target, handler](State* state) { (target->*handler)(state); }));
    }
    template <class Target, class Owner>
    void setEndState(Target* target, void (Owner::*handler)(State*))
    {
        setEndState(Handler([target, handler](State* state) { (target->*handler)(state); }));
    }
    template <class Target, class Owner>
    void setUpState(Target* target, void (Owner::*handler)(State*, float))
    {
        setUpState(UpdateHandler([target, handler](State* state, float dt) { (target->*handler)(state, dt); }));
    }
    template <class Target, class Owner>
    void setDelayState(Target* target, void (Owner::*handler)(State*, State*, const StateTime&))
    {
        setDelayState(DelayHandler([target, handler](State* self, State* next, const StateTime& time) {
            (target->*handler)(self, next, time);
        }));
    }
    template <class Target, class Owner>
    void setEventProcess(Target* target, void (Owner::*handler)(State*, std::string, void*))
    {
        setEventProcess(EventHandler([target, handler](State* state, std::string event, void* data) {
            (target->*handler)(state, std::move(event), data);
        }));
    }

    /// A final state refuses every `changeState` once it is current or queued last.
    void setIsFinalState(bool isFinal) { m_bIsFinal = isFinal; }
    bool getIsFinalState() const { return m_bIsFinal; }
    /// A single state is not re-entered by a `changeState` to its own name.
    void setIsSingleState(const bool& isSingle) { m_bIsSingle = isSingle; }
    bool getIsSingleState() const { return m_bIsSingle; }

    /// The data of the change that entered the state; cleared when it is left.
    void setUserData(void* data) { m_pUserData = data; }
    void* getUserData() const { return m_pUserData; }
    /// The state current when this one was entered; cleared when it is left.
    void setBeforState(State* state) { m_pBeforState = state; }
    State* getBeforState() const { return m_pBeforState; }
    /// The last state of another name that was current before this one.
    void setBeforDifState(State* state) { m_pBeforDifState = state; }
    State* getBeforDifState() const { return m_pBeforDifState; }
    void setHost(void* host) { m_pHost = host; }
    void* getHost() const { return m_pHost; }

    void startState();
    void upState(float dt);
    /// Runs the end handler, then clears the user data and the previous state.
    void endState();
    void processEvent(const std::string& event, void* data);
    /// Runs the delay handler with the record's next state and timing (none and zeros without one).
    void delayState(float dt, StateDelay* delay);

private:
    std::string m_strName;
    Handler m_startHandler;
    Handler m_endHandler;
    UpdateHandler m_updateHandler;
    DelayHandler m_delayHandler;
    EventHandler m_eventHandler;
    void* m_pUserData = nullptr;
    State* m_pBeforState = nullptr;
    State* m_pBeforDifState = nullptr;
    bool m_bIsFinal = false;
    void* m_pHost = nullptr;
    bool m_bIsSingle = false;
};

} // namespace ruvo
