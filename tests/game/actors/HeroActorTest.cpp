/*
 * Drives the player's vehicle through a real physics world and checks its body, movement, lives,
 * protection, death and revival. The main fixture picks a game mode, lets the actor manager create
 * the vehicle, then steps whole frames, because a new state begins in the frame after the call
 * that asked for it. Lives and the dead flag change at once, so they can be read before a frame is
 * played. A second fixture builds the vehicle by hand, to leave out the world or its table entry.
 */
#include "game/actors/HeroActor.h"

#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/scene/Sprite.h"
#include "framework/state/StateManager.h"
#include "game/actors/BulletBuilder.h"
#include "game/actors/HeroActorBodyInfo.h"
#include "game/actors/HeroActorData.h"
#include "tests/game/actors/RunStage.h"

namespace {

using velmora_test::kFrame;

struct LifeCase
{
    int life;
    int max;
    int add;
    int expected;
};

TEST(HeroActorData, AddLifeStaysWithinZeroAndTheMaximum)
{
    // The sum is clamped at both ends: 2 + 5 with a maximum of 4 gives 4, and 2 - 4 gives 0
    // instead of -2.
    const LifeCase cases[] = {
        {2, 4, 1, 3}, {2, 4, 5, 4}, {1, 1, 1, 1}, {2, 4, -1, 1}, {2, 4, -4, 0}, {1, 1, -3, 0},
    };
    for (const LifeCase& c : cases) {
        HeroActorData data;
        data.initLife(c.life, c.max);
        data.addLife(c.add);
        EXPECT_EQ(data.getLife(), c.expected) << c.life << " of " << c.max << " + " << c.add;
        // The base life keeps the value given to initLife; a revival goes back to it.
        EXPECT_EQ(data.getBaseLife(), c.life);
    }
    HeroActorData data;
    data.initLife(1, 1);
    data.setLife(7);
    EXPECT_EQ(data.getLife(), 7) << "setLife stores without the clamp";
    EXPECT_FLOAT_EQ(data.getMoveV(), 1600.0f);
}

class HeroActorTest : public velmora_test::RunStage
{
protected:
    HeroActor* makeHero(int mode = GamePlayData::General)
    {
        // The mode has to be set before the vehicle is made, as it decides the starting lives: 1
        // in General, 2 of at most 4 in Endless.
        ruvo::Singleton<GamePlayData>::getIntance()->init(mode);
        HeroActor* hero = actors()->createHero(m_pScene, world(), engine::Vec2(768.0f, kFloorY));
        EXPECT_NE(hero, nullptr);
        return hero;
    }

    static b2Fixture* fixtureOf(HeroActor* hero) { return hero->getBodyInfo()->getB2Body()->GetFixtureList(); }

    /// Half the width of the body's box, in design units.
    static float boxHalfWidth(HeroActor* hero)
    {
        // The cast is unchecked and holds while the first fixture's shape is a polygon. The
        // vertices are relative to the body, so for a box centred on it the largest x is half the
        // width.
        const auto* box = static_cast<const b2PolygonShape*>(fixtureOf(hero)->GetShape());
        float halfWidth = 0.0f;
        for (int i = 0; i < box->m_count; ++i) {
            halfWidth = std::max(halfWidth, box->m_vertices[i].x);
        }
        // Physics lengths are design units divided by 32, so 4.6875 comes back as 150.
        return halfWidth * 32.0f;
    }

    static std::string stateOf(HeroActor* hero) { return hero->getStateManager()->getNowState()->getStateName(); }
};

TEST_F(HeroActorTest, BodyIsAKinematicBoxSizedByTheShapeLevelThatMeetsBallsBossesAndProps)
{
    HeroActor* hero = makeHero();
    const int carID = hero->getActorData()->getCarID();
    const int shapeLevel = ruvo::Singleton<GameData>::getIntance()->getCarInfoConfig()->getInt(carID, "shape_level", 0);
    b2Body* body = hero->getBodyInfo()->getB2Body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_kinematicBody);
    EXPECT_TRUE(body->IsFixedRotation());
    // A shape level takes 7.5 units off the half width: level 0 gives 150, level 2 gives 135.
    EXPECT_NEAR(boxHalfWidth(hero), 150.0f - 7.5f * static_cast<float>(shapeLevel), 0.01f);
    EXPECT_NEAR(hero->getBoxHeight(), 4.6875f, 1e-5f);
    EXPECT_EQ(fixtureOf(hero)->GetFilterData().categoryBits, 1);
    EXPECT_EQ(fixtureOf(hero)->GetFilterData().maskBits, 494);
    // The links lead from the body to its info and from there to the actor, so code that holds
    // just the body can find the vehicle.
    EXPECT_EQ(BodyInfo::fromBody(body), hero->getBodyInfo());
    EXPECT_EQ(hero->getBodyInfo()->getUserData(), hero);
    EXPECT_NEAR(body->GetPosition().x * 32.0f, 768.0f, 0.01f) << "made where the vehicle stands";
}

TEST_F(HeroActorTest, DrivesAtItsSpeedAndStopsHalfItsPictureFromTheEdge)
{
    HeroActor* hero = makeHero();
    hero->moveTo(engine::Vec2(5000.0f, 0.0f));
    playFrames(1); // "Playing" begins
    // Read after the frame that enters "Playing", so six full driving frames count: 1600 * 6 / 60
    // = 160 units.
    const float before = hero->getPositionX();
    playFrames(6);
    EXPECT_NEAR(hero->getPositionX() - before, 1600.0f * 6 * kFrame, 0.5f);
    EXPECT_FLOAT_EQ(hero->getTargetX(), 1536.0f - 150.0f);
    // From 768 the bound at 1386 is 618 units away, about 24 frames at full speed, so 60 more
    // leave room to arrive and stay.
    playFrames(60);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 1386.0f);
    EXPECT_FLOAT_EQ(hero->getPositionY(), kFloorY) << "the vehicle never changes its y";
    EXPECT_NEAR(hero->getBodyInfo()->getB2Body()->GetPosition().x * 32.0f, 1386.0f, 0.01f);

    hero->setSpeedScale(0.5f);
    hero->moveTo(engine::Vec2(0.0f, 900.0f));
    playFrames(6);
    EXPECT_NEAR(1386.0f - hero->getPositionX(), 800.0f * 6 * kFrame, 0.5f);
    // At 800 units a second the 1236 units back to 150 take about 93 frames.
    playFrames(120);
    EXPECT_FLOAT_EQ(hero->getTargetX(), 150.0f);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 150.0f);
}

TEST_F(HeroActorTest, EnlargedOnceWithADrivingBoundAQuarterFurtherIn)
{
    HeroActor* hero = makeHero();
    const float normalHalfWidth = boxHalfWidth(hero);
    hero->setChangleBig(true);
    // Repeating the call must not enlarge again: the scale stays 1.5 instead of reaching 2.25.
    hero->setChangleBig(true);
    EXPECT_FLOAT_EQ(hero->getPlanePicture()->getScale(), 1.5f);
    EXPECT_NEAR(boxHalfWidth(hero), normalHalfWidth * 1.5f, 0.01f);

    hero->moveTo(engine::Vec2(0.0f, 0.0f));
    playFrames(2);
    EXPECT_FLOAT_EQ(hero->getTargetX(), 150.0f + 75.0f);

    hero->setChangleBig(false);
    EXPECT_FLOAT_EQ(hero->getPlanePicture()->getScale(), 1.0f);
    EXPECT_NEAR(boxHalfWidth(hero), normalHalfWidth, 0.01f);
}

TEST_F(HeroActorTest, EndlessHitIsAbsorbedByFiveSecondsOfProtectionThenFourLivesKill)
{
    HeroActor* hero = makeHero(GamePlayData::Endless);
    playFrames(1);
    ASSERT_EQ(hero->getActorData()->getLife(), 2);
    hero->attacked(1);
    EXPECT_EQ(hero->getActorData()->getLife(), 1);
    EXPECT_TRUE(hero->getIsProtected());
    ASSERT_NE(hero->getBarrierPicture(), nullptr);
    EXPECT_TRUE(hero->getBarrierPicture()->isVisible());
    hero->attacked(1);
    EXPECT_EQ(hero->getActorData()->getLife(), 1) << "a second touch during protection costs nothing";

    // 290 frames are about 4.8 s, just inside the protection; 15 more make about 5.1 s and end it.
    playFrames(290);
    EXPECT_TRUE(hero->getIsProtected());
    playFrames(15);
    EXPECT_FALSE(hero->getIsProtected());
    EXPECT_FALSE(hero->getBarrierPicture()->isVisible());

    // This brings the vehicle back to 2 lives, so the hit of 4 overshoots and is clamped to 0.
    hero->addLife(1);
    hero->attacked(4);
    EXPECT_EQ(hero->getActorData()->getLife(), 0);
    EXPECT_TRUE(hero->getIsDead());
    playFrames(1);
    EXPECT_EQ(stateOf(hero), "Dead");
    // Box2D lets two fixtures meet when each one's category is in the other's mask, so a change of
    // category can end contacts with the mask left alone.
    EXPECT_EQ(fixtureOf(hero)->GetFilterData().categoryBits, 512);
    EXPECT_EQ(fixtureOf(hero)->GetFilterData().maskBits, 494);
}

TEST_F(HeroActorTest, AddLifeNeverChangesTheState)
{
    HeroActor* hero = makeHero(GamePlayData::Endless);
    playFrames(1);
    hero->addLife(10);
    EXPECT_EQ(hero->getActorData()->getLife(), 4);
    // Losing the last life this way does not kill; death comes through attacked.
    hero->addLife(-10);
    EXPECT_EQ(hero->getActorData()->getLife(), 0);
    playFrames(1);
    EXPECT_EQ(stateOf(hero), "Playing");
    EXPECT_FALSE(hero->getIsDead());
}

TEST_F(HeroActorTest, DeadVehicleStopsFiringAndIgnoresFurtherHits)
{
    HeroActor* hero = makeHero();
    playFrames(1);
    hero->attackStart();
    hero->attacked(1);
    playFrames(1);
    EXPECT_EQ(stateOf(hero), "Dead");
    EXPECT_FALSE(hero->getBulletBuilder()->getIsAttack());
    hero->attackStart();
    playFrames(1);
    EXPECT_FALSE(hero->getBulletBuilder()->getIsAttack()) << "the dead vehicle keeps its fire off";
    hero->attacked(1);
    EXPECT_EQ(hero->getActorData()->getLife(), 0);
}

TEST_F(HeroActorTest, ReliveRestoresTheStartLivesAndProtectsForOnePlusFiveSeconds)
{
    HeroActor* hero = makeHero(GamePlayData::Endless);
    playFrames(1);
    // Filled up to 4 first, so a revival to the maximum would show as 4 instead of the starting 2.
    hero->addLife(2);
    hero->attacked(4);
    playFrames(1);
    ASSERT_EQ(stateOf(hero), "Dead");

    actors()->relive();
    // Set after the revival call so that the scale is in force during "Relive": if it counted, six
    // frames would cover 80 units, not 160.
    hero->setSpeedScale(0.5f);
    hero->moveTo(engine::Vec2(1536.0f, 0.0f));
    playFrames(1);
    EXPECT_EQ(stateOf(hero), "Relive");
    EXPECT_EQ(hero->getActorData()->getLife(), 2) << "the lives of the start of the run, not the maximum";
    EXPECT_FALSE(hero->getIsDead());
    EXPECT_EQ(fixtureOf(hero)->GetFilterData().categoryBits, 512) << "meets nothing while reliving";
    const float before = hero->getPositionX();
    playFrames(6);
    EXPECT_NEAR(hero->getPositionX() - before, 1600.0f * 6 * kFrame, 0.5f) << "no speed scale while reliving";

    hero->attacked(4);
    EXPECT_EQ(hero->getActorData()->getLife(), 2);
    playFrames(60);
    EXPECT_EQ(stateOf(hero), "Playing");
    EXPECT_EQ(fixtureOf(hero)->GetFilterData().categoryBits, 1);
    // About 67 frames have passed since the revival, so these 280 go beyond 300 in total;
    // protection still holds because its 5 s began some 60 frames later.
    playFrames(280);
    EXPECT_TRUE(hero->getIsProtected()) << "the 5 s run from the start of \"Playing\"";
    playFrames(30);
    EXPECT_FALSE(hero->getIsProtected());
}

TEST_F(HeroActorTest, DebugFlagIgnoresEveryHit)
{
    HeroActor* hero = makeHero();
    hero->setIsDebug(true);
    hero->attacked(4);
    EXPECT_EQ(hero->getActorData()->getLife(), 1);
    EXPECT_FALSE(hero->getIsDead());
}

TEST_F(HeroActorTest, LeavingTheSceneTakesTheBodyWithIt)
{
    HeroActor* hero = makeHero();
    const int bodies = world()->GetBodyCount();
    hero->removeActorSelf();
    EXPECT_EQ(hero->getBodyInfo(), nullptr);
    EXPECT_EQ(hero->getBulletBuilder(), nullptr);
    EXPECT_EQ(world()->GetBodyCount(), bodies - 1);
    // With the body info and bullet builder gone, these calls have to return without using them.
    hero->attackStart();
    hero->relive();
    hero->setChangleBig(true);
}

TEST_F(HeroActorTest, ASecondHeroReplacesTheFirst)
{
    HeroActor* first = makeHero();
    const int bodies = world()->GetBodyCount();
    // The old body goes as the new one comes, so the count is unchanged. The first pointer is
    // compared afterwards but not followed.
    HeroActor* second = makeHero();
    EXPECT_NE(first, second);
    EXPECT_EQ(actors()->getHeroActor(), second);
    EXPECT_EQ(world()->GetBodyCount(), bodies);
}

} // namespace

namespace {

// Builds the vehicle without the manager, so a test can pass a car ID missing from the tables or
// no physics world. Such a vehicle is not handed to the manager's frame pass, so its movement is
// stepped through upActor.
class HeroActorWithoutItsData : public velmora_test::RunStage
{
protected:
    HeroActor* makeBareHero(std::shared_ptr<b2World> physics, int carID)
    {
        auto* hero = new HeroActor();
        EXPECT_TRUE(hero->init());
        hero->autorelease();
        // The position comes before initBody, since the body is made where the vehicle stands.
        hero->setPosition(768.0f, kFloorY);
        HeroActorData data;
        data.initLife(1, 1);
        data.setCarID(carID);
        hero->initBody(std::move(physics), data);
        m_pScene->addChild(hero, 50);
        return hero;
    }
};

TEST_F(HeroActorWithoutItsData, AVehicleMissingFromTheTablesGetsTheWidestNormalBox)
{
    HeroActor* hero = makeBareHero(world(), 99);
    ASSERT_NE(hero->getBodyInfo()->getB2Body(), nullptr);
    EXPECT_NEAR(hero->getBoxWidth() * 32.0f, 150.0f, 0.01f) << "not a box far wider than the screen";
}

TEST_F(HeroActorWithoutItsData, WithoutAWorldItDrivesAndTakesHitsWithoutABody)
{
    HeroActor* hero = makeBareHero(nullptr, 0);
    EXPECT_EQ(hero->getBodyInfo()->getB2Body(), nullptr);
    hero->moveTo(engine::Vec2(1000.0f, 0.0f));
    hero->setChangleBig(true);
    // The 232 units take about 9 frames. The target lies inside the enlarged bound of 1536 - 225 =
    // 1311, so it is not pulled back.
    for (int frame = 0; frame < 30; ++frame) {
        hero->upActor(kFrame);
    }
    EXPECT_FLOAT_EQ(hero->getPositionX(), 1000.0f);
    hero->attacked(1);
    hero->upActor(kFrame);
    EXPECT_TRUE(hero->getIsDead());
}

} // namespace
