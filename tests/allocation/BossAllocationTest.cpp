// A boss hit again and again, as the vehicle's stream of bullets hits it, allocates nothing once
// its five hit effects have been made: each effect runs its kept burst again, and the picture
// pulses with the pulse it keeps.
#include "engine/host/Console.h"
#include "tests/allocation/AllocationCount.h"
#include "tests/game/actors/BossFixture.h"

#include <gtest/gtest.h>

namespace {

class BossAllocations : public velmora_test::BossFixture
{
};

TEST_F(BossAllocations, HitsAfterTheFirstFiveAllocateNothing)
{
    const engine::ConsoleSink previous = engine::currentConsoleSink();
    engine::setConsoleSink([](const std::string&) {});
    BossBoxActor* boss = makeBoss(2, 1.0e6f);
    enterFreeMove(boss);
    const auto hit = [boss](int index) {
        boss->attacted(engine::Vec2(700.0f + 10.0f * static_cast<float>(index % 7), 1500.0f));
    };
    // The first five hits make the five effects (and may find the action manager's lists short);
    // a sixth takes the first effect over while it still runs.
    for (int index = 0; index < 6; ++index) {
        hit(index);
    }
    frame(60);
    const float life = boss->getBoxActorData().getLife();
    for (int round = 0; round < 3; ++round) {
        const velmora_test::AllocationsSince allocations;
        for (int index = 0; index < 6; ++index) {
            hit(index);
        }
        EXPECT_EQ(allocations.count(), 0u) << "round " << round;
        EXPECT_NE(boss->getSpriteNode()->getScale(), 0.0f);
        frame(60);
    }
    EXPECT_LT(boss->getBoxActorData().getLife(), life) << "the hits still take life";
    engine::setConsoleSink(previous);
}

} // namespace
