/*
 * Turns the saved levels and the table rows of the current stage into the figures a run is played
 * by: ball life, limits, intervals, drops, coins and score. init must come first, because it
 * copies the saved progress, clears the cached damage figure and fills the two random pools. From
 * then on the getters read the tables by stage number, while ball counting moves the stage on
 * through getIsReachLvAmount and gotoNextStage. The small helpers at the top let a null table read
 * as the caller's fallback.
 */
#include "game/data/GamePlayData.h"

#include "framework/tools/MathTools.h"
#include "framework/tools/Singleton.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Sections: Table lookups, Run start and pools, Difficulty, Stage progress, Coins and score.

// [SECTION] Table lookups

namespace {

// Defaults that no table value takes, so a missing row shows in every figure made from it.
constexpr int kMissingInt = -65534;
constexpr float kMissingFloat = -65534.0f;
// Lies below any row count, so in getNextStage a row without the column still lets the stage
// advance.
constexpr int kNextMissing = -65535;
// A pool entry per weight point; a broken table must not make a pool that fills the memory.
constexpr int kMostPoolEntries = 10000;

GameData& data()
{
    return *ruvo::Singleton<GameData>::getIntance();
}

UserData& progress()
{
    return *ruvo::Singleton<UserData>::getIntance();
}

int intOf(ruvo::ConfigFile* table, int row, const char* column, int fallback)
{
    return table != nullptr ? table->getInt(row, column, fallback) : fallback;
}

float floatOf(ruvo::ConfigFile* table, int row, const char* column, float fallback)
{
    return table != nullptr ? table->getFloat(row, column, fallback) : fallback;
}

int rowsOf(ruvo::ConfigFile* table)
{
    return table != nullptr ? static_cast<int>(table->size()) : 0;
}

// Converting an out-of-range double to int is undefined, so both ends are cut first. The negated
// comparison also catches NaN, which becomes 0.
int clampToInt(double value)
{
    if (!(value > INT_MIN)) {
        return std::isnan(value) ? 0 : INT_MIN;
    }
    return value >= INT_MAX ? INT_MAX : static_cast<int>(value);
}

float rand(float low, float high)
{
    return ruvo::MathTools::randFloatNum(low, high);
}

void appendCopies(std::vector<int>& pool, int value, int copies)
{
    // The pool never passes kMostPoolEntries, so room is not negative and clamp's bounds stay in
    // order: with 9990 entries present, 30 copies add 10. A negative count, such as kMissingInt,
    // adds none.
    const int room = kMostPoolEntries - static_cast<int>(pool.size());
    pool.insert(pool.end(), static_cast<std::size_t>(std::clamp(copies, 0, room)), value);
}

} // namespace

// The endless rules use a row's columns only when its type is 1. A missing row reads as
// kMissingInt and so does not apply; callers then give their own fixed answer.
bool GamePlayData::endlessRowApplies()
{
    return intOf(data().getEndlessStageListConfig(), m_nEndlessStage, "type", kMissingInt) == 1;
}

// [SECTION] Run start and pools

void GamePlayData::init(int mode)
{
    UserData& saved = progress();
    m_nMode = mode;
    m_nGeneralStage = saved.getCurrentGeneralStage();
    m_nEndlessStage = 1;
    m_nSceneID = saved.getCurrentSelectSceneID();
    m_nFireSpeedLevel = saved.getFireSpeedLevel();
    m_nFirePowerLevel = saved.getFirePowerLevel();
    m_nCoinLevel = saved.getCoinLevel();
    m_nOfflineLevel = saved.getOfflineCoinLevel();
    m_nRunCoins = 0;
    m_nScore = 0;
    m_nBallAmount = 0;
    m_nReliveCount = 0;
    m_nCarID = saved.getCurrentSelectCarID();
    // Zero makes getDps work the figure out again for this run.
    m_nDps = 0;
    initPropInfo();
    initEnemyRangles();
    m_bIsMad = false;
    m_bIsIce = false;
    m_bIsCoinDouble = false;
    m_bVideoReviveUsed = false;
}

void GamePlayData::initEnemyRangles()
{
    // One entry per weight point makes an even draw follow the weights: 5, 3 and 2 give ten
    // entries, five of them size 0. Only init calls this, with the endless stage at 1, so that
    // row's weights hold for the whole run.
    m_vecSizePool.clear();
    if (m_nMode == General) {
        for (int size = 0; size < 3; ++size) {
            appendCopies(m_vecSizePool, size, CommonData::m_nEnemyRates[size]);
        }
    } else if (m_nMode == Endless && endlessRowApplies()) {
        static const char* const columns[3] = {"little_ball", "normal_ball", "big_ball"};
        ruvo::ConfigFile* table = data().getEndlessStageListConfig();
        for (int size = 0; size < 3; ++size) {
            appendCopies(m_vecSizePool, size, intOf(table, m_nEndlessStage, columns[size], kMissingInt));
        }
    }
}

void GamePlayData::initPropInfo()
{
    m_vecPropPool.clear();
    ruvo::ConfigFile* table = data().getEndlessPropConfig();
    if (table == nullptr) {
        return;
    }
    for (const auto& [key, row] : table->getAllTables()) {
        const int id = row->getInt("Prop_ID", 1);
        const float chances = row->getFloat("independent_PR1", 0.0f) * 100.0f;
        int copies = 0;
        // Counting up rounds a fraction upwards: a chance of 0.125 gives 12.5 and so 13 copies.
        // The cap ends the loop early for a huge value.
        while (static_cast<float>(copies) < chances && copies < kMostPoolEntries) { // NaN adds none
            ++copies;
        }
        appendCopies(m_vecPropPool, id, copies);
    }
}

int GamePlayData::getEnemyRangle()
{
    if (m_vecSizePool.empty()) {
        return 0; // the gentlest ball, when a broken endless row leaves nothing to draw
    }
    const int last = static_cast<int>(m_vecSizePool.size()) - 1;
    return m_vecSizePool[static_cast<std::size_t>(ruvo::MathTools::randIntNum(0, last))];
}

int GamePlayData::getProps()
{
    if (m_nMode != Endless || !endlessRowApplies()) {
        return -1;
    }
    const float chance = floatOf(data().getEndlessStageListConfig(), m_nEndlessStage, "Prop_PR", 0.0f);
    // Two draws decide a drop: this one whether there is any, the next which one. The negated test
    // makes a NaN chance drop nothing.
    if (!(chance > rand(0.0f, 1.0f)) || m_vecPropPool.empty()) {
        return -1;
    }
    const int last = static_cast<int>(m_vecPropPool.size()) - 1;
    return m_vecPropPool[static_cast<std::size_t>(ruvo::MathTools::randIntNum(0, last))];
}

// [SECTION] Difficulty

float GamePlayData::getDps()
{
    // A positive result is kept until init, so moving to another stage does not change it; a
    // result of 0 or less is worked out again on the next call.
    if (m_nDps > 0) {
        return static_cast<float>(m_nDps);
    }
    // Levels beyond three per stage reached do not count yet (a saved stage may be very large).
    const long long cap = 3LL * m_nGeneralStage;
    // At stage 2 the cap is 6, so a fire speed level of 10 reads row 6.
    const int speedRow = static_cast<int>(std::min<long long>(m_nFireSpeedLevel, cap));
    const int powerRow = static_cast<int>(std::min<long long>(m_nFirePowerLevel, cap));
    const int speed = intOf(data().getFireSpeedConfig(), speedRow, "firespeed", kMissingInt);
    const int power = intOf(data().getFirePowerConfig(), powerRow, "firepower", kMissingInt);
    // Wide arithmetic: the product of two missing values would overflow an int.
    const long long base = static_cast<long long>(power)
        * (static_cast<long long>(speed) + CommonData::m_nBaseFireSpeed);
    m_nDps = clampToInt(static_cast<double>(base));
    // Stage 10 scales by 0.59, so 1005 becomes 592.95 and is cut to 592; from stage 51 on the full
    // figure stands.
    if (m_nGeneralStage <= 50) {
        // Early stages are gentler than the player's real fire: 0.5 at stage 1, 0.99 at 50.
        m_nDps = clampToInt(std::trunc(static_cast<double>(m_nDps) * (0.49 + 0.01 * m_nGeneralStage)));
    }
    return static_cast<float>(m_nDps);
}

int GamePlayData::getMaxActiveLimit()
{
    if (m_nMode == General) {
        return CommonData::m_nMaxEnemyActive;
    }
    if (m_nMode == Endless) {
        return endlessRowApplies()
            ? intOf(data().getEndlessStageListConfig(), m_nEndlessStage, "Number", kMissingInt)
            : 99999999;
    }
    return 0;
}

int GamePlayData::getStageTotalEnemy()
{
    if (m_nMode == General) {
        return intOf(data().getGeneralStageListConfig(), m_nGeneralStage, "parm1", 0);
    }
    if (m_nMode == Endless && endlessRowApplies()) {
        return intOf(data().getEndlessStageListConfig(), m_nEndlessStage, "balls", kMissingInt);
    }
    return 0;
}

float GamePlayData::getTotalEnemyLimit()
{
    const float dps = getDps();
    if (m_nMode == General) {
        const int degree = intOf(data().getGeneralStageListConfig(), m_nGeneralStage, "degree", 0);
        // Degree 1 gives a step of 1 and degree 3 gives 1 + 2 * m_fTotalNumParm; a missing degree
        // reads as 0 and gives 1 - m_fTotalNumParm.
        const float step = std::fma(static_cast<float>(degree - 1), CommonData::m_fTotalNumParm, 1.0f);
        return dps * CommonData::m_fDpsRate * step;
    }
    if (m_nMode == Endless) {
        if (!endlessRowApplies()) {
            return 100000000.0f;
        }
        const int factor = intOf(data().getEndlessStageListConfig(), m_nEndlessStage, "DPS", 0);
        return dps * static_cast<float>(factor);
    }
    return 0.0f;
}

float GamePlayData::getEnemyInterval()
{
    if (m_nMode == General) {
        return CommonData::m_fEnemyInterval;
    }
    if (m_nMode == Endless && endlessRowApplies()) {
        return floatOf(data().getEndlessStageListConfig(), m_nEndlessStage, "Interval", kMissingFloat);
    }
    return 0.0f;
}

float GamePlayData::getBossEnemyParm(int n)
{
    return 1.0f + static_cast<float>(n - 1) * CommonData::m_fBossEneymParm;
}

bool GamePlayData::getIsBounce()
{
    if (m_nMode != Endless || !endlessRowApplies()) {
        return false;
    }
    const float chance = floatOf(data().getEndlessStageListConfig(), m_nEndlessStage, "bounce_ball", 0.0f);
    return chance > rand(0.0f, 1.0f);
}

// Lives are drawn from ranges scaled by getDps. A boss-made ball is settled first, whatever the
// mode: bonus kind 5 takes its rates from the skill row, other kinds from the bonus ball row. Only
// then do the mode's own rules apply.
float GamePlayData::getEnemyLife(int index, bool bounce, int size, int skillId, int bonusId)
{
    const float dps = getDps();
    const auto lifeRange = [dps](ruvo::ConfigFile* table, int row) {
        return rand(dps * floatOf(table, row, "low_rate", 0.0f), dps * floatOf(table, row, "high_rate", 0.0f));
    };
    // A hit on hardChance draws between the normal and hard rates; otherwise the life is drawn
    // between 1 and the normal rate. A missing Special arrives as the negative kMissingFloat and
    // so picks the lower band.
    const auto normalOrHard = [dps](float hardChance) {
        if (hardChance > rand(0.0f, 1.0f)) {
            return rand(dps * CommonData::m_fNormalDpsRate, dps * CommonData::m_fHardDpsRate);
        }
        return rand(1.0f, dps * CommonData::m_fNormalDpsRate);
    };

    if (skillId != -1) {
        return bonusId != 5 ? lifeRange(data().getBounsBallsConfig(), bonusId)
                            : lifeRange(data().getBossSkillConfig(), skillId);
    }
    if (m_nMode == General) {
        if (index < CommonData::m_nInitLowDpsBallCount) {
            return rand(1.0f, dps * CommonData::m_fInitDpsRate);
        }
        return normalOrHard(floatOf(data().getGeneralStageListConfig(), m_nGeneralStage, "hardrate", 0.0f));
    }
    if (m_nMode == Endless) {
        if (!endlessRowApplies()) {
            return 0.0f;
        }
        if (bounce) {
            return lifeRange(data().getBounceBallConfig(), size + 1);
        }
        return normalOrHard(floatOf(data().getEndlessStageListConfig(), m_nEndlessStage, "Special", kMissingFloat));
    }
    return 0.0f;
}

// [SECTION] Stage progress

void GamePlayData::setEnemySmallRangleAmount(int size)
{
    // Adds to the count rather than setting it: sizes 0, 1 and 2 count 1, 2 and 4, so two balls of
    // size 2 and one of size 1 make 10. A negative size resets the count.
    if (size < 0) {
        m_nBallAmount = 0;
        return;
    }
    m_nBallAmount = clampToInt(std::trunc(m_nBallAmount + std::pow(2.0, size)));
}

bool GamePlayData::getIsReachLvAmount()
{
    // The count must pass the total, not just meet it. In endless mode a true answer also moves
    // the stage on and clears the count, so asking again can give another answer; in general mode
    // the stage is left to the caller.
    const bool reached = m_nBallAmount > getStageTotalEnemy();
    if (reached && m_nMode == Endless) {
        m_nBallAmount = 0;
        gotoNextStage();
    }
    return reached;
}

int GamePlayData::getNextStage()
{
    const auto next = [](ruvo::ConfigFile* table, int stage, const char* column) {
        ruvo::ConfigTable* row = table != nullptr ? table->getTable(stage) : nullptr;
        // The column is compared with the row count: with 50 rows, a stage whose column reads 49
        // moves on and one that reads 50 stays. A stage without a row stays too.
        if (row != nullptr && row->getInt(column, kNextMissing) < rowsOf(table)) {
            return stage + 1;
        }
        return stage; // the last row repeats for ever
    };
    if (m_nMode == General) {
        return next(data().getGeneralStageListConfig(), m_nGeneralStage, "stage_id");
    }
    if (m_nMode == Endless) {
        return next(data().getEndlessStageListConfig(), m_nEndlessStage, "Schedule");
    }
    return 0;
}

void GamePlayData::gotoNextStage()
{
    // Neither the cached damage figure nor the random pools are rebuilt here; they last until the
    // next init.
    if (m_nMode == General) {
        m_nGeneralStage = getNextStage();
        m_nBallAmount = 0;
    } else if (m_nMode == Endless) {
        m_nEndlessStage = getNextStage();
        m_nBallAmount = 0;
    }
}

// [SECTION] Coins and score

float GamePlayData::getCoins(float life)
{
    float rate = 0.0f;
    if (m_nMode == General) {
        rate = CommonData::m_fCoinsCountRate;
    } else if (m_nMode == Endless) {
        rate = CommonData::m_fCoinsCountRateEndless;
    } else {
        return 0.0f;
    }
    const float bonus = floatOf(data().getCoinConfig(), m_nCoinLevel, "bonus", 1.0f);
    const float gold = floatOf(data().getCarInfoConfig(), m_nCarID, "gold_level", 1.0f);
    // A gold level of 3 is neutral and each level away from it shifts the coins by 5 percent: 5
    // gives 1.1 and 1 gives 0.9. Without a row the level reads as 1.
    return bonus * (life * rate) * (1.0f + (gold - 3.0f) * 0.05f);
}

// Rounds each award up, so 2.1 points add 3, and carries the run's score into the saved high score
// once it draws level with it.
void GamePlayData::addCurrentScore(float points)
{
    // In single precision every point past 2^24 would be lost.
    m_nScore = clampToInt(static_cast<double>(m_nScore) + std::ceil(static_cast<double>(points)));
    UserData& saved = progress();
    if (m_nScore >= saved.getHeightScore()) {
        saved.setHeightScore(m_nScore);
    }
}

int GamePlayData::getCurrentFireSpeed()
{
    // Reads the row of the full level; the cap of three levels per stage in getDps does not apply
    // here.
    return intOf(data().getFireSpeedConfig(), m_nFireSpeedLevel, "firespeed", kMissingInt)
        + CommonData::m_nBaseFireSpeed;
}
