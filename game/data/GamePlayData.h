#pragma once

#include <algorithm>
#include <vector>

/// The rules and counters of the current run: the mode, the stage, the levels and vehicle copied
/// from the saved progress at `init`, the score and coins, the revive bookkeeping, the buff flags
/// and the random pools of ball sizes and endless props. Every difficulty figure of a run is a
/// multiple of the run's damage per second (`getDps`), fixed at its first use in a run.
/// One instance, `ruvo::Singleton<GamePlayData>::getIntance()`; game thread only.
class GamePlayData {
public:
    enum Mode { General = 0, Endless = 1 };

    /// Starts a run in the given mode (0 general, 1 endless).
    void init(int mode);

    // [SECTION] Difficulty
    float getDps();
    int getMaxActiveLimit();
    int getStageTotalEnemy();
    float getTotalEnemyLimit();
    float getEnemyInterval();
    float getBossEnemyParm(int n);
    bool getIsBounce();
    /// skillId -1: a ball of the level builder; else the ball program row of the throwing boss.
    /// bonusId: the kind of a boss-made ball, 5 for an ordinary one.
    float getEnemyLife(int index, bool bounce, int size, int skillId, int bonusId);
    /// A size class 0 to 2 from the run's pool (0 when the pool is empty).
    int getEnemyRangle();
    /// A prop id to drop, or -1.
    int getProps();

    // [SECTION] Stage progress
    void setEnemySmallRangleAmount(int size);
    int getSmallRangleAmount() const { return m_nBallAmount; }
    bool getIsReachLvAmount();
    int getNextStage();
    void gotoNextStage();

    // [SECTION] Coins and score
    float getCoins(float life);
    /// The coins of one run stop here, so a claim that multiplies them by its video count still fits an int.
    static constexpr int kMaxRunCoins = 100'000'000;
    void addCurrentCoin(int coins)
    {
        const long long sum = static_cast<long long>(m_nRunCoins) + coins;
        m_nRunCoins = static_cast<int>(std::clamp<long long>(sum, -kMaxRunCoins, kMaxRunCoins));
    }
    int getCurrentCoins() const { return m_nRunCoins; }
    void addCurrentScore(float points);
    int getCurrentScore() const { return m_nScore; }

    // [SECTION] Accessors
    int getCurrentFireSpeed();
    int getCurrentFireSpeedLevel() const { return m_nFireSpeedLevel; }
    int getCurrentFirePowerLevel() const { return m_nFirePowerLevel; }
    const int& getCurrentCarID() const { return m_nCarID; }
    int getCurrentMode() const { return m_nMode; }
    int getCurrentStage() const { return m_nGeneralStage; }
    int getCurrentEndlessStage() const { return m_nEndlessStage; }
    int getCurrentStageSceneID() const { return m_nSceneID; }
    void setCurrentStageSceneID(const int& id) { m_nSceneID = id; }

    // [SECTION] Buffs (switched only by the buff indicators)
    void setIsMad(bool on) { m_bIsMad = on; }
    const bool& getIsMad() const { return m_bIsMad; }
    void setIsIce(bool on) { m_bIsIce = on; }
    const bool& getIsIce() const { return m_bIsIce; }
    void setIsCoinDouble(bool on) { m_bIsCoinDouble = on; }
    const bool& getIsCoinDouble() const { return m_bIsCoinDouble; }

    // [SECTION] Revive
    void addReliveCount() { ++m_nReliveCount; }
    /// Diamonds for the next bought revive: 100, 200, 300 ... within one run.
    int getBuyRelivePrice() const { return 100 + 100 * m_nReliveCount; }
    void setHavaUsePlayVedioRevival(const bool& used) { m_bVideoReviveUsed = used; }
    const bool& getHavaUsePlayVedioRevival() const { return m_bVideoReviveUsed; }

private:
    bool endlessRowApplies();
    void initEnemyRangles();
    void initPropInfo();

    int m_nDps = 0;
    int m_nMode = General;
    int m_nGeneralStage = 1;
    int m_nEndlessStage = 1;
    int m_nSceneID = 0;
    int m_nFireSpeedLevel = 1;
    int m_nFirePowerLevel = 1;
    int m_nCoinLevel = 1;
    int m_nOfflineLevel = 1;
    int m_nCarID = 0;
    int m_nScore = 0;
    int m_nRunCoins = 0;
    int m_nReliveCount = 0;
    bool m_bVideoReviveUsed = false;
    std::vector<int> m_vecSizePool;
    int m_nBallAmount = 0;
    std::vector<int> m_vecPropPool;
    bool m_bIsMad = false;
    bool m_bIsIce = false;
    bool m_bIsCoinDouble = false;
};
