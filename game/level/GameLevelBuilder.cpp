#include "game/level/GameLevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "framework/audio/MusicManager.h"
#include "framework/config/ConfigFile.h"
#include "framework/log/Log.h"
#include "framework/tools/MathTools.h"
#include "framework/tools/Singleton.h"
#include "game/actors/BossBoxActor.h"
#include "game/actors/BossBuffManager.h"
#include "game/actors/BoxActorBodyInfo.h"
#include "game/actors/BoxActorData.h"
#include "game/actors/CoinActorData.h"
#include "game/actors/PropActorData.h"
#include "game/data/CommonData.h"
#include "game/data/GameData.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "game/play/GamePlayLayer.h"
#include "game/play/UIGamePlay.h"
#include "platform/AnalyticsManager.h"

// [SECTION] Tables and helpers
// [SECTION] Per-frame step
// [SECTION] Stage flow
// [SECTION] Making actors
// [SECTION] Bookkeeping

// [SECTION] Tables and helpers

namespace {

constexpr const char* kPlayState = "GamePlay";
constexpr int kNormalStage = 1;
constexpr int kBossMusic = 3;
constexpr int kPlayMusic = 4;
/// The bonus id of an ordinary ball thrown out by a boss.
constexpr int kOrdinaryBossBall = 5;
constexpr float kMoveXSpeed = CommonData::m_fInitVelocityX;
constexpr int kMostCoinsOfABurst = 5;
/// How a large burst splits its worth over five coins.
constexpr float kBurstShares[kMostCoinsOfABurst] = {0.4f, 0.2f, 0.2f, 0.1f, 0.1f};
constexpr float kCoinFlightDistance = 300.0f;
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

GamePlayData* playData()
{
    return ruvo::Singleton<GamePlayData>::getIntance();
}

GameData* gameData()
{
    return ruvo::Singleton<GameData>::getIntance();
}

int intOf(ruvo::ConfigFile* table, int row, const char* column, int fallback)
{
    return table != nullptr ? table->getInt(row, column, fallback) : fallback;
}

float floatOf(ruvo::ConfigFile* table, int row, const char* column, float fallback)
{
    return table != nullptr ? table->getFloat(row, column, fallback) : fallback;
}

float rand(float low, float high)
{
    return ruvo::MathTools::randFloatNum(low, high);
}

int randInt(int low, int high)
{
    return ruvo::MathTools::randIntNum(low, high);
}

/// A spin between the two limits of a new ball, turned by the side it comes from.
float spinFor(int side)
{
    return static_cast<float>(side) *
           rand(CommonData::m_fInitAngularVelocityY[0], CommonData::m_fInitAngularVelocityY[1]);
}

engine::Vec2 visibleOrigin()
{
    return engine::Director::instance().getVisibleOrigin();
}

engine::Size visibleSize()
{
    return engine::Director::instance().getVisibleSize();
}

std::string stageText()
{
    return std::to_string(playData()->getCurrentStage());
}

bool isEndless()
{
    return playData()->getCurrentMode() == GamePlayData::Endless;
}

/// The worths of the coins of one burst, at most `kMostCoinsOfABurst` of them.
struct CoinWorths
{
    int worth[kMostCoinsOfABurst] = {};
    std::size_t count = 0;
};

/// The worth of each coin of a burst: five shares of a large burst (each truncated), one coin
/// apiece for a small one, none when the burst is worth nothing.
CoinWorths coinWorths(float coins)
{
    CoinWorths worths;
    const int count = static_cast<int>(std::ceil(coins));
    if (count > kMostCoinsOfABurst) {
        for (float share : kBurstShares) {
            worths.worth[worths.count++] = static_cast<int>(coins * share);
        }
        return worths;
    }
    for (; static_cast<int>(worths.count) < count; ++worths.count) {
        worths.worth[worths.count] = 1;
    }
    return worths;
}

} // namespace

GameLevelBuilder::GameLevelBuilder(GamePlayLayer* layer)
    : m_pGamePlayLayer(layer),
      m_fEnemyInterval(playData()->getEnemyInterval()),
      m_fEnemyPeriod(CommonData::m_fEnemyPeriod),
      m_pBossBuffManager(new BossBuffManager(this))
{
}

GameLevelBuilder::~GameLevelBuilder()
{
    m_pBossBuffManager.reset();
}

// [SECTION] Per-frame step

void GameLevelBuilder::updata(float dt)
{
    if (m_pGamePlayLayer == nullptr || !isRunGoingOn()) {
        return;
    }
    if (m_bIsBossDefeatPending) {
        // The boss fell while the run was lost; the revive lets its stage end now.
        m_bIsBossDefeatPending = false;
        removeBoss();
        return;
    }
    m_fIntervalTime -= dt;
    m_fPeriodTime -= dt;
    if (m_fIntervalTime > 0.0f) {
        return;
    }
    if (m_fPeriodTime < 0.0f) {
        m_fPeriodTime = 0.0f;
    }
    m_fIntervalTime = 0.0f;

    if (m_bIsStageStartPending) {
        m_bIsStageStartPending = false;
        startFirstStage();
        return;
    }
    if (!spawnLimitsAllow()) {
        return;
    }

    GamePlayData* rules = playData();
    if (isEndless()) {
        // The rules have already moved the endless stage on and reset its ball amount.
        // Counting the stage's amount as killed also refreshes the stage display (no boss here).
        if (rules->getIsReachLvAmount()) {
            addEnemyKilled(true);
            return;
        }
    } else if (rules->getIsReachLvAmount()) {
        // The stage stays open until every smallest piece of its balls is destroyed.
        if (m_nEnemyKilledCount >= rules->getSmallRangleAmount()) {
            finishGeneralStage();
        }
        return;
    }

    if (m_fPeriodTime > 0.0f) {
        return;
    }
    m_fPeriodTime = m_fEnemyPeriod;
    m_fIntervalTime = m_fEnemyInterval;
    createEnemys();
}

bool GameLevelBuilder::spawnLimitsAllow() const
{
    GamePlayData* rules = playData();
    return m_nEnemyActiveAmount < rules->getMaxActiveLimit() && rules->getTotalEnemyLimit() > m_fEnemyActiveLife &&
           m_pCurrentBoss == nullptr && !m_bIsBossStage && !m_bIsWaiting;
}

// [SECTION] Stage flow

UIGamePlay* GameLevelBuilder::getHud() const
{
    return m_pGamePlayLayer != nullptr ? m_pGamePlayLayer->getUIGamePlay() : nullptr;
}

int GameLevelBuilder::currentStageType()
{
    return intOf(gameData()->getGeneralStageListConfig(), playData()->getCurrentStage(), "type", kNormalStage);
}

void GameLevelBuilder::reportStage(bool finished)
{
    ruvo::AnalyticsManager* analytics = ruvo::AnalyticsManager::getIntance();
    if (finished) {
        analytics->finishLevel(stageText());
    } else {
        analytics->startLevel(stageText());
    }
}

void GameLevelBuilder::startFirstStage()
{
    if (isEndless()) {
        return;
    }
    reportStage(false);
    if (currentStageType() == kNormalStage) {
        m_pCurrentBoss = nullptr;
        m_bIsBossStage = false;
        if (UIGamePlay* hud = getHud()) {
            hud->refreshStage(nullptr);
        }
        return;
    }
    m_bIsBossStage = true;
    // Without a HUD there is no warning to wait for: the boss comes at once.
    if (UIGamePlay* hud = getHud()) {
        hud->showWarning([this] { beginBossFight(); });
    } else {
        beginBossFight();
    }
}

void GameLevelBuilder::finishGeneralStage()
{
    reportStage(true);
    m_nEnemyKilledCount = 0;
    playData()->setEnemySmallRangleAmount(-1);
    playData()->gotoNextStage();
    showNextStage();
}

void GameLevelBuilder::showNextStage()
{
    // Without a HUD there is no dialog to wait for: the next stage starts at once.
    UIGamePlay* hud = getHud();
    if (currentStageType() == kNormalStage) {
        m_pCurrentBoss = nullptr;
        m_bIsBossStage = false;
        m_bIsWaiting = true;
        if (hud != nullptr) {
            hud->showNextLevel(1, [this] { resumeNormalStage(); });
        } else {
            resumeNormalStage();
        }
        return;
    }
    m_bIsBossStage = true;
    if (hud != nullptr) {
        hud->showNextLevel(2, [this] { beginBossFight(); });
    } else {
        beginBossFight();
    }
}

void GameLevelBuilder::beginBossFight()
{
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->playMusic(kBossMusic, true);
    createBoss();
    if (m_pCurrentBoss == nullptr && m_pGamePlayLayer != nullptr) {
        // A stage row that names no boss would hold the run (and the saved stage) for ever.
        RUVO_LOG("beginBossFight", "GameLevelBuilder: no boss for stage %d; the stage is passed",
                 playData()->getCurrentStage());
        removeBoss();
        return;
    }
    if (UIGamePlay* hud = getHud()) {
        hud->refreshStage(m_pCurrentBoss);
    }
}

void GameLevelBuilder::resumeNormalStage()
{
    m_bIsWaiting = false;
    if (UIGamePlay* hud = getHud()) {
        hud->refreshStage(nullptr);
    }
}

bool GameLevelBuilder::isRunGoingOn() const
{
    return m_pGamePlayLayer == nullptr || m_pGamePlayLayer->getNewStateName() == kPlayState;
}

void GameLevelBuilder::removeBoss()
{
    if (!m_bIsBossStage) {
        return;
    }
    if (!isRunGoingOn()) {
        // Bullets still in flight after the vehicle's death may finish the boss: a lost run must
        // not move on (nor store a stage it did not win), unless a revive brings it back.
        m_pCurrentBoss = nullptr;
        m_bIsBossDefeatPending = true;
        return;
    }
    reportStage(true);
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->playMusic(kPlayMusic, true);
    m_pCurrentBoss = nullptr;
    m_bIsBossStage = false;
    playData()->gotoNextStage();
    // Read the new stage's kind as a finished normal stage does, so that a boss stage that
    // follows a boss stage brings its boss instead of spawning balls.
    showNextStage();
}

// [SECTION] Making actors

void GameLevelBuilder::createEnemys()
{
    const engine::Vec2 origin = visibleOrigin();
    const engine::Size size = visibleSize();
    GamePlayData* rules = playData();

    const int side = randInt(-20, 20) < 0 ? -1 : 1;
    const engine::Vec2 start(side < 0 ? origin.x : origin.x + size.width,
                             origin.y + 0.5f * size.height +
                                 0.5f * size.height * rand(CommonData::m_fInitHeight[0], CommonData::m_fInitHeight[1]));

    const int rangle = rules->getEnemyRangle();
    const bool bounce = rules->getIsBounce();
    const float life = rules->getEnemyLife(m_nEnemyCreatedCount, bounce, rangle, -1, 5);

    const float moveIn = rand(CommonData::m_fMoveInitRangles[0] * size.width, CommonData::m_fMoveInitRangles[1] * size.width);
    const float moveXV = -static_cast<float>(side) * kMoveXSpeed;
    const float dest = moveXV > 0.0f ? origin.x + moveIn : origin.x + size.width - moveIn;

    BoxActorData data;
    data.setPlaceInitPoint(start);
    data.setIsBounce(bounce);
    data.initLife(life);
    data.initRangle(rangle);
    data.setMoveInitDest(dest);
    data.setAngleV(spinFor(side));
    data.setMoveXV(moveXV);
    data.setIsBossCreate(false);
    data.setIsSplit(false);
    data.setBounceTimes(floatOf(gameData()->getBounceBallConfig(), rangle + 1, "times", 0.0f));

    if (m_pGamePlayLayer == nullptr) {
        return;
    }
    ruvo::GameActor* ball = m_pGamePlayLayer->createEnemy(data);
    if (ball == nullptr) {
        // Counted, a ball that never came would hold the stage's limits for good.
        RUVO_LOG("createEnemys", "GameLevelBuilder: a ball could not be made; it does not count");
        return;
    }
    ball->setUserData(this);
    ++m_nEnemyCreatedCount;
    addEnemyAmountLife(life);
    rules->setEnemySmallRangleAmount(rangle);
}

void GameLevelBuilder::createEnemysWithBoss(int skillId, engine::Vec2 position, int skillCount)
{
    const engine::Vec2 origin = visibleOrigin();
    const engine::Size size = visibleSize();
    GamePlayData* rules = playData();

    // A special ball needs a row of the bonus-ball table for its life; without rows every boss
    // ball is an ordinary one.
    const int chance = intOf(gameData()->getBossSkillConfig(), skillId, "param2", 0);
    ruvo::ConfigFile* bonusTable = gameData()->getBounsBallsConfig();
    const int bonusRows = bonusTable != nullptr ? bonusTable->size() : 0;
    int bonusId = kOrdinaryBossBall;
    if (chance >= randInt(1, 101) && bonusRows > 0) {
        bonusId = randInt(1, 100) % bonusRows + 1;
    }

    m_nSpawnSide = -m_nSpawnSide;
    const float side = static_cast<float>(m_nSpawnSide);
    const engine::Vec2 start = skillId == 0 ? position : engine::Vec2(origin.x + side * 0.5f * size.width, origin.y + position.y);

    float life = rules->getEnemyLife(m_nEnemyCreatedCount, false, 0, skillId, bonusId);
    int rangle = 0;
    if (bonusId == kOrdinaryBossBall) {
        life *= rules->getBossEnemyParm(skillCount);
        rangle = rules->getEnemyRangle();
    }

    const float moveXV = -side * kMoveXSpeed;
    const float aim = moveXV > 0.0f ? position.x + 0.2f * size.width : position.x - 0.2f * size.width;
    // Until it reaches its destination the ball meets no side wall: a boss near an edge must not
    // send it past that edge, off the field for good.
    const float radius = BoxActorBodyInfo::radiusForRangle(rangle);
    const float dest = std::clamp(aim, origin.x + radius, origin.x + size.width - radius);

    BoxActorData data;
    data.setEnemyID(bonusId);
    data.setPlaceInitPoint(start);
    data.setIsBounce(false);
    data.initLife(life);
    data.initRangle(rangle);
    data.setMoveInitDest(dest);
    data.setAngleV(spinFor(m_nSpawnSide));
    data.setMoveXV(moveXV);
    data.setIsBossCreate(true);
    data.setIsSplit(false);

    if (m_pGamePlayLayer == nullptr) {
        return;
    }
    if (ruvo::GameActor* ball = m_pGamePlayLayer->createEnemy(data)) {
        ball->setUserData(this);
    }
}

void GameLevelBuilder::createBoss()
{
    const engine::Vec2 origin = visibleOrigin();
    const engine::Size size = visibleSize();
    ruvo::ConfigFile* stages = gameData()->getGeneralStageListConfig();
    const int stage = playData()->getCurrentStage();

    const int bossId = intOf(stages, stage, "parm1", 1);
    const float life = floatOf(stages, stage, "parm2", 1.0f) * playData()->getDps();
    const int turn = randInt(0, 10) <= 5 ? 1 : -1;

    BoxActorData data;
    data.setEnemyID(bossId);
    data.initLife(life);
    data.setPlaceInitPoint(engine::Vec2(origin.x + 0.5f * size.width, origin.y + 0.75f * size.height));
    data.setIsBoss(true);
    data.setAngleV(spinFor(turn));

    if (m_pGamePlayLayer == nullptr) {
        return;
    }
    ruvo::GameActor* boss = m_pGamePlayLayer->createEnemy(data);
    m_pCurrentBoss = dynamic_cast<BossBoxActor*>(boss);
    if (boss != nullptr) {
        boss->setUserData(this);
    }
}

void GameLevelBuilder::createCoin(float life, engine::Vec2 position, bool critical)
{
    if (m_pGamePlayLayer == nullptr) {
        return;
    }
    float coins = playData()->getCoins(life);
    if (critical) {
        coins *= CommonData::m_fCoinsExtraRate;
    }
    const CoinWorths worths = coinWorths(coins);
    const float base = rand(0.0f, 360.0f);
    const float count = static_cast<float>(worths.count);
    for (std::size_t i = 0; i < worths.count; ++i) {
        const float angle = (base + static_cast<float>(i) * 360.0f / count) * kDegreesToRadians;
        CoinActorData data;
        data.position = position;
        data.offset = engine::Vec2(kCoinFlightDistance * std::cos(angle), kCoinFlightDistance * std::sin(angle));
        data.coins = worths.worth[i];
        if (ruvo::GameActor* coin = m_pGamePlayLayer->createCoin(data)) {
            coin->setUserData(this);
        }
    }
    if (isEndless()) {
        createProp(position);
    }
}

void GameLevelBuilder::createProp(engine::Vec2 position)
{
    if (m_pGamePlayLayer == nullptr) {
        return;
    }
    const int type = playData()->getProps();
    if (type < 0) {
        return;
    }
    PropActorData data;
    data.type = type;
    data.position = position;
    // Two draws in one call would come in an order of the compiler's choosing.
    const float pushX = rand(-300.0f, 300.0f);
    const float pushY = rand(0.0f, 300.0f);
    data.impulse = engine::Vec2(pushX, pushY);
    if (ruvo::GameActor* prop = m_pGamePlayLayer->createProp(data)) {
        prop->setUserData(this);
    }
}

// [SECTION] Bookkeeping

void GameLevelBuilder::addEnemyAmountLife(float life)
{
    ++m_nEnemyActiveAmount;
    m_fEnemyActiveLife += life;
}

void GameLevelBuilder::removeEnemyAmount(bool all)
{
    m_nEnemyActiveAmount = all ? 0 : m_nEnemyActiveAmount - 1;
    if (m_nEnemyActiveAmount < 0) {
        m_nEnemyActiveAmount = 0;
    }
}

void GameLevelBuilder::removeEnemyLife(float life, bool all)
{
    m_fEnemyActiveLife = all ? 0.0f : m_fEnemyActiveLife - life;
    if (m_fEnemyActiveLife <= 0.0f) {
        m_fEnemyActiveLife = 0.0f;
    }
}

void GameLevelBuilder::addEnemyKilled(bool fromAmount)
{
    if (fromAmount) {
        m_nEnemyKilledCount = playData()->getSmallRangleAmount();
    } else {
        ++m_nEnemyKilledCount;
    }
    if (UIGamePlay* hud = getHud()) {
        hud->refreshStage(m_pCurrentBoss);
    }
}

void GameLevelBuilder::upScoreUI(float points)
{
    GamePlayData* rules = playData();
    rules->addCurrentScore(points);
    if (UIGamePlay* hud = getHud()) {
        const auto best = static_cast<int>(ruvo::Singleton<UserData>::getIntance()->getHeightScore());
        hud->refreshScoreUI(rules->getCurrentScore(), best);
    }
}
