#include "game/level/GameActorManager.h"

#include <cstdio>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/actor/GameActor.h"
#include "framework/log/Log.h"
#include "framework/tools/StringTools.h"
#include "game/actors/BossBoxActor.h"
#include "game/actors/BoxActor.h"
#include "game/actors/BulletBase.h"
#include "game/actors/CoinActor.h"
#include "game/actors/HeroActor.h"
#include "game/actors/HeroActorData.h"
#include "game/actors/PropActor.h"
#include "game/data/CommonData.h"
#include "game/data/GameData.h"
#include "game/data/GamePlayData.h"
#include "game/level/GameActorPool.h"

namespace {

constexpr int kBallFrameCount = 8;
/// Bosses are numbered from 1; ids past the last kind all make the last kind.
constexpr int kBossKindCount = 7;
constexpr int kCandyFrameCount = 11;
/// Coins made for a run before it starts: the most a busy run has in flight at once.
constexpr std::size_t kCoinStock = 48;
/// Balls made for a run before it starts.
constexpr std::size_t kBallStock = 32;

void releaseFrames(GameActorManager::FrameList& frames)
{
    for (engine::SpriteFrame* frame : frames) {
        if (frame != nullptr) {
            frame->release();
        }
    }
    frames.clear();
}

/// Adds `name`'s frame, retained. A missing frame (the cache reports it) is left out, so an
/// animation may be short, and its readers check its length.
void takeFrame(GameActorManager::FrameList& frames, const std::string& name)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (frame == nullptr) {
        return;
    }
    frame->retain();
    frames.push_back(frame);
}

/// Adds `name`'s frame, retained, or a null slot when it is missing: readers pick these frames by
/// their place, which a missing one must not shift.
void takeFrameSlot(GameActorManager::FrameList& frames, const std::string& name)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (frame != nullptr) {
        frame->retain();
    }
    frames.push_back(frame);
}

/// Loads `sheet` and takes the frames "<prefix><i>.png" for i = first .. last, when `frames` is
/// empty.
void fillFramesOnce(GameActorManager::FrameList& frames, const char* sheet, const std::string& prefix, int first,
                    int last)
{
    if (!frames.empty()) {
        return;
    }
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    for (int i = first; i <= last; ++i) {
        takeFrame(frames, prefix + std::to_string(i) + ".png");
    }
}

/// Runs `upActor` on a snapshot of `actors`: an update may add to the set it belongs to (a
/// splitting boss makes its halves), and those join only in the next pass.
template <class Actor>
void updateEach(const ActorBook<Actor>& actors, std::vector<Actor*>& snapshot, float dt)
{
    snapshot.assign(actors.begin(), actors.end());
    for (Actor* actor : snapshot) {
        actor->upActor(dt);
    }
    snapshot.clear();
}

/// Retires the finished actors of `actors`: drops entries that are not `Actor`s, and hands each
/// removable one to `retire` after dropping it.
template <class Actor, class Entry, class Retire>
void sweep(ActorBook<Entry>& actors, Retire retire)
{
    for (auto it = actors.begin(); it != actors.end();) {
        auto* actor = dynamic_cast<Actor*>(*it);
        if (actor == nullptr) {
            it = actors.erase(it);
        } else if (actor->getIsCanRemove()) {
            it = actors.erase(it);
            retire(actor);
        } else {
            ++it;
        }
    }
}

/// Keeps a made actor in `pending`; a failure (null) stays out.
template <class Actor, class Entry>
Actor* keepPending(Actor* actor, ActorBook<Entry>& pending)
{
    if (actor != nullptr) {
        pending.insert(actor);
    }
    return actor;
}

template <class Entry>
void joinPending(ActorBook<Entry>& live, ActorBook<Entry>& pending)
{
    live.insert(pending);
    pending.clear();
}

} // namespace

GameActorManager::GameActorManager() : m_pGameActorPool(new GameActorPool()) {}

GameActorManager::~GameActorManager()
{
    clear();
    m_pGameActorPool.reset();
}

void GameActorManager::init(GamePlayLayer* layer)
{
    clear();
    m_pGamePlayLayer = layer;
    changleScene(ruvo::Singleton<GamePlayData>::getIntance()->getCurrentStageSceneID());
    // Coins come in bursts of up to five a death, many deaths a second: made now, none is made
    // while the run is busy until these are all in flight at once.
    m_pGameActorPool->stockCoins(kCoinStock);
    // Balls split and are topped up: made now, none is made until the run has more at once.
    m_pGameActorPool->stockBalls(kBallStock);
}

const std::vector<engine::Ref*>& GameActorManager::getCandyFrames(int kind)
{
    static const std::vector<engine::Ref*> none;
    if (kind < 1 || kind > kCandyKinds) {
        return none;
    }
    if (m_vecCandyFrames[0].empty()) {
        fillCandyFrames();
    }
    return m_vecCandyFrames[kind - 1];
}

void GameActorManager::fillCandyFrames()
{
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("texiao/coin.plist");
    for (int kind = 1; kind <= kCandyKinds; ++kind) {
        std::vector<engine::Ref*>& frames = m_vecCandyFrames[kind - 1];
        const int variant = kind == 1 ? 2 : 1;
        for (int i = 0; i < kCandyFrameCount; ++i) {
            char name[64];
            std::snprintf(name, sizeof(name), "candy_dog_bone_%d_%d_%d.png", kind, variant, i);
            if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(name)) {
                frame->retain();
                frames.push_back(frame);
            }
        }
    }
}

void GameActorManager::clear()
{
    m_pHeroActor = nullptr;
    m_setEnemys.clear();
    m_setPendingEnemys.clear();
    m_setBoss.clear();
    m_setBullets.clear();
    m_setPendingBullets.clear();
    m_setCoins.clear();
    m_setPendingCoins.clear();
    m_setProps.clear();
    m_setPendingProps.clear();
    m_pGameActorPool->clear();
    m_bIsBombAll = false;
    releaseFrames(m_vecBalls);
    releaseFrames(m_vecSpecialBalls);
    releaseFrames(m_vecGroundAnimations);
    releaseFrames(m_vecBulletAnimations);
    releaseFrames(m_vecBombAnimations);
    for (std::vector<engine::Ref*>& frames : m_vecCandyFrames) {
        for (engine::Ref* frame : frames) {
            frame->release();
        }
        frames.clear();
    }
    m_pGamePlayLayer = nullptr;
}

// [SECTION] The per-frame pass

void GameActorManager::updataActorManager(float dt)
{
    sweepFinishedActors();
    if (m_bIsBombAll) {
        bombAllPass();
    }
    updateLiveActors(dt);
    joinPendingActors();
}

void GameActorManager::sweepFinishedActors()
{
    GameActorPool* pool = m_pGameActorPool.get();
    sweep<BoxActor>(m_setEnemys, [pool](BoxActor* ball) {
        ball->setToPool();
        pool->addBoxActors(ball);
    });
    sweep<BossBoxActor>(m_setBoss, [](BossBoxActor* boss) { boss->removeActorSelf(); });
    sweep<BulletBase>(m_setBullets, [pool](BulletBase* bullet) {
        bullet->setToPool();
        pool->addBulletActors(bullet);
    });
    sweep<CoinActor>(m_setCoins, [pool](CoinActor* coin) {
        coin->setToPool();
        pool->addCoinActors(coin);
    });
    sweep<PropActor>(m_setProps, [pool](PropActor* prop) {
        prop->setToPool();
        pool->addPropActors(prop);
    });
}

void GameActorManager::bombAllPass()
{
    m_bIsBombAll = false;
    // Balls made this frame burst too; they stay pending until the pass ends.
    m_setEnemys.insert(m_setPendingEnemys);
    for (ruvo::GameActor* actor : m_setEnemys) {
        auto* ball = dynamic_cast<BoxActor*>(actor);
        if (ball != nullptr && !ball->getIsCanRemove()) {
            ball->bomb();
        }
    }
}

void GameActorManager::updateLiveActors(float dt)
{
    updateEach(m_setEnemys, m_vecSteppedActors, dt);
    updateEach(m_setBoss, m_vecSteppedActors, dt);
    if (m_pHeroActor != nullptr) {
        m_pHeroActor->upActor(dt);
    }
    updateEach(m_setBullets, m_vecSteppedBullets, dt);
    updateEach(m_setCoins, m_vecSteppedActors, dt);
    updateEach(m_setProps, m_vecSteppedActors, dt);
    m_pGameActorPool->upPool(dt);
}

void GameActorManager::joinPendingActors()
{
    joinPending(m_setEnemys, m_setPendingEnemys);
    joinPending(m_setBullets, m_setPendingBullets);
    joinPending(m_setCoins, m_setPendingCoins);
    joinPending(m_setProps, m_setPendingProps);
}

// [SECTION] Making actors

BoxActor* GameActorManager::createEnemy(engine::Node* parent, std::shared_ptr<b2World> world,
                                        const BoxActorData& data)
{
    return keepPending(m_pGameActorPool->createBoxByPool(parent, std::move(world), data), m_setPendingEnemys);
}

BossBoxActor* GameActorManager::createBoss(engine::Node* parent, std::shared_ptr<b2World> world,
                                           const BoxActorData& data)
{
    const int kind = data.getEnemyID() < kBossKindCount ? data.getEnemyID() - 1 : kBossKindCount - 1;
    if (parent == nullptr || kind < 0) {
        RUVO_LOG("GameActorManager::createBoss", "no boss for enemy id %d", data.getEnemyID());
        return nullptr;
    }
    BossBoxActor::registerBossKinds();
    const std::string className = ruvo::StringTools::format("BossBoxActor%d", kind);
    auto* boss = dynamic_cast<BossBoxActor*>(ruvo::GameActor::create(className));
    // An actor that is not added to the scene goes with the frame's autorelease pool.
    if (boss == nullptr || !boss->initBody(parent, std::move(world), data)) {
        RUVO_LOG("GameActorManager::createBoss", "boss kind %d could not be made", kind);
        return nullptr;
    }
    boss->setPosition(engine::Vec2(0.0f, 0.0f));
    parent->addChild(boss);
    addBoss(boss);
    return boss;
}

CoinActor* GameActorManager::createCoin(engine::Node* parent, std::shared_ptr<b2World> world,
                                        const CoinActorData& data)
{
    return keepPending(m_pGameActorPool->createCoinByPool(parent, std::move(world), data), m_setPendingCoins);
}

PropActor* GameActorManager::createProp(engine::Node* parent, std::shared_ptr<b2World> world,
                                        const PropActorData& data)
{
    return keepPending(m_pGameActorPool->craetePropByPool(parent, std::move(world), data), m_setPendingProps);
}

BulletBase* GameActorManager::craeteBullet(engine::Node* parent, std::shared_ptr<b2World> world, engine::Vec2 start,
                                           engine::Vec2 lane, const int& type)
{
    return keepPending(m_pGameActorPool->craeteBulletByPool(parent, std::move(world), start, lane, type),
                       m_setPendingBullets);
}

HeroActor* GameActorManager::createHero(engine::Node* parent, std::shared_ptr<b2World> world, engine::Vec2 position)
{
    if (m_pHeroActor != nullptr) {
        m_pHeroActor->removeFromParentAndCleanup(true);
        m_pHeroActor = nullptr;
    }
    if (parent == nullptr) {
        return nullptr;
    }

    GamePlayData* run = ruvo::Singleton<GamePlayData>::getIntance();
    HeroActorData data;
    data.setCarID(run->getCurrentCarID());
    if (run->getCurrentMode() == GamePlayData::Endless) {
        data.initLife(2, 4);
    } else {
        data.initLife(1, 1);
    }
    data.initRangle(1.0f);
    // The fire-power level is not capped by the stage here.
    const ruvo::ConfigFile* firePower = ruvo::Singleton<GameData>::getIntance()->getFirePowerConfig();
    const float attack =
        firePower == nullptr ? 1.0f : firePower->getFloat(run->getCurrentFirePowerLevel(), "firepower", 1.0f);
    data.setAtkNum(attack);

    auto* hero = engine::make<HeroActor>();
    if (hero == nullptr) {
        RUVO_LOG("GameActorManager::createHero", "the vehicle could not be made");
        return nullptr;
    }
    m_pHeroActor = hero;
    hero->setPosition(position);
    hero->initBody(std::move(world), data);
    parent->addChild(hero, CommonData::m_nHeroCarZOber);
    return hero;
}

// [SECTION] Sets

void GameActorManager::addEnemy(ruvo::GameActor* actor)
{
    m_setPendingEnemys.insert(actor);
}

void GameActorManager::addBoss(ruvo::GameActor* actor)
{
    m_setBoss.insert(actor);
}

void GameActorManager::addCoin(ruvo::GameActor* actor)
{
    m_setPendingCoins.insert(actor);
}

void GameActorManager::addProp(ruvo::GameActor* actor)
{
    m_setPendingProps.insert(actor);
}

void GameActorManager::addBullet(BulletBase* bullet)
{
    m_setPendingBullets.insert(bullet);
}

bool GameActorManager::getIsHaveEnemy(ruvo::GameActor* actor) const
{
    return m_setEnemys.count(actor) != 0;
}

bool GameActorManager::getIsHaveBoss(ruvo::GameActor* actor) const
{
    return m_setBoss.count(actor) != 0;
}

bool GameActorManager::getIsHaveBullet(BulletBase* bullet) const
{
    return m_setBullets.count(bullet) != 0;
}

int GameActorManager::getBoxCount() const
{
    return static_cast<int>(m_setEnemys.size() + m_setPendingEnemys.size());
}

// [SECTION] Commands

void GameActorManager::relive()
{
    if (m_pHeroActor != nullptr) {
        m_pHeroActor->relive();
    }
}

void GameActorManager::bombAllEnemy()
{
    m_bIsBombAll = true;
}

void GameActorManager::setIceBuff(bool on)
{
    for (const auto* balls : {&m_setEnemys, &m_setPendingEnemys}) {
        for (ruvo::GameActor* actor : *balls) {
            auto* ball = dynamic_cast<BoxActor*>(actor);
            if (ball != nullptr && !ball->getIsDead()) {
                ball->setIce(on);
            }
        }
    }
}

void GameActorManager::changleScene(int sceneId)
{
    releaseFrames(m_vecBalls);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile(ruvo::StringTools::format("ui/ball/ball%d.plist", sceneId));
    for (int i = 1; i <= kBallFrameCount; ++i) {
        takeFrameSlot(m_vecBalls, ruvo::StringTools::format("ball%d_%d.png", sceneId, i));
    }

    if (m_vecSpecialBalls.empty()) {
        cache.addSpriteFramesWithFile("ui/ball/ball_special.plist");
        for (const char* name : {"specialball_bomb.png", "specialball_fire.png", "specialball_ice.png",
                                 "specialball_score.png"}) {
            takeFrameSlot(m_vecSpecialBalls, name);
        }
    }
    fillFramesOnce(m_vecGroundAnimations, "texiao/down_bomb.plist", "down_bomb_", 1, 14);
    fillFramesOnce(m_vecBulletAnimations, "texiao/bullets_bomb.plist", "bullets_bomb_", 1, 15);
    fillFramesOnce(m_vecBombAnimations, "texiao/element_bomb.plist", "element_bomb_", 0, 12);
}
