/*
 * Follows a ball from creation through its states to death, split and reuse, checking picture,
 * body, score and the builder's books together. Balls come from the manager's pool and are stepped
 * by the world fixture; a hit changes life and score at once, while states, halves and label text
 * follow in later updates. Positions are in pixels and the body works in units of 32 pixels, which
 * explains the divisions by 32. The builder is attached as user data, and a ball without it leaves
 * score and books alone.
 */
#include "game/actors/BoxActor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/actors/BoxActorBodyInfo.h"
#include "game/data/GameData.h"
#include "game/physics/PhysicsCategory.h"
#include "tests/game/actors/ActorWorld.h"

namespace {

using velmora_test::ActorWorld;
using velmora_test::kFrame;

// With the default dest of -1 a ball placed on the screen soon passes from "Move" to "FreeMove".
// Tests that need it to stay in "Move" give a distant dest, such as 1400.
BoxActorData ballData(int rangle, float life, engine::Vec2 place, float moveX = 200.0f, float moveY = 0.0f,
                      float dest = -1.0f)
{
    BoxActorData data;
    data.initRangle(rangle);
    data.initLife(life);
    data.setPlaceInitPoint(place);
    data.setMoveXV(moveX);
    data.setMoveYV(moveY);
    data.setMoveInitDest(dest);
    return data;
}

// Test names are built from this text, so each case needs a unique name made of letters and
// digits.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param)
{
    return param.param.name;
}

std::string stateOf(const BoxActor* ball)
{
    // There is no current state until the first update has entered one; that reads as an empty
    // string.
    const ruvo::State* state = ball->getStateManager()->getNowState();
    return state != nullptr ? state->getStateName() : std::string();
}

/// The state that the ball's next update enters.
std::string nextStateOf(const BoxActor* ball)
{
    const ruvo::State* state = ball->getStateManager()->getNewState();
    return state != nullptr ? state->getStateName() : std::string();
}

class BallTest : public ActorWorld
{
protected:
    /// A ball through the manager's pool, reporting to the test's level builder, live and updated
    /// once (a pending ball joins at the end of the manager's next pass).
    BoxActor* makeBall(const BoxActorData& data, bool reports = true)
    {
        BoxActor* ball = manager()->createEnemy(m_pParent, world(), data);
        EXPECT_NE(ball, nullptr);
        if (ball != nullptr && reports) {
            // With reports set to false the ball has no user data and the books do not know it.
            ball->setUserData(&builder());
            // This enters one ball and its life in the books, so the later checks on amount and
            // life start from a true balance.
            builder().addEnemyAmountLife(data.getLife());
        }
        // The first frame takes the pending ball in, the second gives it its first update.
        frames(2);
        return ball;
    }

    // Do not call this on a ball that has left the scene: its body info is null by then.
    static b2Body* bodyOf(const BoxActor* ball) { return ball->getBodyInfo()->getB2Body(); }

    /// The balls alive now, found through the manager (pending ones included).
    std::vector<BoxActor*> liveBalls(const std::set<BoxActor*>& exclude = {}) const
    {
        // The search goes over the parent's children by type. A dying ball can still be a child,
        // so both flags are checked as well.
        std::vector<BoxActor*> balls;
        for (engine::Node* child : m_pParent->getChildren()) {
            auto* ball = dynamic_cast<BoxActor*>(child);
            if (ball != nullptr && !ball->getIsDead() && !ball->getIsCanRemove() && exclude.count(ball) == 0) {
                balls.push_back(ball);
            }
        }
        return balls;
    }
};

// [SECTION] Making

TEST_F(BallTest, IsMadeInertWithItsSizeNumberAndSpin)
{
    BoxActorData data = ballData(2, 41.2f, engine::Vec2(-300.0f, 1500.0f));
    data.setAngleV(0.8f);
    BoxActor* ball = makeBall(data);

    // The actor node itself stays hidden. What the player sees is a separate picture under the
    // same parent, so the tests read position, scale and turn from the picture.
    EXPECT_FALSE(ball->isVisible());
    engine::Sprite* picture = ball->getSpriteNode();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), m_pParent);
    EXPECT_EQ(picture->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.3f);
    EXPECT_EQ(ball->getLabel()->getParent(), picture);
    // The number is the life rounded up: 41.2 shows as 42.
    EXPECT_EQ(ball->getLabel()->getString(), "42");
    EXPECT_EQ(ball->getShowLife(), 42);
    EXPECT_NE(picture->getSpriteFrame(), nullptr);

    b2Body* body = bodyOf(ball);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    // The radius goes with the scale: 195 pixels is 150 times 1.3.
    EXPECT_FLOAT_EQ(body->GetFixtureList()->GetShape()->m_radius, 195.0f / 32.0f);
    EXPECT_FLOAT_EQ(body->GetFixtureList()->GetRestitution(), 1.0f);
    EXPECT_EQ(filterOf(body).categoryBits, PhysicsCategory::Inert);
    EXPECT_EQ(filterOf(body).maskBits, PhysicsCategory::BallInitMask);
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 0.0f);
    EXPECT_FLOAT_EQ(body->GetAngularVelocity(), 0.8f);
    EXPECT_EQ(stateOf(ball), "InitMove");
}

// One placement and the state expected after the first update.
struct FirstStateCase
{
    const char* name;
    float x;
    bool split;
    const char* state;
};

class BallFirstState : public BallTest, public ::testing::WithParamInterface<FirstStateCase>
{
};

// Both screen edges count as outside: x 0 and x 1536 start with "InitMove", 700 with "Move". A
// split half skips this choice and starts with "SplitMove" even at -200.
TEST_P(BallFirstState, DependsOnWhereItIsPlaced)
{
    BoxActorData data = ballData(1, 10.0f, engine::Vec2(GetParam().x, 1500.0f));
    data.setIsSplit(GetParam().split);
    BoxActor* ball = makeBall(data);
    EXPECT_EQ(stateOf(ball), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Places, BallFirstState,
                         ::testing::Values(FirstStateCase{"LeftOfTheScreen", -200.0f, false, "InitMove"},
                                           FirstStateCase{"OnTheLeftEdge", 0.0f, false, "InitMove"},
                                           FirstStateCase{"RightOfTheScreen", 1536.0f, false, "InitMove"},
                                           FirstStateCase{"OnTheScreen", 700.0f, false, "Move"},
                                           FirstStateCase{"SplitHalf", 700.0f, true, "SplitMove"},
                                           FirstStateCase{"SplitHalfOffScreen", -200.0f, true, "SplitMove"}),
                         caseName<FirstStateCase>);

// [SECTION] Moving

TEST_F(BallTest, RollsInStraightMovesThenFliesUnderGravity)
{
    BoxActor* ball = makeBall(ballData(1, 10.0f, engine::Vec2(-200.0f, 1500.0f), 320.0f, 64.0f, 400.0f));
    // The queued state is polled because the position is then still the one where the roll-in
    // ended. The way from -200 to 75 is no whole number of steps at 320 pixels a second, so the
    // exact match shows that the ball is set on its end point.
    ASSERT_TRUE(frameUntil([&] { return nextStateOf(ball) != "InitMove"; }));
    EXPECT_FLOAT_EQ(ball->getSpriteNode()->getPositionX(), 75.0f);

    frame();
    EXPECT_EQ(stateOf(ball), "Move");
    b2Body* body = bodyOf(ball);
    EXPECT_EQ(filterOf(body).categoryBits, PhysicsCategory::Ball);
    EXPECT_EQ(filterOf(body).maskBits, PhysicsCategory::BallMoveMask);
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 0.0f);
    // 320 and 64 pixels a second become 10 and 2 for the body.
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, 10.0f);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, 2.0f);

    ASSERT_TRUE(frameUntil([&] { return stateOf(ball) == "FreeMove"; }));
    // The end is noticed after a step, so the ball may have gone a few pixels beyond 400.
    EXPECT_GE(ball->getSpriteNode()->getPositionX(), 400.0f);
    EXPECT_EQ(filterOf(body).maskBits, PhysicsCategory::BallFreeMoveMask);
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 1.0f);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, 10.0f);
}

TEST_F(BallTest, SmallestBallRollsInUntilItsCentreReachesTheEdge)
{
    BoxActor* ball = makeBall(ballData(0, 10.0f, engine::Vec2(1800.0f, 1500.0f), -200.0f));
    ASSERT_TRUE(frameUntil([&] { return nextStateOf(ball) != "InitMove"; }));
    // The smallest ball stops with its centre on the edge, whereas the size 1 ball above went 75
    // pixels further in.
    EXPECT_FLOAT_EQ(ball->getSpriteNode()->getPositionX(), 1536.0f);
    EXPECT_FLOAT_EQ(bodyOf(ball)->GetPosition().x, 1536.0f / 32.0f);
}

TEST_F(BallTest, ABallThatLeavesTheWorldAliveHandsBackItsLife)
{
    BoxActor* ball = makeBall(ballData(0, 12.0f, engine::Vec2(700.0f, 1500.0f)));
    ASSERT_TRUE(frameUntil([&] { return stateOf(ball) == "FreeMove"; }));
    // Picture and body are moved together, so neither one can pull the other back onto the screen.
    ball->getSpriteNode()->setPosition(700.0f, 3100.0f);
    bodyOf(ball)->SetTransform(b2Vec2(700.0f / 32.0f, 3100.0f / 32.0f), 0.0f);
    ASSERT_TRUE(frameUntil([&] { return stateOf(ball) == "Dead"; }, 5));

    // Its full life of 12 leaves the books and it counts as killed, although no hit was made.
    EXPECT_EQ(builder().getEnemyActiveAmount(), 0);
    EXPECT_FLOAT_EQ(builder().getEnemyActiveLife(), 0.0f);
    EXPECT_EQ(builder().getEnemyKilledCount(), 1);
}

// [SECTION] Hits

TEST_F(BallTest, AHitBeyondTheNumberKillsAndCountsWhole)
{
    BoxActor* ball = makeBall(ballData(0, 5.0f, engine::Vec2(700.0f, 1500.0f)));
    builder().addEnemyAmountLife(20.0f); // another ball alive, so the books do not floor at 0
    const float lifeBefore = builder().getEnemyActiveLife();

    ball->attacted(8, engine::Vec2(700.0f, 1500.0f));

    // The whole hit is booked, not just the 5 that were left: 5 + 20 - 8 = 17. The score counts
    // the full 8 as well.
    EXPECT_FLOAT_EQ(builder().getEnemyActiveLife(), lifeBefore - 8.0f);
    EXPECT_EQ(playData()->getCurrentScore(), 8);
    EXPECT_TRUE(ball->getIsDead());
    EXPECT_FALSE(ball->getLabel()->isVisible());
    // The one still active is the ball entered by hand above.
    EXPECT_EQ(builder().getEnemyActiveAmount(), 1);

    ball->attacted(8, engine::Vec2(700.0f, 1500.0f));
    EXPECT_EQ(playData()->getCurrentScore(), 8) << "a dying ball takes no more hits";
    frame();
    EXPECT_EQ(stateOf(ball), "Dead");
    EXPECT_EQ(builder().getEnemyKilledCount(), 1);
}

// One mix of switches; the expected numbers are worked out from the tables in the test body.
struct ScoreCase
{
    const char* name;
    bool bounce;
    bool coinDouble;
    bool mad;
    bool bossMade;
    int mode;
};

class BallScore : public BallTest, public ::testing::WithParamInterface<ScoreCase>
{
};

TEST_P(BallScore, FollowsBounceCoinDoubleAndMad)
{
    const ScoreCase& c = GetParam();
    playData()->init(c.mode);
    playData()->setIsCoinDouble(c.coinDouble);
    playData()->setIsMad(c.mad);
    // A life of 1000 keeps the ball alive, so the hit is measured without a death or a split.
    BoxActorData data = ballData(1, 1000.0f, engine::Vec2(700.0f, 1500.0f));
    data.setIsBounce(c.bounce);
    data.setIsBossCreate(c.bossMade);
    if (c.bossMade) {
        data.setEnemyID(5);
    }
    BoxActor* ball = makeBall(data);
    const float lifeBefore = builder().getEnemyActiveLife();

    ball->attacted(10, engine::Vec2(700.0f, 1500.0f));

    GameData& tables = velmora_test::shippedGameData();
    float damage = 10.0f;
    // The mad factor depends on who made the ball first and on the mode second. An ordinary ball
    // in the general mode gets none, which "MadInTheGeneralMode" pins down.
    if (c.mad && c.bossMade) {
        damage *= tables.getBounsBallsConfig()->getFloat(3, "param1", 1.0f);
    } else if (c.mad && c.mode == GamePlayData::Endless) {
        damage *= tables.getEndlessPropConfig()->getFloat(3, "parm2", 1.0f);
    }
    // The score starts from the damage after the mad factor. Bounce and coin double then raise the
    // score alone: with both on, 10 damage scores 10 times the reward times 2, while the ball
    // still loses 10.
    float score = damage;
    if (c.bounce) {
        score *= tables.getBounceBallConfig()->getFloat(2, "reward", 1.0f);
    }
    if (c.coinDouble) {
        score *= 2.0f;
    }
    EXPECT_FLOAT_EQ(ball->getBoxActorData().getLife(), 1000.0f - damage);
    EXPECT_FLOAT_EQ(builder().getEnemyActiveLife(), lifeBefore - damage);
    // The score is a whole number, so a fraction is cut off.
    EXPECT_EQ(playData()->getCurrentScore(), static_cast<int>(score));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BallScore,
    ::testing::Values(ScoreCase{"Plain", false, false, false, false, GamePlayData::General},
                      ScoreCase{"Bounce", true, false, false, false, GamePlayData::General},
                      ScoreCase{"BounceUnderCoinDouble", true, true, false, false, GamePlayData::General},
                      ScoreCase{"MadInTheGeneralMode", false, false, true, false, GamePlayData::General},
                      ScoreCase{"MadInTheEndlessMode", false, false, true, false, GamePlayData::Endless},
                      ScoreCase{"MadOnABossBall", false, false, true, true, GamePlayData::General}),
    caseName<ScoreCase>);

TEST_F(BallTest, MadFactorsOfTheShippedTablesAreNotOne)
{
    // Otherwise the mad cases above could not tell a factor from none.
    GameData& tables = velmora_test::shippedGameData();
    EXPECT_NE(tables.getBounsBallsConfig()->getFloat(3, "param1", 1.0f), 1.0f);
    EXPECT_NE(tables.getEndlessPropConfig()->getFloat(3, "parm2", 1.0f), 1.0f);
    EXPECT_NE(tables.getBounceBallConfig()->getFloat(2, "reward", 1.0f), 1.0f);
}

TEST_F(BallTest, NumberRoundsUpAndTheLabelGoesAtZero)
{
    BoxActor* ball = makeBall(ballData(0, 1.5f, engine::Vec2(700.0f, 1500.0f)));
    EXPECT_EQ(ball->getLabel()->getString(), "2");
    ball->attacted(1, engine::Vec2());
    EXPECT_FLOAT_EQ(ball->getBoxActorData().getLife(), 0.5f);
    // The label's text follows in the next update, whereas the label of a killed ball is hidden
    // straight away, as the last check shows without a frame.
    frame();
    EXPECT_EQ(ball->getLabel()->getString(), "1");
    EXPECT_TRUE(ball->getLabel()->isVisible());
    ball->attacted(1, engine::Vec2());
    EXPECT_TRUE(ball->getIsDead());
    EXPECT_FALSE(ball->getLabel()->isVisible());
}

TEST_F(BallTest, TheNumberTurnsWithTheBallAndStandsUprightWhenItChanges)
{
    BoxActorData data = ballData(1, 40.0f, engine::Vec2(700.0f, 1500.0f));
    data.setAngleV(2.0f);
    BoxActor* ball = makeBall(data);
    // The label is a child of the picture, so its turn on the screen is the sum of both rotations.
    const auto numberTurn = [ball] { return ball->getSpriteNode()->getRotation() + ball->getLabel()->getRotation(); };
    // Half a second at 2 radians a second is about 57 degrees, far above the 10 that the checks
    // ask for.
    frames(30);
    ASSERT_GT(std::abs(ball->getSpriteNode()->getRotation()), 10.0f) << "the ball spins";
    EXPECT_GT(std::abs(numberTurn()), 10.0f) << "between changes the number turns with the ball";
    ball->attacted(5, engine::Vec2());
    frame();
    EXPECT_EQ(ball->getLabel()->getString(), "35");
    // Upright when it changes, less the turn of that frame's physics step (2 rad/s for 1/60 s).
    EXPECT_NEAR(numberTurn(), 0.0f, 2.0f) << "a new number stands upright";
}

TEST_F(BallTest, HitsPlayEffectsFromARingOfFive)
{
    BoxActor* ball = makeBall(ballData(1, 100.0f, engine::Vec2(700.0f, 1500.0f)));
    const std::size_t childrenBefore = m_pParent->getChildrenCount();
    for (int i = 0; i < 7; ++i) {
        // Seven quick hits add five nodes: from the sixth hit on, effects already in the ring are
        // used again. The pulse is restarted in the same way, not stacked.
        ball->attacted(1, engine::Vec2(700.0f, 1600.0f));
    }
    EXPECT_EQ(m_pParent->getChildrenCount(), childrenBefore + 5);
    EXPECT_EQ(ball->getSpriteNode()->getNumberOfRunningActions(), 1u) << "one pulse at a time";
    // Ten frames are enough for the pulse to end, and the scale must return to its value from
    // before the hits.
    frames(10);
    EXPECT_FLOAT_EQ(ball->getSpriteNode()->getScale(), 1.0f);
    EXPECT_EQ(ball->getSpriteNode()->getNumberOfRunningActions(), 0u);
}

// [SECTION] Death and split

TEST_F(BallTest, BigBallSplitsDownToFourKills)
{
    // Size 2 with life 100 gives two of size 1 with 50, then four of size 0 with 25. Size 0 does
    // not split.
    BoxActor* ball = makeBall(ballData(2, 100.0f, engine::Vec2(700.0f, 1500.0f)));
    ball->attacted(100, engine::Vec2());
    // The hit marks the ball as dead; the halves are thrown in the update that follows.
    frame();

    std::vector<BoxActor*> halves = liveBalls();
    ASSERT_EQ(halves.size(), 2u);
    std::vector<float> sides;
    for (BoxActor* half : halves) {
        const BoxActorData& data = half->getBoxActorData();
        EXPECT_EQ(data.getRangle(), 1);
        EXPECT_EQ(data.getMaxRangle(), 1);
        EXPECT_FLOAT_EQ(data.getMaxLife(), 50.0f);
        EXPECT_TRUE(data.getIsSplit());
        EXPECT_FLOAT_EQ(data.getMoveInitDest(), -1.0f);
        EXPECT_EQ(half->getUserData(), &builder());
        sides.push_back(data.getMoveXV());
    }
    // The halves fly apart at the same speed, whichever of them comes first in the list.
    EXPECT_FLOAT_EQ(sides[0] + sides[1], 0.0f);
    EXPECT_FLOAT_EQ(std::fabs(sides[0]), 200.0f);
    // A ball that splits is not a kill. The books swap it for its two halves, so the active life
    // stays at 100.
    EXPECT_EQ(builder().getEnemyKilledCount(), 0);
    EXPECT_EQ(builder().getEnemyActiveAmount(), 2);
    EXPECT_FLOAT_EQ(builder().getEnemyActiveLife(), 100.0f);

    // The halves are pending until now; this frame gives them their first state.
    frame();
    for (BoxActor* half : halves) {
        EXPECT_EQ(stateOf(half), "SplitMove");
        half->attacted(50, engine::Vec2());
    }
    frames(2);
    std::vector<BoxActor*> quarters = liveBalls();
    ASSERT_EQ(quarters.size(), 4u);
    for (BoxActor* quarter : quarters) {
        EXPECT_EQ(quarter->getBoxActorData().getRangle(), 0);
        EXPECT_FLOAT_EQ(quarter->getBoxActorData().getMaxLife(), 25.0f);
        quarter->attacted(25, engine::Vec2());
    }
    frames(2);
    EXPECT_TRUE(liveBalls().empty());
    // The kills come from the four smallest balls, not from the three that split.
    EXPECT_EQ(builder().getEnemyKilledCount(), 4);
    EXPECT_EQ(builder().getEnemyActiveAmount(), 0);
}

TEST_F(BallTest, SplitHalvesShootOutThenFallAndALowBallJumpsHigher)
{
    // Standing still in its straight move, so it dies where it was placed.
    BoxActor* ball = makeBall(ballData(1, 10.0f, engine::Vec2(700.0f, 600.0f), 0.0f, 0.0f, 1400.0f));
    ball->attacted(10, engine::Vec2());
    frame();
    std::vector<BoxActor*> halves = liveBalls();
    ASSERT_EQ(halves.size(), 2u);
    for (BoxActor* half : halves) {
        // The lower the ball dies, the higher its halves jump: 0.7 * 2048 is 1433.6, less 600 plus
        // 150 gives 983.6 pixels a second.
        EXPECT_FLOAT_EQ(half->getBoxActorData().getMoveYV(), 0.7f * 2048.0f - 600.0f + 150.0f);
    }
    frame();
    for (BoxActor* half : halves) {
        const b2Vec2 velocity = bodyOf(half)->GetLinearVelocity();
        EXPECT_NEAR(std::fabs(velocity.x), 1000.0f / 32.0f, 0.01f);
        // 983.6 / 32 is about 30.7; the looser bound leaves room for the gravity of the first
        // step.
        EXPECT_GT(velocity.y, 25.0f);
        EXPECT_EQ(filterOf(bodyOf(half)).categoryBits, PhysicsCategory::Ball);
    }
    ASSERT_TRUE(frameUntil([&] { return stateOf(halves[0]) == "FreeMove"; }, 10));
    const b2Vec2 velocity = bodyOf(halves[0])->GetLinearVelocity();
    // The burst sideways at 1000 pixels a second is short; "FreeMove" brings the half back to its
    // normal 200.
    EXPECT_NEAR(std::fabs(velocity.x), 200.0f / 32.0f, 0.01f);
}

TEST_F(BallTest, DeathEffectEndsWithTheBallRemovableAndPooled)
{
    BoxActor* ball = makeBall(ballData(0, 3.0f, engine::Vec2(700.0f, 1500.0f)));
    ball->attacted(3, engine::Vec2());
    frame();
    EXPECT_FALSE(ball->getSpriteNode()->isVisible());
    EXPECT_FALSE(bodyOf(ball)->IsEnabled());
    EXPECT_EQ(ball->getBodyInfo()->getUpType(), UpType::None);
    // 13 frames of 0.05 s are 0.65 s, or 39 steps, so the limit of 60 leaves some slack.
    ASSERT_TRUE(frameUntil([&] { return ball->getIsCanRemove(); }, 60)) << "13 frames at 0.05 s";
    frame();
    EXPECT_FALSE(ball->getIsCanRemove()) << "the sweep pooled it";

    manager()->changleScene(2);
    // The pool hands out the same object with another size, life and map. The checks below cover
    // what death or the old size left behind: the hidden picture and label, the disabled body, the
    // scale and the radius.
    BoxActor* again = manager()->createEnemy(m_pParent, world(), ballData(2, 3.0f, engine::Vec2(-100.0f, 1200.0f)));
    EXPECT_EQ(again, ball);
    EXPECT_EQ(again->getSpriteNode()->getSpriteFrame(), manager()->getBalls()[0]) << "the new map's picture";
    EXPECT_TRUE(again->getSpriteNode()->isVisible());
    EXPECT_TRUE(again->getLabel()->isVisible());
    EXPECT_EQ(again->getLabel()->getString(), "3");
    EXPECT_FLOAT_EQ(again->getSpriteNode()->getScale(), 1.3f);
    EXPECT_FLOAT_EQ(bodyOf(again)->GetFixtureList()->GetShape()->m_radius, 195.0f / 32.0f);
    EXPECT_EQ(filterOf(bodyOf(again)).categoryBits, PhysicsCategory::Inert);
    EXPECT_TRUE(bodyOf(again)->IsEnabled());
    EXPECT_FALSE(again->getIsDead());
    // A reused ball goes through its states from the start again.
    frames(2);
    EXPECT_EQ(stateOf(again), "InitMove");
}

// [SECTION] Bomb and ice

TEST_F(BallTest, BombedBallThrowsNoHalvesAndIsNotKilled)
{
    BoxActor* ball = makeBall(ballData(2, 40.0f, engine::Vec2(700.0f, 1500.0f)));
    manager()->bombAllEnemy();
    frames(2);
    EXPECT_EQ(stateOf(ball), "Bomb");
    EXPECT_TRUE(ball->getIsDead());
    EXPECT_TRUE(liveBalls().empty());
    // The bomb empties the books without a kill or halves, although size 2 would split when shot.
    EXPECT_EQ(builder().getEnemyKilledCount(), 0);
    EXPECT_EQ(builder().getEnemyActiveAmount(), 0);
    EXPECT_FLOAT_EQ(builder().getEnemyActiveLife(), 0.0f);
    ASSERT_TRUE(frameUntil([&] { return ball->getIsCanRemove(); }, 60));
}

TEST_F(BallTest, FrozenStraightMoveResumesWithoutGravity)
{
    BoxActor* ball = makeBall(ballData(1, 10.0f, engine::Vec2(700.0f, 1500.0f), 320.0f, 0.0f, 1400.0f));
    frame();
    ASSERT_EQ(stateOf(ball), "Move");
    manager()->setIceBuff(true);
    // The freeze stops the body at once, without waiting for an update.
    EXPECT_FLOAT_EQ(bodyOf(ball)->GetLinearVelocity().Length(), 0.0f);
    const float x = ball->getSpriteNode()->getPositionX();
    frames(30);
    EXPECT_FLOAT_EQ(ball->getSpriteNode()->getPositionX(), x);
    manager()->setIceBuff(false);
    EXPECT_FLOAT_EQ(bodyOf(ball)->GetLinearVelocity().x, 10.0f);
    // Thawing brings back the gravity that the state had, which is none in a straight move.
    EXPECT_FLOAT_EQ(bodyOf(ball)->GetGravityScale(), 0.0f);
    EXPECT_EQ(stateOf(ball), "Move");
}

TEST_F(BallTest, FrozenFlightResumesWithGravityAndAStateBegunIcedWaits)
{
    // The end point at 720 is near, but the ball has not reached it after these few frames.
    BoxActor* ball = makeBall(ballData(1, 10.0f, engine::Vec2(700.0f, 1500.0f), 320.0f, 0.0f, 720.0f));
    frame();
    ASSERT_EQ(stateOf(ball), "Move");
    manager()->setIceBuff(true);
    // The move reached its end point before the freeze: "FreeMove" is not entered while iced.
    ball->getSpriteNode()->setPositionX(800.0f);
    frames(5);
    EXPECT_EQ(stateOf(ball), "Move");
    manager()->setIceBuff(false);
    ASSERT_TRUE(frameUntil([&] { return stateOf(ball) == "FreeMove"; }, 5));
    EXPECT_FLOAT_EQ(bodyOf(ball)->GetGravityScale(), 1.0f);

    manager()->setIceBuff(true);
    EXPECT_FLOAT_EQ(bodyOf(ball)->GetGravityScale(), 0.0f);
    manager()->setIceBuff(false);
    EXPECT_FLOAT_EQ(bodyOf(ball)->GetGravityScale(), 1.0f);
    // A sleeping body would hang in the air in spite of its gravity, so thawing has to leave it
    // awake.
    EXPECT_TRUE(bodyOf(ball)->IsAwake());
}

TEST_F(BallTest, FreezingTwiceKeepsTheFirstMotion)
{
    BoxActor* ball = makeBall(ballData(1, 10.0f, engine::Vec2(700.0f, 1500.0f), 320.0f, 0.0f, 1400.0f));
    frame();
    ball->setIce(true);
    // The second call finds the ball at rest. If it saved the motion again, the thaw would bring
    // back a speed of 0.
    ball->setIce(true);
    ball->setIce(false);
    EXPECT_FLOAT_EQ(bodyOf(ball)->GetLinearVelocity().x, 10.0f);
}

// [SECTION] Floor and leaving

TEST_F(BallTest, FloorContactShowsTheGroundBurst)
{
    // The ball is sent straight down at 640 pixels a second, so the limit of 120 frames is ample
    // for reaching the floor.
    BoxActor* ball = makeBall(ballData(0, 10.0f, engine::Vec2(700.0f, 600.0f), 0.0f, -640.0f));
    const std::size_t childrenBefore = m_pParent->getChildrenCount();
    ASSERT_TRUE(frameUntil([&] { return m_pParent->getChildrenCount() > childrenBefore; }, 120));
    // The burst was added last, so it is fetched right after the child count rises.
    engine::Node* burst = m_pParent->getChildren().back();
    EXPECT_EQ(burst->getLocalZOrder(), BoxActor::kEffectZOrder);
    EXPECT_NEAR(burst->getPositionY(), velmora_test::kFloorY, 2.0f);
    EXPECT_GT(bodyOf(ball)->GetLinearVelocity().y, 0.0f) << "the ball bounced";
}

TEST_F(BallTest, BallWithoutBuilderDiesQuietly)
{
    BoxActor* ball = makeBall(ballData(1, 4.0f, engine::Vec2(700.0f, 1500.0f)), false);
    ball->attacted(5, engine::Vec2());
    frame();
    EXPECT_EQ(liveBalls().size(), 2u) << "it still splits";
    for (BoxActor* half : liveBalls()) {
        // Halves take over the user data of their parent, here none, so they do not report either.
        EXPECT_EQ(half->getUserData(), nullptr);
    }
    EXPECT_EQ(builder().getEnemyKilledCount(), 0);
    EXPECT_EQ(playData()->getCurrentScore(), 0);
}

TEST_F(BallTest, LeavingTheSceneDestroysTheBody)
{
    BoxActor* ball = makeBall(ballData(1, 4.0f, engine::Vec2(700.0f, 1500.0f)));
    const int bodies = world()->GetBodyCount();
    // The manager lets go of the ball first, so that it no longer updates or sweeps it.
    manager()->clear();
    // Removal may drop the last reference; this one keeps the object alive for the calls below,
    // and the release at the end balances it.
    ball->retain();
    ball->removeActorSelf();
    EXPECT_EQ(world()->GetBodyCount(), bodies - 1);
    EXPECT_EQ(ball->getBodyInfo(), nullptr);
    // With the body gone, an update just marks the ball as removable, and a hit or a bomb must
    // cope with the null body info.
    ball->upActor(kFrame);
    EXPECT_TRUE(ball->getIsCanRemove());
    ball->attacted(3, engine::Vec2());
    ball->bomb();
    ball->release();
}

} // namespace
