#pragma once
// The stage driver of one run.
//
// Owned by the play layer (plain new in its constructor, delete in its destructor), which calls
// `updata` every frame while its machine is in "GamePlay". The builder counts its spawn timers down,
// starts the first stage (a boss stage begins with the HUD's warning), makes numbered balls while
// the run's limits allow, notices the end of a stage and hands over to the level-complete dialog,
// and makes bosses, boss-thrown balls, coins and (endless mode) props.
//
// Every actor it makes carries the builder as its engine node's user data; through it the actors
// reach the play layer, the boss buff manager and the bookkeeping below. All make operations do
// nothing while the builder has no play layer. Game thread only.
#include <memory>

#include "engine/base/Geometry.h"

class BossBoxActor;
class BossBuffManager;
class GamePlayLayer;
class UIGamePlay;

class GameLevelBuilder
{
public:
    /// The layer is not owned; the boss buff manager is made here and owned.
    explicit GameLevelBuilder(GamePlayLayer* layer);
    ~GameLevelBuilder();
    GameLevelBuilder(const GameLevelBuilder&) = delete;
    GameLevelBuilder& operator=(const GameLevelBuilder&) = delete;

    /// The per-frame step; nothing unless the layer's next state is "GamePlay".
    void updata(float dt);

    /// One ball from the level builder; it counts toward the stage.
    void createEnemys();
    /// One ball thrown out by a boss: `skillId` is the boss-skill table row of the boss's current
    /// ball program (0 places the ball at `position`), `skillCount` the boss's wave counter.
    /// Boss-made balls never count toward a stage.
    void createEnemysWithBoss(int skillId, engine::Vec2 position, int skillCount);
    /// The boss of the current general stage; it becomes the current boss.
    void createBoss();
    /// The coins of a destroyed ball of that life; in the endless mode also a prop draw.
    void createCoin(float life, engine::Vec2 position, bool critical);
    /// One falling prop when the run's prop draw gives one.
    void createProp(engine::Vec2 position);

    // [SECTION] Bookkeeping, called by the actors
    /// A builder ball or a split half joined the play.
    void addEnemyAmountLife(float life);
    void removeEnemyAmount(bool all);
    void removeEnemyLife(float life, bool all);
    /// `fromAmount`: the stage's whole ball amount counts as killed (a dying boss); else one
    /// smallest ball more. Refreshes the HUD's stage display.
    void addEnemyKilled(bool fromAmount);
    /// Ends a boss stage (nothing outside one): the next stage waits for the level-complete dialog.
    /// Once the run is lost ("GameOver" queued) the stage stays; a revive ends it at its next step.
    void removeBoss();
    /// Adds the points to the run's score and refreshes the HUD's counters.
    void upScoreUI(float points);

    GamePlayLayer* getGamePlayLayer() const { return m_pGamePlayLayer; }
    BossBuffManager* getBuffManager() const { return m_pBossBuffManager.get(); }
    int getEnemyKilledCount() const { return m_nEnemyKilledCount; }

    // [SECTION] Counters and flags, as the limits and the stage end judge them
    BossBoxActor* getCurrentBoss() const { return m_pCurrentBoss; }
    bool getIsBossStage() const { return m_bIsBossStage; }
    bool getIsWaiting() const { return m_bIsWaiting; }
    int getEnemyCreatedCount() const { return m_nEnemyCreatedCount; }
    int getEnemyActiveAmount() const { return m_nEnemyActiveAmount; }
    float getEnemyActiveLife() const { return m_fEnemyActiveLife; }
    float getIntervalTime() const { return m_fIntervalTime; }

private:
    /// The first frame in "GamePlay": the analytics start and the first stage's kind.
    void startFirstStage();
    /// The general stage reached its ball amount and every piece is gone: on to the next one.
    void finishGeneralStage();
    /// After a finished stage: the level-complete dialog, then a normal or a boss stage.
    void showNextStage();
    /// The warning has played (or the dialog closed): the boss music, the boss, its HUD display.
    void beginBossFight();
    void resumeNormalStage();
    bool spawnLimitsAllow() const;
    /// True unless the play layer has left, or is leaving, "GamePlay".
    bool isRunGoingOn() const;
    UIGamePlay* getHud() const;
    static int currentStageType();
    static void reportStage(bool finished);

    float m_fIntervalTime = 0.0f;
    GamePlayLayer* m_pGamePlayLayer = nullptr;
    BossBoxActor* m_pCurrentBoss = nullptr;
    bool m_bIsBossStage = false;
    bool m_bIsWaiting = false;
    float m_fEnemyInterval = 0.0f;
    int m_nEnemyCreatedCount = 0;
    int m_nEnemyActiveAmount = 0;
    float m_fEnemyActiveLife = 0.0f;
    int m_nSpawnSide = -1;
    int m_nEnemyKilledCount = 0;
    float m_fPeriodTime = 0.0f;
    float m_fEnemyPeriod = 0.0f;
    std::unique_ptr<BossBuffManager> m_pBossBuffManager;
    bool m_bIsStageStartPending = true;
    bool m_bIsBossDefeatPending = false;
};
