/*
 * Tests how a fire rate becomes a repeating one-second plan of shots, and how that plan is then
 * played out. The plan needs only the rate, so those tests pass no hero; setBullet must run before
 * slots, lanes or shots are used. While attack is on, upBullet counts down the interval and fires
 * the next slot's bullets side by side above the hero. The volley sound runs on its own clock, its
 * end reported by a callback from the audio engine.
 */
#include "game/actors/BulletBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

#include "game/actors/BulletBase.h"
#include "game/actors/HeroActor.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/MusicManager.h"
#include "tests/game/actors/RunStage.h"
#include "tests/support/WaitUntil.h"

namespace {

using velmora_test::kFrame;

// One expected plan: a rate up to 20 gets a slot per bullet, a higher one stays at 20 slots and
// puts more bullets in them.
struct PlanCase
{
    int bulletsPerSecond;
    int slots;
    std::vector<int> doubled; ///< slots with two bullets (all others hold `base`)
    int base;
};

TEST(BulletBuilderPlan, ExtraBulletsWidenTheEvenSlotsFirstThenTheOdd)
{
    const PlanCase cases[] = {
        {4, 4, {}, 1},
        {20, 20, {}, 1},
        {21, 20, {0}, 1},
        {25, 20, {0, 2, 4, 6, 8}, 1},
        {31, 20, {0, 1, 2, 4, 6, 8, 10, 12, 14, 16, 18}, 1},
        {40, 20, {}, 2},
    };
    for (const PlanCase& c : cases) {
        BulletBuilder builder(nullptr, c.bulletsPerSecond);
        builder.setBullet();
        ASSERT_EQ(builder.getSlotCount(), c.slots) << c.bulletsPerSecond;
        EXPECT_FLOAT_EQ(builder.getFireInterval(), 1.0f / static_cast<float>(c.slots));
        // Starts with the base count in every slot, then overwrites the widened ones, so `doubled`
        // only makes sense with a base of 1.
        std::vector<int> expected(static_cast<std::size_t>(c.slots), c.base);
        for (const int slot : c.doubled) {
            expected[static_cast<std::size_t>(slot)] = 2;
        }
        EXPECT_EQ(builder.getSlotCounts(), expected) << c.bulletsPerSecond << " bullets a second";
    }
    BulletBuilder fortyOne(nullptr, 41);
    fortyOne.setBullet();
    // 41 is 2 x 20 + 1: two in each slot, and the one left over makes slot 0 three wide.
    EXPECT_EQ(fortyOne.getSlotCounts()[0], 3);
    EXPECT_EQ(fortyOne.getSlotCounts()[1], 2);
    EXPECT_EQ(fortyOne.getSlotCounts()[19], 2);
}

TEST(BulletBuilderPlan, LanesSitSideBySideCentredOnTheVehicle)
{
    BulletBuilder builder(nullptr, 41);
    builder.setBullet();
    // Lanes are 20 units apart and listed from right to left. An even count has no middle lane, so
    // a pair sits at 10 and -10.
    EXPECT_EQ(builder.getLanes()[0], (std::vector<float>{20.0f, 0.0f, -20.0f}));
    EXPECT_EQ(builder.getLanes()[1], (std::vector<float>{10.0f, -10.0f}));
    BulletBuilder single(nullptr, 4);
    single.setBullet();
    EXPECT_EQ(single.getLanes()[3], std::vector<float>{0.0f});
}

TEST(BulletBuilderPlan, NoFireSpeedStillGivesOneShotASecond)
{
    // A rate below one must still leave one slot, or the interval of 1 / slots would divide by
    // zero.
    BulletBuilder builder(nullptr, -65530);
    builder.setBullet();
    EXPECT_EQ(builder.getSlotCount(), 1);
    EXPECT_FLOAT_EQ(builder.getFireInterval(), 1.0f);
}

class BulletBuilderFire : public velmora_test::RunStage
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the hero is made from its scene, world and
        // actor manager.
        RunStage::SetUp();
        m_pHero = actors()->createHero(m_pScene, world(), engine::Vec2(768.0f, kFloorY));
        ASSERT_NE(m_pHero, nullptr);
    }

    /// The bullets in the scene, in the order they were added.
    std::vector<BulletBase*> bullets() const
    {
        std::vector<BulletBase*> found;
        for (engine::Node* child : m_pScene->getChildren()) {
            // The scene also holds the hero and the bullets' pictures, so children are filtered by
            // type.
            if (auto* bullet = dynamic_cast<BulletBase*>(child)) {
                found.push_back(bullet);
            }
        }
        return found;
    }

    HeroActor* m_pHero = nullptr;
};

TEST_F(BulletBuilderFire, FourASecondFireStraightAboveTheCentreAtTheInterval)
{
    BulletBuilder builder(m_pHero, 4);
    builder.setBullet();
    builder.setIsAttack(true);
    builder.upBullet(kFrame);
    ASSERT_EQ(bullets().size(), 1u) << "a new touch fires at its first update";
    const BulletBase* first = bullets().front();
    EXPECT_EQ(first->getLanePoint().x, 768.0f);
    EXPECT_EQ(first->getBulletPicture()->getPosition(), engine::Vec2(768.0f, kFloorY + 160.0f));
    EXPECT_EQ(first->getType(), m_pHero->getActorData()->getCarID());

    // 14 frames of 1/60 s after the shot make 0.233 s, still short of 0.25 s; the extra 0.02 s
    // brings it to 0.253 s.
    for (int frame = 0; frame < 14; ++frame) {
        builder.upBullet(kFrame);
    }
    EXPECT_EQ(bullets().size(), 1u);
    builder.upBullet(0.02f);
    EXPECT_EQ(bullets().size(), 2u) << "the next shot when 0.25 s have run out";
}

TEST_F(BulletBuilderFire, ALongFrameFiresOnceAndALateTouchWaitsForTheInterval)
{
    BulletBuilder builder(m_pHero, 4);
    builder.setBullet();
    builder.setIsAttack(true);
    builder.upBullet(kFrame);
    // One second spans four intervals, yet the missed shots are neither fired together nor owed to
    // later updates.
    builder.upBullet(1.0f);
    EXPECT_EQ(bullets().size(), 2u) << "one shot however long the frame";

    builder.setIsAttack(false);
    // The interval keeps running while the touch is up: 0.1 + 0.1 s is too short, and the third
    // 0.1 s passes 0.25 s.
    builder.upBullet(0.1f);
    builder.setIsAttack(true);
    builder.upBullet(0.1f);
    EXPECT_EQ(bullets().size(), 2u) << "a touch soon after the last shot waits";
    builder.upBullet(0.1f);
    EXPECT_EQ(bullets().size(), 3u);

    builder.setIsAttack(false);
    builder.upBullet(0.5f);
    builder.upBullet(0.5f);
    builder.setIsAttack(true);
    builder.upBullet(kFrame);
    EXPECT_EQ(bullets().size(), 4u) << "after a pause the first update fires";
}

TEST_F(BulletBuilderFire, TwentyFiveASecondMakeThePairsOfTheFirstOddShots)
{
    BulletBuilder builder(m_pHero, 25);
    builder.setBullet();
    std::vector<std::size_t> perShot;
    for (int shot = 0; shot < 20; ++shot) {
        const std::size_t before = bullets().size();
        // Called directly, createBullet ignores the interval and the attack flag, so each call is
        // exactly one shot of the plan.
        builder.createBullet(m_pScene, world());
        perShot.push_back(bullets().size() - before);
    }
    const std::vector<std::size_t> expected = {2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(perShot, expected);
    EXPECT_EQ(builder.getShotCount(), 20);
    builder.createBullet(m_pScene, world());
    EXPECT_EQ(bullets().size(), 25u + 2u) << "the 21st shot starts the cycle again with a pair";
}

TEST_F(BulletBuilderFire, TheFireSoundNeverOverlapsItselfAndComesBackWhenItEnds)
{
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->initMusicData("Text/Music.dat", "Music");
    BulletBuilder builder(m_pHero, 20);
    builder.setBullet();
    builder.setIsAttack(true);
    builder.upBullet(kFrame);
    ASSERT_FALSE(builder.getIsSoundReady()) << "the volley sound plays";
    // At 20 shots a second the interval is 0.05 s, so this update fires while the first sound is
    // still playing.
    builder.upBullet(0.05f);
    EXPECT_EQ(bullets().size(), 2u);
    EXPECT_FALSE(builder.getIsSoundReady()) << "the second shot is silent";
    // The ready flag returns only through the finished callback, so the wait also has the audio
    // engine deliver its callbacks.
    EXPECT_TRUE(velmora_test::waitUntil([&builder] { return builder.getIsSoundReady(); },
                                       [] { engine::AudioEngine::instance().deliverFinishedCallbacks(); }));
}

TEST_F(BulletBuilderFire, TheSoundEndingAfterTheVehicleIsGoneTouchesNothing)
{
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->initMusicData("Text/Music.dat", "Music");
    // The builder lives in storage of the test's own, so a write into it after its end shows up
    // in the bytes, with or without a sanitizer.
    alignas(BulletBuilder) unsigned char storage[sizeof(BulletBuilder)];
    auto* builder = new (storage) BulletBuilder(m_pHero, 4);
    builder->setBullet();
    builder->setIsAttack(true);
    builder->upBullet(kFrame);
    ASSERT_FALSE(builder->getIsSoundReady()) << "the volley sound plays, its end still to come";
    // Placement new calls for an explicit destructor call; the storage itself stays valid, so its
    // bytes can be read afterwards.
    builder->~BulletBuilder();
    constexpr unsigned char kGone = 0xA5;
    // Filled only after the destructor has run, so that the destructor's own writes are not
    // counted as late ones.
    std::memset(storage, kGone, sizeof storage);

    // Ends the sound now rather than waiting for it, then delivers the callback that was still
    // due.
    engine::AudioEngine::instance().stopAll();
    engine::AudioEngine::instance().deliverFinishedCallbacks();
    EXPECT_EQ(std::count(std::begin(storage), std::end(storage), kGone), static_cast<std::ptrdiff_t>(sizeof storage));
}

TEST_F(BulletBuilderFire, NoParentNoShot)
{
    BulletBuilder builder(m_pHero, 4);
    builder.setBullet();
    builder.createBullet(nullptr, world());
    // A refused shot must not use up a slot, or the plan would start out of step.
    EXPECT_EQ(builder.getShotCount(), 0);
    EXPECT_TRUE(bullets().empty());
}

} // namespace
