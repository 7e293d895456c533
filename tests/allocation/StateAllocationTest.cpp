// A state machine that changes state frame after frame, as every ball does, allocates nothing
// once it has run through its states.
#include "framework/state/StateManager.h"

#include "engine/host/Console.h"
#include "tests/allocation/AllocationCount.h"

#include <gtest/gtest.h>

#include <string>

TEST(StateAllocations, ChangesAppliedFrameAfterFrameAllocateNothingAndKeepTheirOrder)
{
    // The machine's log lines go nowhere, as they do unread in a run.
    const engine::ConsoleSink previous = engine::currentConsoleSink();
    engine::setConsoleSink([](const std::string&) {});
    ruvo::StateManager machine;
    std::string entered;
    entered.reserve(1 << 12);
    for (const char* name : {"Move", "Attacked", "Split"}) {
        machine.createState(name)->setStartState([&entered, name](ruvo::State*) { entered += name[0]; });
    }
    const auto frame = [&machine](int index) {
        // One change on most frames, two on some; each frame applies what was queued.
        machine.changeState(index % 2 == 0 ? "Move" : "Attacked");
        if (index % 3 == 0) {
            machine.changeState("Split");
        }
        machine.upState(1.0f / 60.0f);
    };
    for (int index = 0; index < 30; ++index) {
        frame(index);
    }
    entered.clear();
    const velmora_test::AllocationsSince allocations;
    for (int index = 0; index < 300; ++index) {
        frame(index);
    }
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(entered.substr(0, 6), "MSAMAS");
    EXPECT_EQ(machine.getNowState()->getStateName(), "Attacked");
    engine::setConsoleSink(previous);
}
