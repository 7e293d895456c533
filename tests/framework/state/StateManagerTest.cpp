/*
 * Exercises a state machine that queues change requests and plays them out on the next update. The
 * fixture registers states whose handlers write to one shared log. A test asks for changes, drives
 * upState one or more times and compares the log with an exact sequence, so both the order and the
 * absence of calls are checked. Only the last test works without the fixture, binding handlers to
 * the methods of an owner object.
 */
#include "framework/state/StateManager.h"

#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A machine whose states record every handler run as "start X", "update X", "end X".
class StateManagerTest : public ::testing::Test
{
protected:
    // Setting a handler again replaces the recording one, so a test that overrides one through the
    // returned pointer has to log for itself if it wants the call to show.
    ruvo::State* add(const std::string& name)
    {
        ruvo::State* state = m_manager.createState(name);
        state->setStartState([this](ruvo::State* s) { m_calls.push_back("start " + s->getStateName()); });
        state->setEndState([this](ruvo::State* s) { m_calls.push_back("end " + s->getStateName()); });
        state->setUpState([this](ruvo::State* s, float) { m_calls.push_back("update " + s->getStateName()); });
        return state;
    }

    // Enters the state and forgets the calls that took.
    void enter(const std::string& name)
    {
        // A zero delay makes the change due at the very next upState, so one update is enough. If
        // another state was current, its end call is logged here too and wiped with the rest.
        m_manager.changeState(name, nullptr, 0.0f);
        m_manager.upState(1.0f / 60);
        m_calls.clear();
    }

    ruvo::StateManager m_manager;
    std::vector<std::string> m_calls;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(StateManagerTest, ChangesQueuedInOneFrameAllRunAtTheNextUpdate)
{
    for (const char* name : {"Old", "X", "Y", "Z"}) {
        add(name);
    }
    enter("Old");
    m_manager.changeState("X", nullptr, 0.0f);
    m_manager.changeState("Y", nullptr, 0.0f);
    m_manager.changeState("Z", nullptr, 0.0f);
    // Asking runs no handler: the current state stays Old, while getNewState already looks ahead
    // to the end of the queue.
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(m_manager.getNowState()->getStateName(), "Old");
    EXPECT_EQ(m_manager.getNewState()->getStateName(), "Z");

    m_manager.upState(1.0f / 60);
    // X and Y are entered and left within the pass but get no update. Only Z, where the queue runs
    // out, is updated.
    EXPECT_EQ(m_calls, (Calls{"end Old", "start X", "end X", "start Y", "end Y", "start Z", "update Z"}));
    EXPECT_EQ(m_manager.getNowState()->getStateName(), "Z");
}

TEST_F(StateManagerTest, SingleStatesAreNotReenteredOthersAre)
{
    add("Move")->setIsSingleState(true);
    add("Bomb");
    enter("Move");
    // Move is already current and single, so this request leaves no end or start call and the
    // update simply goes on.
    m_manager.changeState("Move", nullptr, 0.0f);
    m_manager.upState(0.1f);
    EXPECT_EQ(m_calls, (Calls{"update Move"}));

    enter("Bomb");
    m_manager.changeState("Bomb", nullptr, 0.0f);
    m_manager.upState(0.1f);
    EXPECT_EQ(m_calls, (Calls{"end Bomb", "start Bomb", "update Bomb"}));
}

TEST_F(StateManagerTest, AFinalStateRefusesChangesButStartStateLeavesIt)
{
    add("Dead")->setIsFinalState(true);
    add("Move");
    add("Relive");
    enter("Move");
    m_manager.changeState("Dead", nullptr, 0.0f);
    // Asked while Move is still current, but behind the change to Dead. It must not pull the
    // machine out of Dead again.
    m_manager.changeState("Move", nullptr, 0.0f);
    m_manager.upState(0.1f);
    EXPECT_EQ(m_calls, (Calls{"end Move", "start Dead", "update Dead"}));

    m_calls.clear();
    m_manager.changeState("Move", nullptr, 0.0f);
    m_manager.upState(0.1f);
    EXPECT_EQ(m_calls, (Calls{"update Dead"}));

    m_calls.clear();
    // This request leaves no trace in the log. The single end and start that follow come from
    // startState, which is not held back by the final flag.
    m_manager.changeState("Dead", nullptr, 0.0f);
    m_manager.startState("Relive", nullptr, 0.0f);
    m_manager.upState(0.1f);
    EXPECT_EQ(m_calls, (Calls{"end Dead", "start Relive", "update Relive"}));
}

TEST_F(StateManagerTest, UpcomingStateIsTheLastKnownQueuedName)
{
    EXPECT_EQ(m_manager.getNewState(), nullptr);
    add("GamePlay");
    enter("GamePlay");
    // With nothing queued the answer falls back to the current state, and before any state was
    // entered it is null.
    EXPECT_EQ(m_manager.getNewState(), m_manager.getNowState());
    m_manager.changeState("Nowhere", nullptr, 0.0f);
    EXPECT_EQ(m_manager.getNewState()->getStateName(), "GamePlay");
}

TEST_F(StateManagerTest, ChangesAskedByHandlersHappenInTheSamePassBeforeTheUpdate)
{
    // The queue is worked until it is empty, including what a handler adds meanwhile. InitMove is
    // therefore left before its first update, and Move receives the update of this same pass.
    add("InitMove")->setStartState([this](ruvo::State*) {
        m_calls.push_back("start InitMove");
        m_manager.changeState("Move", nullptr, 0.0f);
    });
    add("Move");
    m_manager.changeState("InitMove", nullptr, 0.0f);
    m_manager.upState(0.1f);
    EXPECT_EQ(m_calls, (Calls{"start InitMove", "end InitMove", "start Move", "update Move"}));
}

TEST_F(StateManagerTest, AnUnknownNameEndsTheCurrentStateAndKeepsIt)
{
    add("Move");
    enter("Move");
    // Move gets its end call although nothing takes over. No start follows, and Move is updated as
    // the current state, so end handlers can't assume that the state is really left.
    m_manager.changeState("Missing", nullptr, 0.0f);
    m_manager.upState(0.1f);
    EXPECT_EQ(m_calls, (Calls{"end Move", "update Move"}));
    EXPECT_EQ(m_manager.getNowState()->getStateName(), "Move");

    ruvo::StateManager empty;
    // With no state at all an update has to pass without calling anything.
    empty.upState(0.1f);
    EXPECT_EQ(empty.getNowState(), nullptr);
}

TEST_F(StateManagerTest, EnteredStatesKnowWhereTheyCameFromAndTheirData)
{
    ruvo::State* move = add("Move");
    ruvo::State* bomb = add("Bomb");
    ruvo::State* dead = add("Dead");
    int payload = 7;
    enter("Move");
    m_manager.changeState("Bomb", &payload, 0.0f);
    m_manager.upState(0.1f);
    // The very same pointer comes back, not a copy of the value, so the caller's object must live
    // as long as handlers may read it.
    EXPECT_EQ(bomb->getUserData(), &payload);
    EXPECT_EQ(bomb->getBeforState(), move);
    EXPECT_EQ(bomb->getBeforDifState(), move);

    // Bomb is re-entered from itself and then left for Dead in one pass. Afterwards it holds
    // neither the old payload nor a previous state, while Dead points back to Bomb.
    m_manager.changeState("Bomb", nullptr, 0.0f);
    m_manager.changeState("Dead", nullptr, 0.0f);
    m_manager.upState(0.1f);
    EXPECT_EQ(bomb->getUserData(), nullptr);
    EXPECT_EQ(bomb->getBeforState(), nullptr);
    EXPECT_EQ(dead->getBeforState(), bomb);
    EXPECT_EQ(dead->getBeforDifState(), bomb);
}

TEST_F(StateManagerTest, ADelayedChangeCountsDownBeforeItHappens)
{
    ruvo::State* move = add("Move");
    add("Dead");
    std::vector<float> remaining;
    // The handler belongs to the state that is waiting, not to the one that is coming, and is
    // called on each update that counts down.
    move->setDelayState([&remaining](ruvo::State*, ruvo::State* next, const ruvo::StateTime& time) {
        EXPECT_EQ(next->getStateName(), "Dead");
        remaining.push_back(time.m_fRemainTime);
    });
    enter("Move");
    m_manager.changeState("Dead", nullptr, 0.5f);
    m_manager.changeState("Move", nullptr, 0.0f);

    m_manager.upState(0.25f); // arms the delay; the later change waits behind it
    m_manager.upState(0.25f);
    m_manager.upState(0.25f);
    // Move is updated only in the pass that arms the delay. The two counting passes call the delay
    // handler instead, leaving 0.5 − 0.25 = 0.25 and then 0. Quarters are exact in binary, so the
    // floats can be compared for equality.
    EXPECT_EQ(m_calls, (Calls{"update Move"}));
    EXPECT_EQ(remaining, (std::vector<float>{0.25f, 0.0f}));

    // Reaching zero does not yet make the change; the update after it does, running end and start
    // but no update handler. The request that waited behind it is carried out one update later.
    m_manager.upState(0.25f);
    EXPECT_EQ(m_calls, (Calls{"update Move", "end Move", "start Dead"}));
    EXPECT_EQ(m_manager.getNowState()->getStateName(), "Dead");

    m_manager.upState(0.25f);
    EXPECT_EQ(m_manager.getNowState()->getStateName(), "Move");
}

TEST_F(StateManagerTest, ReplacingOrRemovingStatesLeavesNoDanglingPointers)
{
    add("Move");
    ruvo::State* bomb = add("Bomb");
    enter("Move");
    enter("Bomb");

    auto* newMove = new ruvo::State("Move");
    // A state with a name already in use takes the old one's place, and links in other states that
    // led to the old object must now lead to the new one.
    m_manager.addState(newMove);
    EXPECT_EQ(m_manager.getStateWithName("Move"), newMove);
    EXPECT_EQ(bomb->getBeforState(), newMove);
    EXPECT_EQ(bomb->getBeforDifState(), newMove);

    auto* newBomb = new ruvo::State("Bomb");
    m_manager.addState(newBomb);
    // Replacing the current state makes the new object current at once, without a queued change.
    // From here on the test no longer touches the old bomb pointer.
    EXPECT_EQ(m_manager.getNowState(), newBomb);

    m_manager.removeState(newMove);
    EXPECT_EQ(m_manager.getStateWithName("Move"), nullptr);
    EXPECT_EQ(newBomb->getBeforState(), nullptr);
    // The removed name now counts as unknown, so the current state is kept.
    m_manager.changeState("Move", nullptr, 0.0f);
    m_manager.upState(0.1f);
    EXPECT_EQ(m_manager.getNowState(), newBomb);
    m_manager.addState(nullptr);
    m_manager.removeState(nullptr);
}

TEST_F(StateManagerTest, StartHandlersThatNeverSettleAreCutOffEachUpdate)
{
    // Each start handler queues the other state, so the queue never empties. Without a limit per
    // pass upState would not return; with it, some state is current and a further change is still
    // waiting.
    add("Ping")->setStartState([this](ruvo::State*) { m_manager.changeState("Pong", nullptr, 0.0f); });
    add("Pong")->setStartState([this](ruvo::State*) { m_manager.changeState("Ping", nullptr, 0.0f); });
    m_manager.changeState("Ping", nullptr, 0.0f);
    m_manager.upState(0.1f);
    EXPECT_NE(m_manager.getNowState(), nullptr);
    EXPECT_NE(m_manager.getNewState(), m_manager.getNowState());
}

namespace {

class Walker : public engine::Ref
{
public:
    void beginWalk(ruvo::State*) { log += "begin;"; }
    // Logs the step in whole tenths, so 0.3 appears as "up 3".
    void upWalk(ruvo::State*, float dt) { log += "up " + std::to_string(static_cast<int>(dt * 10)) + ";"; }
    void endWalk(ruvo::State*) { log += "end;"; }
    void onEvent(ruvo::State*, std::string event, void* data) { log += event + (data ? " with data;" : ";"); }
    std::string log;
};

// Lets the test bind methods declared in a base class to an owner of a derived type.
class Runner : public Walker
{
};

} // namespace

TEST(State, HandlersBindToMemberFunctionsOfTheOwner)
{
    // Declared before the manager and so destroyed after it, because the states keep handlers that
    // point to this object.
    Runner runner;
    ruvo::StateManager manager;
    ruvo::State* walk = manager.createState("Walk");
    walk->setStartState(&runner, &Walker::beginWalk);
    walk->setUpState(&runner, &Walker::upWalk);
    walk->setEndState(&runner, &Walker::endWalk);
    walk->setEventProcess(&runner, &Walker::onEvent);
    // No state has been entered yet, so the event reaches no handler and is missing from the log.
    manager.processEvent("ignored", nullptr);
    manager.changeState("Walk", nullptr, 0.0f);
    manager.upState(0.3f);
    int data = 0;
    manager.processEvent("hit", &data);
    walk->endState();
    EXPECT_EQ(runner.log, "begin;up 3;hit with data;end;");
}
