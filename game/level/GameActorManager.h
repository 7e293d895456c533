#pragma once
// Every actor of the running game: the numbered balls, the bosses, the vehicle (hero), the
// bullets, the coins and the props. It makes them (through `GameActorPool` where a pool
// exists), keeps them in sets that the physics contact rules and the bosses query, runs their
// per-frame updates in a fixed order, retires finished ones, and carries out bomb-all, relive
// and the ice buff. It also keeps the sprite frames that balls and explosions are drawn with.
//
// Ownership: actors are nodes owned by their parent node; the sets hold plain pointers and own
// nothing. The pool is owned. Cached sprite frames are retained until `clear` or a scene change.
//
// Actors made during a frame wait in the pending sets and join the live sets at the end of the
// next `updataActorManager`, so no live set changes while it is walked; they are first updated
// in the pass after that. Bosses are live at once.
//
// One instance, `GameActorManager::getIntance()`, never freed; game thread only. Each run's play
// layer calls `init`, which first forgets everything of the previous run.
#include <memory>
#include <set>
#include <vector>

#include "engine/base/Geometry.h"
#include "framework/tools/Singleton.h"
#include "game/level/ActorBook.h"

class b2World;
class BossBoxActor;
class BoxActor;
class BoxActorData;
class BulletBase;
class CoinActor;
class CoinActorData;
class GameActorPool;
class GamePlayLayer;
class HeroActor;
class PropActor;
class PropActorData;
namespace engine {
class Node;
class Ref;
class SpriteFrame;
}
namespace ruvo {
class GameActor;
}

class GameActorManager : public ruvo::Singleton<GameActorManager>
{
public:
    using FrameList = std::vector<engine::SpriteFrame*>;

    GameActorManager();
    ~GameActorManager();
    GameActorManager(const GameActorManager&) = delete;
    GameActorManager& operator=(const GameActorManager&) = delete;

    /// `clear()`, binds `layer`, then loads the ball frames of the run's current scene.
    void init(GamePlayLayer* layer);
    /// Forgets the hero, every set, the pool's queues, the bomb-all flag, the cached frames and
    /// the play layer. The actors are not touched: they leave with the old play layer's node.
    void clear();
    /// The per-frame pass: retire finished actors, bomb-all, update every live actor, then let
    /// the pending actors join.
    void updataActorManager(float dt);

    // [SECTION] Making actors
    /// A ball from the pool or new, pending until the next pass.
    BoxActor* createEnemy(engine::Node* parent, std::shared_ptr<b2World> world, const BoxActorData& data);
    /// The boss kind "BossBoxActor<enemy id - 1>" (ids 7 and above make kind 6), live at once.
    /// Null when the kind cannot be made.
    BossBoxActor* createBoss(engine::Node* parent, std::shared_ptr<b2World> world, const BoxActorData& data);
    CoinActor* createCoin(engine::Node* parent, std::shared_ptr<b2World> world, const CoinActorData& data);
    PropActor* createProp(engine::Node* parent, std::shared_ptr<b2World> world, const PropActorData& data);
    /// A bullet from the pool or new, pending until the next pass. A spent bullet waits in the
    /// pool, hidden with its body inactive, for the next shot, so a held fire makes no bullets.
    BulletBase* craeteBullet(engine::Node* parent, std::shared_ptr<b2World> world, engine::Vec2 start,
                             engine::Vec2 lane, const int& type);
    /// Replaces any hero with a new one at `position`, with the run's vehicle, lives and attack.
    HeroActor* createHero(engine::Node* parent, std::shared_ptr<b2World> world, engine::Vec2 position);

    // [SECTION] Sets
    void addEnemy(ruvo::GameActor* actor);
    void addBoss(ruvo::GameActor* actor);
    void addCoin(ruvo::GameActor* actor);
    void addProp(ruvo::GameActor* actor);
    void addBullet(BulletBase* bullet);
    /// Live membership, so that contacts act only on actors still in play.
    bool getIsHaveEnemy(ruvo::GameActor* actor) const;
    bool getIsHaveBoss(ruvo::GameActor* actor) const;
    bool getIsHaveBullet(BulletBase* bullet) const;
    /// Live plus pending balls.
    int getBoxCount() const;
    HeroActor* getHeroActor() const { return m_pHeroActor; }
    GamePlayLayer* getGamePlayLayer() const { return m_pGamePlayLayer; }
    GameActorPool* getGameActorPool() const { return m_pGameActorPool.get(); }

    // [SECTION] Commands
    /// Brings the hero back, if there is one.
    void relive();
    /// Every ball, pending ones included, bursts at the next pass.
    void bombAllEnemy();
    /// Freezes or thaws every ball alive now that is not dead.
    void setIceBuff(bool on);
    /// Loads the ball frames of `sceneId`; the effect frames once after each `clear`.
    void changleScene(int sceneId);

    // [SECTION] Frames
    /// The eight ball frames of the map, then the bomb, fire, ice and score balls: one slot each,
    /// null for a frame the sheets lack. The animations below leave missing frames out.
    const FrameList& getBalls() const { return m_vecBalls; }
    const FrameList& getSpecialBalls() const { return m_vecSpecialBalls; }
    const FrameList& getGroundAnimations() const { return m_vecGroundAnimations; }
    const FrameList& getBulletAnimations() const { return m_vecBulletAnimations; }
    const FrameList& getBombAnimations() const { return m_vecBombAnimations; }
    /// The eleven frames of the candy of `kind` (1 … 5), for a coin's spin; every kind's are
    /// loaded at the first call after each `clear`. Empty for another kind.
    const std::vector<engine::Ref*>& getCandyFrames(int kind);
    static constexpr int kCandyKinds = 5;

private:
    void fillCandyFrames();
    void sweepFinishedActors();
    void bombAllPass();
    void updateLiveActors(float dt);
    void joinPendingActors();

    ActorBook<ruvo::GameActor> m_setEnemys;
    ActorBook<ruvo::GameActor> m_setPendingEnemys;
    ActorBook<ruvo::GameActor> m_setBoss;
    HeroActor* m_pHeroActor = nullptr;
    ActorBook<BulletBase> m_setBullets;
    ActorBook<BulletBase> m_setPendingBullets;
    ActorBook<ruvo::GameActor> m_setCoins;
    ActorBook<ruvo::GameActor> m_setPendingCoins;
    ActorBook<ruvo::GameActor> m_setProps;
    ActorBook<ruvo::GameActor> m_setPendingProps;
    std::unique_ptr<GameActorPool> m_pGameActorPool;
    /// The actors a set's updates walk, as the set was when they began; kept from frame to frame.
    std::vector<ruvo::GameActor*> m_vecSteppedActors;
    std::vector<BulletBase*> m_vecSteppedBullets;
    GamePlayLayer* m_pGamePlayLayer = nullptr;
    bool m_bIsBombAll = false;
    FrameList m_vecBalls;
    FrameList m_vecSpecialBalls;
    FrameList m_vecGroundAnimations;
    FrameList m_vecBulletAnimations;
    FrameList m_vecBombAnimations;
    std::vector<engine::Ref*> m_vecCandyFrames[kCandyKinds];
};
