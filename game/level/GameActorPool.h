#pragma once
// The reuse queues of a run's balls, coins, props and bullets. A pooled actor stays a child of
// its parent node, hidden with its body inactive (its own `setToPool` does that); a queue only
// remembers it, oldest first. The pool owns nothing.
#include <deque>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class b2World;
class BoxActor;
class BoxActorData;
class BulletBase;
class CoinActor;
class CoinActorData;
class PropActor;
class PropActorData;
namespace engine {
class Node;
}

class GameActorPool
{
public:
    void addBoxActors(BoxActor* actor);
    void addCoinActors(CoinActor* actor);
    void addPropActors(PropActor* actor);
    void addBulletActors(BulletBase* actor);

    /// The oldest queued ball reset from `data` (it is in the scene already), or a new ball built
    /// on `parent` in `world` and added to it at the origin. Null only when a new ball cannot be
    /// made (no parent, out of memory, `init` failed): callers must check.
    BoxActor* createBoxByPool(engine::Node* parent, std::shared_ptr<b2World> world, const BoxActorData& data);
    /// As `createBoxByPool`, for a coin.
    CoinActor* createCoinByPool(engine::Node* parent, std::shared_ptr<b2World> world, const CoinActorData& data);
    /// As `createBoxByPool`, for a prop.
    PropActor* craetePropByPool(engine::Node* parent, std::shared_ptr<b2World> world, const PropActorData& data);
    /// As `createBoxByPool`, for a bullet of picture `type` from `start` toward `lane`.
    BulletBase* craeteBulletByPool(engine::Node* parent, std::shared_ptr<b2World> world, engine::Vec2 start,
                                   engine::Vec2 lane, const int& type);

    /// Makes `count` balls ready (see `BoxActor::prepare`), out of any scene: a ball asked for when
    /// none is queued is taken from them before one is made.
    void stockBalls(std::size_t count);
    /// As `stockBalls`, for coins (see `CoinActor::prepare`).
    void stockCoins(std::size_t count);
    std::size_t getStockedBallCount() const { return m_vecBoxStock.size(); }
    std::size_t getStockedCoinCount() const { return m_vecCoinStock.size(); }

    /// Forgets every queued actor (the actors themselves stay where they are) and the stock.
    void clear();
    /// A per-frame hook; nothing to do.
    void upPool(float dt);

    std::size_t getQueuedBoxCount() const { return m_queBoxActors.size(); }
    std::size_t getQueuedCoinCount() const { return m_queCoinActors.size(); }
    std::size_t getQueuedPropCount() const { return m_quePropActors.size(); }
    std::size_t getQueuedBulletCount() const { return m_queBulletActors.size(); }

private:
    std::deque<BoxActor*> m_queBoxActors;
    std::deque<CoinActor*> m_queCoinActors;
    std::deque<PropActor*> m_quePropActors;
    std::deque<BulletBase*> m_queBulletActors;
    std::vector<engine::RefPtr<BoxActor>> m_vecBoxStock;
    std::vector<engine::RefPtr<CoinActor>> m_vecCoinStock;
};
