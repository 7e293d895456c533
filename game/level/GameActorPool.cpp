#include "game/level/GameActorPool.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/actors/BoxActor.h"
#include "game/actors/BulletBase.h"
#include "game/actors/CoinActor.h"
#include "game/actors/PropActor.h"

namespace {

/// Puts a newly made actor on `parent` at the origin, or gives null when its body cannot be
/// built: an actor left out of the scene is freed with the frame's autorelease pool, so no set
/// may keep it.
template <class Actor>
Actor* attachNew(Actor* actor, engine::Node* parent, bool built)
{
    if (actor == nullptr || !built) {
        return nullptr;
    }
    actor->setPosition(engine::Vec2(0.0f, 0.0f));
    parent->addChild(actor);
    return actor;
}

/// The oldest queued actor reset from `data`, else a new one built on `parent`.
template <class Actor, class Data>
Actor* takeOrMake(std::deque<Actor*>& queue, engine::Node* parent, const std::shared_ptr<b2World>& world,
                  const Data& data)
{
    if (!queue.empty()) {
        Actor* reused = queue.front();
        queue.pop_front();
        reused->resetBody(data);
        return reused;
    }
    if (parent == nullptr) {
        return nullptr;
    }
    Actor* actor = engine::make<Actor>();
    return attachNew(actor, parent, actor != nullptr && actor->initBody(parent, world, data));
}

/// As `takeOrMake`, but an actor made ready beforehand (the last of `stock`) is taken before one
/// is made.
template <class Actor, class Data>
Actor* takeOrMakeFromStock(std::deque<Actor*>& queue, std::vector<engine::RefPtr<Actor>>& stock,
                           engine::Node* parent, const std::shared_ptr<b2World>& world, const Data& data)
{
    if (!queue.empty() || stock.empty() || parent == nullptr) {
        return takeOrMake(queue, parent, world, data);
    }
    const engine::RefPtr<Actor> stocked = stock.back();
    stock.pop_back();
    return attachNew(stocked.get(), parent, stocked->initBody(parent, world, data));
}

/// Adds `count` actors made ready (`prepare`) out of any scene to `stock`.
template <class Actor>
void makeStock(std::vector<engine::RefPtr<Actor>>& stock, std::size_t count)
{
    stock.reserve(stock.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        Actor* actor = engine::make<Actor>();
        if (actor == nullptr) {
            return;
        }
        actor->prepare();
        stock.emplace_back(actor);
    }
}

} // namespace

void GameActorPool::addBoxActors(BoxActor* actor)
{
    m_queBoxActors.push_back(actor);
}

void GameActorPool::addCoinActors(CoinActor* actor)
{
    m_queCoinActors.push_back(actor);
}

void GameActorPool::addPropActors(PropActor* actor)
{
    m_quePropActors.push_back(actor);
}

void GameActorPool::addBulletActors(BulletBase* actor)
{
    m_queBulletActors.push_back(actor);
}

BoxActor* GameActorPool::createBoxByPool(engine::Node* parent, std::shared_ptr<b2World> world,
                                         const BoxActorData& data)
{
    return takeOrMakeFromStock(m_queBoxActors, m_vecBoxStock, parent, world, data);
}

CoinActor* GameActorPool::createCoinByPool(engine::Node* parent, std::shared_ptr<b2World> world,
                                           const CoinActorData& data)
{
    return takeOrMakeFromStock(m_queCoinActors, m_vecCoinStock, parent, world, data);
}

void GameActorPool::stockBalls(std::size_t count)
{
    makeStock(m_vecBoxStock, count);
}

void GameActorPool::stockCoins(std::size_t count)
{
    makeStock(m_vecCoinStock, count);
}

PropActor* GameActorPool::craetePropByPool(engine::Node* parent, std::shared_ptr<b2World> world,
                                           const PropActorData& data)
{
    return takeOrMake(m_quePropActors, parent, world, data);
}

BulletBase* GameActorPool::craeteBulletByPool(engine::Node* parent, std::shared_ptr<b2World> world, engine::Vec2 start,
                                              engine::Vec2 lane, const int& type)
{
    if (!m_queBulletActors.empty()) {
        BulletBase* reused = m_queBulletActors.front();
        m_queBulletActors.pop_front();
        reused->resetBody(start, lane);
        return reused;
    }
    if (parent == nullptr) {
        return nullptr;
    }
    BulletBase* bullet = BulletBase::create(type);
    return attachNew(bullet, parent, bullet != nullptr && bullet->initBody(parent, world, start, lane));
}

void GameActorPool::clear()
{
    m_queBoxActors.clear();
    m_queCoinActors.clear();
    m_quePropActors.clear();
    m_queBulletActors.clear();
    m_vecBoxStock.clear();
    m_vecCoinStock.clear();
}

void GameActorPool::upPool(float) {}
