/*
 * Runs a boss that is beaten in two stages. Its first death hides the actor, refills its life and
 * has the actor manager make two more actors of this class with the split flag set. Those halves
 * write their hits through a pointer into the first actor's life record and die by polling it in
 * upFreeMove. Meanwhile the hidden actor stays in "Dead", where upDead keeps its free move running
 * until neither half is left and then closes the fight. The split flag selects the role in
 * upFreeMove, beginDead and upDead.
 */
#include "game/actors/BossBoxActor2.h"

#include "engine/scene/Director.h"
#include "framework/audio/MusicManager.h"
#include "framework/tools/MathTools.h"
#include "framework/tools/Singleton.h"
#include "game/actors/BossBoxActorBodyInfo.h"
#include "game/data/CommonData.h"
#include "game/level/GameActorManager.h"
#include "game/level/GameLevelBuilder.h"
#include "game/physics/PhysicsCategory.h"

#include <algorithm>
#include <vector>

ruvo::GameActorInfo* BossBoxActor2::g_pGameActorInfo =
    new ruvo::GameActorInfo("BossBoxActor2", &BossBoxActor2::newIntance);

namespace {

[[maybe_unused]] const bool g_bBossBoxActor2Registered =
    ruvo::GameActorBase::RegsiterGameActorInfo(BossBoxActor2::g_pGameActorInfo);

constexpr int kBossDeathEffect = 5;

GameActorManager* actorManager()
{
    return ruvo::Singleton<GameActorManager>::getIntance();
}

} // namespace

ruvo::GameActorBase* BossBoxActor2::newIntance()
{
    return engine::make<BossBoxActor2>();
}

// Gives back the reference that createHalf took on each half.
BossBoxActor2::~BossBoxActor2()
{
    // The halves are kept alive while the whole boss may still ask after them.
    for (BossBoxActor2* half : {m_pLeftBoss, m_pRightBoss}) {
        if (half != nullptr) {
            half->release();
        }
    }
}

bool BossBoxActor2::initBody(engine::Node* parent, std::shared_ptr<b2World> world, BoxActorData data)
{
    if (!BossBoxActor::initBody(parent, std::move(world), data)) {
        return false;
    }
    // The state has to exist before a half can start it by name below.
    ruvo::State* splitMove = m_pStateManager->createState("SplitMove");
    splitMove->setStartState(this, &BossBoxActor2::beginSplitMove);
    splitMove->setUpState(this, &BossBoxActor2::upSplitMove);
    splitMove->setEndState(this, &BossBoxActor2::endSplitMove);
    if (m_cBoxActorData.getIsSplit()) {
        m_pStateManager->startState("SplitMove");
    }
    return true;
}

void BossBoxActor2::setIsLeft(bool isLeft)
{
    m_bIsLeft = isLeft;
}

void BossBoxActor2::setShareBossBoxActor(BoxActorData* shared)
{
    m_pShareBoxActorData = shared;
}

// [SECTION] Hits and the shared life

void BossBoxActor2::attacted(engine::Vec2 point)
{
    if (!getIsHittable()) {
        return;
    }
    // The life is read from the shared record, since the other half may have lowered it after this
    // half's own copy was last written.
    const float life =
        m_pShareBoxActorData != nullptr ? m_pShareBoxActorData->getLife() : m_cBoxActorData.getLife();
    const float remaining = std::max(life - getBulletDamage(), 0.0f);
    if (m_pShareBoxActorData != nullptr) {
        m_pShareBoxActorData->setLife(remaining);
    }
    // The result also goes into the actor's own record, which is the sole one for a boss that has
    // no shared record.
    m_cBoxActorData.setLife(remaining);
    refreshHudStage();
    if (remaining <= 0.0f) {
        dieOfHit();
        return;
    }
    playBulletAttackAnimate(point);
    playAttackedAnimate();
}

void BossBoxActor2::upFreeMove(ruvo::State* state, float dt)
{
    if (!m_cBoxActorData.getIsSplit()) {
        BossBoxActor::upFreeMove(state, dt);
        return;
    }
    // A half dies with the shared life, also when the other half took the last hit.
    if (m_pShareBoxActorData != nullptr && m_pShareBoxActorData->getLife() <= 0.0f) {
        // This poll is how the half that was not hit learns of the death. With 10 life left and a
        // hit of 12, the hit half stores 0 and the other finds it here on its next free-move
        // update.
        setIsDead(true);
        m_pStateManager->changeState("Dead");
    }
}

void BossBoxActor2::createBossEnemy()
{
    if (actorManager()->getBoxCount() >= CommonData::m_nBossCreateEnemyMaxNum) {
        return;
    }
    engine::Vec2 throwPoint;
    // Both pointers are null before the split, so the wave starts at the boss itself.
    if (m_pLeftBoss == nullptr && m_pRightBoss == nullptr) {
        if (m_pSpriteNode == nullptr) {
            return;
        }
        throwPoint = m_pSpriteNode->getPosition();
    } else {
        std::vector<BossBoxActor2*> live;
        for (BossBoxActor2* half : {m_pLeftBoss, m_pRightBoss}) {
            // A half that has left play is still a valid object because of the reference held on
            // it, so the pointer alone does not tell whether it can throw.
            if (isLiveBoss(half) && half->getSpriteNode() != nullptr) {
                live.push_back(half);
            }
        }
        if (live.empty()) {
            return;
        }
        // With one live half the index must be 0; a draw is made just when there are two to choose
        // from.
        const int pick = live.size() > 1 ? ruvo::MathTools::randIntNum(0, 1) : 0;
        throwPoint = live[static_cast<std::size_t>(pick)]->getSpriteNode()->getPosition();
    }
    GameLevelBuilder* levelBuilder = getLevelBuilder();
    if (levelBuilder != nullptr && m_pSpriteNode != nullptr) {
        levelBuilder->createEnemysWithBoss(m_nSkillID, throwPoint, m_nEnemyCount);
    }
}

void BossBoxActor2::upAISkill(float /*dt*/) {}

// [SECTION] The split

void BossBoxActor2::beginSplitMove(ruvo::State* /*state*/) {}

// Moves in a straight line by speed times dt and clamps at the stop, so a long frame cannot
// overshoot. With an origin of 0 and a width of 1000, the left half stops at 250 and the right at
// 750; from 500 at 1000 units per second that takes about a quarter of a second. A half that
// starts beyond its stop is put on it in the first update.
void BossBoxActor2::upSplitMove(ruvo::State* /*state*/, float dt)
{
    if (m_pSpriteNode == nullptr) {
        return;
    }
    const engine::Director& director = engine::Director::instance();
    const float originX = director.getVisibleOrigin().x;
    const float visibleWidth = director.getVisibleSize().width;
    const float step = m_fSplitSpeed * dt;
    float x = m_pSpriteNode->getPositionX();
    bool arrived = false;
    if (m_bIsLeft) {
        const float stop = originX + 0.25f * visibleWidth;
        x -= step;
        arrived = x <= stop;
        x = arrived ? stop : x;
    } else {
        const float stop = originX + 0.75f * visibleWidth;
        x += step;
        arrived = x >= stop;
        x = arrived ? stop : x;
    }
    m_pSpriteNode->setPosition(engine::Vec2(x, m_pSpriteNode->getPositionY()));
    if (arrived) {
        m_pStateManager->changeState("InitMove");
    }
}

void BossBoxActor2::endSplitMove(ruvo::State* /*state*/) {}

BossBoxActor2* BossBoxActor2::createHalf(bool isLeft)
{
    if (m_pParentNode == nullptr || m_pSpriteNode == nullptr) {
        return nullptr;
    }
    // The half starts from a copy of the boss's record, so the life must have been refilled before
    // this point.
    BoxActorData half = m_cBoxActorData;
    half.setIsBoss(true);
    half.setIsSplit(true);
    half.setPlaceInitPoint(m_pSpriteNode->getPosition());
    std::shared_ptr<b2World> world = getBodyInfo() != nullptr ? getBodyInfo()->getB2World() : nullptr;
    auto* boss = dynamic_cast<BossBoxActor2*>(actorManager()->createBoss(m_pParentNode, world, half));
    if (boss == nullptr) {
        return nullptr;
    }
    // Keeps the half's memory valid after it has left play, because isLiveBoss and getLeftBoss
    // still use the pointer. The destructor releases it.
    boss->retain();
    boss->setUserData(getUserData());
    boss->setIsLeft(isLeft);
    // This hands over the address of a member, not a copy, which is what makes both halves lower
    // one life.
    boss->setShareBossBoxActor(&m_cBoxActorData);
    return boss;
}

// The order matters: the life is refilled first, because createHalf copies the record and a half
// that found the shared life at zero would die in its first free move.
void BossBoxActor2::splitWholeBoss()
{
    if (m_pSpriteNode != nullptr) {
        m_pSpriteNode->setVisible(false);
    }
    setBodyCategory(PhysicsCategory::Inert);
    m_cBoxActorData.setLife(m_cBoxActorData.getMaxLife());
    refreshHudStage();
    m_pLeftBoss = createHalf(true);
    m_pRightBoss = createHalf(false);
}

// [SECTION] Death

void BossBoxActor2::beginDead(ruvo::State* /*state*/)
{
    // The whole boss is not marked removable here, so it stays in "Dead" and upDead goes on
    // watching the halves.
    if (!m_cBoxActorData.getIsSplit()) {
        splitWholeBoss();
        return;
    }
    if (m_pSpriteNode != nullptr) {
        m_pSpriteNode->setVisible(false);
    }
    setBodyCategory(PhysicsCategory::Inert);
    playDeathExplosion(nullptr);
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->playEffect(kBossDeathEffect, false);
    setIsCanRemove(true);
}

void BossBoxActor2::upDead(ruvo::State* state, float dt)
{
    // A half finished its death in beginDead. For the whole boss the removable flag keeps the
    // closing steps below from running twice.
    if (m_cBoxActorData.getIsSplit() || getIsCanRemove()) {
        return;
    }
    // The whole boss keeps throwing waves from its halves while either is in play.
    if (isLiveBoss(m_pLeftBoss) || isLiveBoss(m_pRightBoss)) {
        // The split flag is clear here, so this reaches the base's free move although the current
        // state is "Dead".
        upFreeMove(state, dt);
        return;
    }
    if (GameLevelBuilder* levelBuilder = getLevelBuilder()) {
        // The kill is booked here for the whole boss, while beginDead books none for a half, so
        // the three actors count as one boss.
        levelBuilder->addEnemyKilled(true);
        levelBuilder->removeEnemyAmount(true);
        levelBuilder->removeEnemyLife(0.0f, true);
        actorManager()->bombAllEnemy();
        levelBuilder->removeBoss();
    } else {
        actorManager()->bombAllEnemy();
    }
    setIsCanRemove(true);
}

void BossBoxActor2::endDead(ruvo::State* /*state*/) {}

bool BossBoxActor2::isLiveBoss(BossBoxActor2* half) const
{
    return half != nullptr && actorManager()->getIsHaveBoss(half);
}
