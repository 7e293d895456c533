/*
 * Checks the rules of a run: damage, ball life and size, stage progress, coins, score, revive
 * price and props. start() writes stage and levels into the shared save and then calls init, which
 * takes them up together with the shipped tables; the tests then drive the returned rules and read
 * the figures back. The second fixture rewrites row 1 of the endless stage table before starting a
 * run, so that a column can be tied to its effect, and puts the row back afterwards.
 */
#include "game/data/GamePlayData.h"

#include "framework/config/ConfigFile.h"
#include "framework/config/ConfigTable.h"
#include "framework/tools/MathTools.h"
#include "game/data/UserData.h"
#include "tests/game/data/ShippedData.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <memory>

namespace {

// The shipped tables: level 0 fires 2 + 4 bullets of power 10; stage 1 has 6 as its ball total;
// StageList has 500 rows and LeveStage 120.
class RunRules : public ::testing::Test {
protected:
    // The save and the tables belong to the whole process, so each test begins from a fresh save;
    // the fixed seed makes the random draws repeat from one run of the program to the next.
    void SetUp() override
    {
        velmora_test::shippedGameData();
        saved() = UserData();
        ruvo::MathTools::setTimeSeed(1);
    }

    static UserData& saved() { return *ruvo::Singleton<UserData>::getIntance(); }

    // The save must be filled before init, which fixes the damage for the whole run. The same
    // m_rules is returned each time, so a second call in a test restarts the object that earlier
    // references point to.
    GamePlayData& start(int mode, int stage = 1, int speedLevel = 0, int powerLevel = 0)
    {
        saved().setCurrentGeneralStage(stage);
        saved().setFireSpeedLevel(speedLevel);
        saved().setFirePowerLevel(powerLevel);
        m_rules.init(mode);
        return m_rules;
    }

    GamePlayData m_rules;
};

TEST_F(RunRules, DamagePerSecondFollowsLevelsAndStage)
{
    // 10 x (2 + 4) x 0.5, the last being the stage factor at stage 1. Fractions are dropped: 59.4
    // gives 59 at stage 50, and 76.5 gives 76 below.
    EXPECT_FLOAT_EQ(start(GamePlayData::General).getDps(), 30.0f) << "power 10, speed 2, stage 1";
    EXPECT_FLOAT_EQ(start(GamePlayData::General, 50).getDps(), 59.0f) << "60 x 0.99 at stage 50";
    EXPECT_FLOAT_EQ(start(GamePlayData::General, 51).getDps(), 60.0f) << "no stage factor past 50";
    // Levels above 3 x stage read row 3: speed 5, power 17 -> 17 x 9 x 0.5.
    EXPECT_FLOAT_EQ(start(GamePlayData::General, 1, 10, 10).getDps(), 76.0f);
    // Three times INT_MAX does not fit an int, so the cap on levels must not depend on that
    // product. Row 100 then counts in full: power 1016 and speed 102 + 4, with no stage factor.
    EXPECT_FLOAT_EQ(start(GamePlayData::General, INT_MAX, 100, 100).getDps(), 1016.0f * 106.0f)
        << "a stage from a damaged save caps nothing and overflows nothing";
}

TEST_F(RunRules, DamagePerSecondStaysFixedForTheRun)
{
    GamePlayData& rules = start(GamePlayData::General);
    ASSERT_FLOAT_EQ(rules.getDps(), 30.0f);
    saved().setFirePowerLevel(50);
    rules.gotoNextStage();
    EXPECT_EQ(rules.getCurrentStage(), 2);
    EXPECT_FLOAT_EQ(rules.getDps(), 30.0f);
}

TEST_F(RunRules, GeneralStageLimitsAndTheGentleOpening)
{
    GamePlayData& rules = start(GamePlayData::General);
    EXPECT_EQ(rules.getMaxActiveLimit(), 5);
    EXPECT_EQ(rules.getStageTotalEnemy(), 6);
    // 30 x 1.2; the stage 51 case below has the factor twice.
    EXPECT_FLOAT_EQ(rules.getTotalEnemyLimit(), 36.0f) << "dps 30 at degree 1";
    EXPECT_FLOAT_EQ(rules.getEnemyInterval(), 2.0f);
    for (int index = 0; index < 3; ++index) {
        // The first four arguments are the ball's index, whether it bounces, its size, and -1 for
        // a ball that no boss throws. The upper bound is 0.3 x 30 = 9.
        const float life = rules.getEnemyLife(index, false, 0, -1, 5);
        EXPECT_GE(life, 1.0f);
        EXPECT_LE(life, 9.0f) << "the first three balls get at most 0.3 x dps";
    }
    // Stage 51 is at degree 3: 60 x 1.2 x 1.2.
    EXPECT_FLOAT_EQ(start(GamePlayData::General, 51).getTotalEnemyLimit(), 86.4f);
}

TEST_F(RunRules, CoinValueOfALife)
{
    EXPECT_FLOAT_EQ(start(GamePlayData::General).getCoins(100.0f), 4.1f)
        << "bonus 1 at coin level 0, vehicle 0 at gold level 3";
    EXPECT_FLOAT_EQ(start(GamePlayData::Endless).getCoins(100.0f), 2.1f);
    EXPECT_FLOAT_EQ(start(7).getCoins(100.0f), 0.0f);
}

TEST_F(RunRules, TheCoinsOfARunStopAtTheirCap)
{
    GamePlayData& run = start(GamePlayData::General);
    run.addCurrentCoin(INT_MAX);
    run.addCurrentCoin(INT_MAX);
    EXPECT_EQ(run.getCurrentCoins(), GamePlayData::kMaxRunCoins);
    // Negative amounts are taken off the capped figure, so coins above the cap are gone for good.
    run.addCurrentCoin(-1);
    EXPECT_EQ(run.getCurrentCoins(), GamePlayData::kMaxRunCoins - 1);
}

TEST_F(RunRules, GeneralSizePoolDrawsThirtyFiftyFiveFifteen)
{
    GamePlayData& rules = start(GamePlayData::General);
    std::array<int, 3> counts{};
    // With 20000 draws the standard deviation of a share is at most about 0.0035, so a tolerance
    // of 0.02 is hardly ever missed by chance.
    constexpr int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const int size = rules.getEnemyRangle();
        ASSERT_GE(size, 0);
        ASSERT_LE(size, 2);
        ++counts[static_cast<std::size_t>(size)];
    }
    EXPECT_NEAR(counts[0] / double(draws), 0.30, 0.02);
    EXPECT_NEAR(counts[1] / double(draws), 0.55, 0.02);
    EXPECT_NEAR(counts[2] / double(draws), 0.15, 0.02);
}

TEST_F(RunRules, GeneralStageEndsOnlyPastItsTotal)
{
    GamePlayData& rules = start(GamePlayData::General);
    rules.setEnemySmallRangleAmount(2);
    // Sizes 2 and 1 together add 6, which is exactly the ball total of stage 1.
    rules.setEnemySmallRangleAmount(1);
    EXPECT_EQ(rules.getSmallRangleAmount(), 6);
    EXPECT_FALSE(rules.getIsReachLvAmount()) << "equal to the total is not enough";
    rules.setEnemySmallRangleAmount(0);
    EXPECT_TRUE(rules.getIsReachLvAmount());
    EXPECT_EQ(rules.getCurrentStage(), 1) << "the general stage moves on only through gotoNextStage";
    // -1 is no size but sets the count back to zero.
    rules.setEnemySmallRangleAmount(-1);
    EXPECT_EQ(rules.getSmallRangleAmount(), 0);
}

TEST_F(RunRules, EndlessStageMovesOnByItself)
{
    GamePlayData& rules = start(GamePlayData::Endless, 40);
    EXPECT_EQ(rules.getCurrentEndlessStage(), 1) << "an endless run always starts at row 1";
    const int total = rules.getStageTotalEnemy();
    // One round more than the total, as a stage ends only when the count passes it. The last call
    // moves to row 2 and clears the count, while the reached flag stays set for the caller.
    for (int amount = 0; amount <= total; amount += 1) {
        rules.setEnemySmallRangleAmount(0);
    }
    EXPECT_TRUE(rules.getIsReachLvAmount());
    EXPECT_EQ(rules.getSmallRangleAmount(), 0);
    EXPECT_EQ(rules.getCurrentEndlessStage(), 2);
}

TEST_F(RunRules, TheLastRowOfAStageTableRepeats)
{
    GamePlayData& general = start(GamePlayData::General, 499);
    EXPECT_EQ(general.getNextStage(), 500);
    general.gotoNextStage();
    EXPECT_EQ(general.getNextStage(), 500);
    general.gotoNextStage();
    EXPECT_EQ(general.getCurrentStage(), 500);

    GamePlayData& endless = start(GamePlayData::Endless);
    // From row 1 it takes 119 steps to reach row 120, so the remaining 11 must leave it there.
    for (int step = 0; step < 130; ++step) {
        endless.gotoNextStage();
    }
    EXPECT_EQ(endless.getCurrentEndlessStage(), 120);
    EXPECT_EQ(endless.getNextStage(), 120);
}

TEST_F(RunRules, ScoreRoundsUpAndCarriesTheBestScore)
{
    GamePlayData& rules = start(GamePlayData::General);
    saved().setHeightScore(5);
    // 2.1 counts as 3, so adding 2 reaches the saved best of 5 exactly, and 10 more lifts both to
    // 15.
    rules.addCurrentScore(2.1f);
    EXPECT_EQ(rules.getCurrentScore(), 3);
    EXPECT_EQ(saved().getHeightScore(), 5);
    rules.addCurrentScore(2.0f);
    EXPECT_EQ(saved().getHeightScore(), 5) << "reaching the best score keeps it level";
    rules.addCurrentScore(10.0f);
    EXPECT_EQ(saved().getHeightScore(), 15);
}

TEST_F(RunRules, LargeScoresAddExactly)
{
    GamePlayData& rules = start(GamePlayData::General);
    // From 2^24 on a float no longer holds every whole number: 2^24 + 1 would round back to 2^24,
    // so a total summed in float would lose the single point added next. The 2.5 counts as 3,
    // giving 2^24 + 4.
    const int twoTo24 = 1 << 24;
    rules.addCurrentScore(static_cast<float>(twoTo24));
    rules.addCurrentScore(1.0f);
    EXPECT_EQ(rules.getCurrentScore(), twoTo24 + 1);
    rules.addCurrentScore(2.5f);
    EXPECT_EQ(rules.getCurrentScore(), twoTo24 + 4);
    for (int hit = 0; hit < 1000; ++hit) {
        rules.addCurrentScore(3.0f);
    }
    EXPECT_EQ(rules.getCurrentScore(), twoTo24 + 3004);
    EXPECT_EQ(saved().getHeightScore(), twoTo24 + 3004);
}

TEST_F(RunRules, RevivePriceGrowsWithinARun)
{
    GamePlayData& rules = start(GamePlayData::General);
    for (int price : {100, 200, 300}) {
        EXPECT_EQ(rules.getBuyRelivePrice(), price);
        rules.addReliveCount();
    }
    // rules is the very object being restarted, so it shows the price back at its start.
    start(GamePlayData::General);
    EXPECT_EQ(rules.getBuyRelivePrice(), 100);
}

TEST_F(RunRules, PropsDropOnlyInTheEndlessMode)
{
    GamePlayData& general = start(GamePlayData::General);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(general.getProps(), -1);
    }
    GamePlayData& endless = start(GamePlayData::Endless);
    int dropped = 0;
    for (int i = 0; i < 2000; ++i) {
        const int prop = endless.getProps();
        if (prop != -1) {
            EXPECT_GE(prop, 1);
            EXPECT_LE(prop, 4);
            ++dropped;
        }
    }
    EXPECT_NEAR(dropped / 2000.0, 0.08, 0.03) << "Prop_PR of the endless rows";
}

TEST_F(RunRules, AnUnknownModeYieldsNothing)
{
    GamePlayData& rules = start(2);
    EXPECT_EQ(rules.getMaxActiveLimit(), 0);
    EXPECT_EQ(rules.getStageTotalEnemy(), 0);
    EXPECT_FLOAT_EQ(rules.getTotalEnemyLimit(), 0.0f);
    EXPECT_FLOAT_EQ(rules.getEnemyInterval(), 0.0f);
    EXPECT_FLOAT_EQ(rules.getEnemyLife(5, false, 0, -1, 5), 0.0f);
    EXPECT_FALSE(rules.getIsBounce());
    EXPECT_EQ(rules.getProps(), -1);
    EXPECT_EQ(rules.getNextStage(), 0);
}

// -- The endless stage row ------------------------------------------------------------------------

/// Endless stage 1 with columns of the test's choosing; the shipped row comes back afterwards.
class EndlessRow : public RunRules {
protected:
    // The base loads the tables, so it has to come first; the copy is taken before a test changes
    // the row.
    void SetUp() override
    {
        RunRules::SetUp();
        m_pShipped.reset(table()->getTable(1)->copy());
    }
    // Runs after a failed assertion too, so the shared table has its own row again for the next
    // test. release() gives up the fixture's hold, so the row outlives the fixture.
    void TearDown() override { table()->setTable(1, m_pShipped.release()); }

    static ruvo::ConfigFile* table() { return velmora_test::shippedGameData().getEndlessStageListConfig(); }
    static void set(const char* column, float value) { table()->setFloat(1, column, value); }

    /// An endless run on the row as it now stands (the pools are built at the start); dps 30.
    GamePlayData& run() { return start(GamePlayData::Endless); }

    std::unique_ptr<ruvo::ConfigTable> m_pShipped;
};

TEST_F(EndlessRow, NumberBallsDpsAndIntervalSetTheStagesLimits)
{
    set("Number", 7.0f);
    set("balls", 12.0f);
    set("DPS", 3.0f);
    set("Interval", 1.25f);
    GamePlayData& rules = run();
    ASSERT_FLOAT_EQ(rules.getDps(), 30.0f);
    EXPECT_EQ(rules.getMaxActiveLimit(), 7);
    EXPECT_EQ(rules.getStageTotalEnemy(), 12);
    EXPECT_FLOAT_EQ(rules.getTotalEnemyLimit(), 90.0f) << "dps x DPS";
    EXPECT_FLOAT_EQ(rules.getEnemyInterval(), 1.25f);
}

TEST_F(EndlessRow, BounceAndSpecialChancesDecideTheKindAndTheLifeOfABall)
{
    ruvo::ConfigFile* bounceRows = velmora_test::shippedGameData().getBounceBallConfig();
    // A ball of size 1 reads row 2, so the row is the size plus one.
    const float low = 30.0f * bounceRows->getFloat(2, "low_rate", 0.0f);
    const float high = 30.0f * bounceRows->getFloat(2, "high_rate", 0.0f);
    ASSERT_LT(low, high);
    struct Case {
        float bounceChance;
        float specialChance;
        bool bounce;
        float lowest;
        float highest;
    };
    // Chance 2 always wins its draw and 0 never does; bounce balls take their size's row.
    for (const Case& c : {Case{2.0f, 0.0f, true, low, high}, Case{0.0f, 2.0f, false, 45.0f, 90.0f},
             Case{0.0f, 0.0f, false, 1.0f, 45.0f}}) {
        set("bounce_ball", c.bounceChance);
        set("Special", c.specialChance);
        GamePlayData& rules = run();
        for (int ball = 0; ball < 50; ++ball) {
            const bool bounce = rules.getIsBounce();
            ASSERT_EQ(bounce, c.bounce) << c.bounceChance;
            // With dps 30, a special ball gets 1.5 to 3 times that, 45 to 90, and an ordinary one
            // 1 to 45. The 45 holds from ball 0 on, so the gentle opening of the general mode does
            // not apply to special balls here.
            const float life = rules.getEnemyLife(ball, bounce, 1, -1, 5);
            EXPECT_GE(life, c.lowest) << c.bounceChance << " " << c.specialChance;
            EXPECT_LE(life, c.highest) << c.bounceChance << " " << c.specialChance;
        }
    }
}

TEST_F(EndlessRow, SizesAndPropsAreDrawnFromTheRowsPools)
{
    set("little_ball", 0.0f);
    set("normal_ball", 0.0f);
    set("big_ball", 4.0f);
    set("Prop_PR", 2.0f);
    GamePlayData& rules = run();
    std::set<int> props;
    for (int draw = 0; draw < 200; ++draw) {
        ASSERT_EQ(rules.getEnemyRangle(), 2);
        // A draw without a prop would put -1 in the set and fail the comparison below.
        props.insert(rules.getProps());
    }
    EXPECT_EQ(props, (std::set<int>{1, 2, 3, 4})) << "every prop of the prop table, none missing";

    set("Prop_PR", 0.0f);
    EXPECT_EQ(run().getProps(), -1);
}

TEST_F(EndlessRow, ARowWhoseTypeIsNotOneAppliesNothing)
{
    // A row without a type must act like one of type 2. Both chances are set to certain wins, so a
    // bounce or a prop would show that the row was applied after all.
    for (const bool missing : {false, true}) {
        if (missing) {
            table()->deleteField("1", "type");
        } else {
            set("type", 2.0f);
        }
        set("bounce_ball", 2.0f);
        set("Prop_PR", 2.0f);
        GamePlayData& rules = run();
        // The two caps stand at huge figures here, so they limit nothing in practice, while the
        // ball total is 0.
        EXPECT_EQ(rules.getMaxActiveLimit(), 99999999) << missing;
        EXPECT_EQ(rules.getStageTotalEnemy(), 0) << missing;
        EXPECT_FLOAT_EQ(rules.getTotalEnemyLimit(), 100000000.0f) << missing;
        EXPECT_FLOAT_EQ(rules.getEnemyInterval(), 0.0f) << missing;
        EXPECT_FALSE(rules.getIsBounce()) << missing;
        EXPECT_FLOAT_EQ(rules.getEnemyLife(5, false, 1, -1, 5), 0.0f) << missing;
        EXPECT_EQ(rules.getProps(), -1) << missing;
        EXPECT_EQ(rules.getEnemyRangle(), 0) << "no pool to draw from: the smallest size";
        // A ball thrown by a boss does not depend on the row.
        EXPECT_GT(rules.getEnemyLife(5, false, 1, 1, 1), 0.0f) << missing;
    }
}

} // namespace
