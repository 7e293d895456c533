/*
 * Flies one bullet from launch to removal, for new and pooled bullets alike. `initBody` or
 * `resetBody` stores the lane, makes a body at the start point and ends in `launch`, which gives
 * it its upward speed. From then on `upActor` retires the bullet outside the window or shifts its
 * picture toward the lane and passes that position to the body. The picture belongs to the parent
 * node, so hiding it, pooling it and removing it are handled apart from the actor itself.
 */
#include "game/actors/BulletBase.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <box2d/b2_body.h>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/actors/BulletBodyInfo.h"
#include "game/data/CommonData.h"

namespace {

/// How far past the window a bullet may fly before it is spent.
constexpr float kWindowMargin = 100.0f;
/// The hidden picture of a spent bullet leaves the scene after this delay.
constexpr float kPictureRemoveDelay = 0.1f;

} // namespace

BulletBase* BulletBase::create(int type)
{
    return engine::makeConstructed<BulletBase>(type);
}

BulletBase::BulletBase(int type)
    : m_fBulletSpeed(CommonData::m_fBulletSpeed), m_fSlideTime(CommonData::m_fBulletMoveXTime), m_nType(type)
{
}

BulletBase::~BulletBase()
{
    m_pBodyInfo.reset();
}

bool BulletBase::init()
{
    if (!ruvo::GameActor::init()) {
        return false;
    }
    setOnFinishCallback([this] { onFinishCallBack(); });
    return true;
}

bool BulletBase::initBody(engine::Node* parent, std::shared_ptr<b2World> world, engine::Vec2 start, engine::Vec2 lane)
{
    if (parent == nullptr) {
        return false;
    }
    m_pParent = parent;
    setLane(start, lane);

    m_pBullet = engine::Sprite::create("ui/ball/bullet" + std::to_string(m_nType) + ".png");
    if (m_pBullet == nullptr) {
        return false;
    }
    m_pBullet->setPosition(start);
    parent->addChild(m_pBullet, CommonData::m_nBulletZOber);

    m_pBodyInfo.reset();
    // The picture has to exist by now, because the body's box takes its size from it.
    m_pBodyInfo = std::make_unique<BulletBodyInfo>(m_pBullet);
    m_pBodyInfo->setUpType(UpType::BodyDrivesNode);
    m_pBodyInfo->setUserData(this);
    m_pBodyInfo->initB2Body(std::move(world), start);
    launch();
    return true;
}

void BulletBase::setIsCanRemove(const bool& canRemove)
{
    // The picture is not a child of this actor, so it has to be hidden separately.
    if (m_pBullet != nullptr) {
        m_pBullet->setVisible(false);
    }
    ruvo::GameActor::setIsCanRemove(canRemove);
}

void BulletBase::upActor(float dt)
{
    ruvo::GameActor::upActor(dt);
    if (getIsCanRemove() || m_pBullet == nullptr || m_pBodyInfo == nullptr || m_pBodyInfo->getB2Body() == nullptr) {
        return;
    }
    engine::Vec2 position = m_pBullet->getPosition();
    const engine::Size window = engine::Director::instance().getWinSize();
    if (position.x < -kWindowMargin || position.x > window.width + kWindowMargin || position.y < -kWindowMargin ||
        position.y > window.height + kWindowMargin) {
        setIsCanRemove(true);
        return;
    }
    // The sideways step is limited by the lane's x, so a long frame cannot overshoot it. For a
    // lane 10 px away and a slide time of 0.03 s the speed is about 333 px/s: at 60 frames a
    // second the first step is about 5.6 px and the second stops exactly on the lane.
    const float slide = m_fSlideSpeed * dt;
    if (position.x < m_pointLane.x) {
        position.x = std::min(m_pointLane.x, position.x + slide);
    } else if (position.x > m_pointLane.x) {
        position.x = std::max(m_pointLane.x, position.x - slide);
    }
    m_pBullet->setPosition(position);
    // The body drives the picture, so the shifted position must reach the body or the slide would
    // be lost.
    m_pBodyInfo->updateB2BodyWithNode();
}

void BulletBase::onFinishCallBack()
{
    m_pBodyInfo.reset();
    m_pParent = nullptr;
    if (m_pBullet != nullptr && m_pBullet->getParent() != nullptr) {
        m_pBullet->runAction(engine::Sequence::create(
            {engine::Hide::create(), engine::Delay::create(kPictureRemoveDelay), engine::RemoveSelf::create()}));
    }
    // The parent still holds the picture until `RemoveSelf` runs; clearing the pointer here makes
    // later calls skip it.
    m_pBullet = nullptr;
}

void BulletBase::resetBody(engine::Vec2 start, engine::Vec2 lane)
{
    // Walked, drawn and listed where a new bullet would be: after everything there already.
    forgetArrival();
    if (m_pBullet != nullptr && m_pBullet->getParent() != nullptr) {
        m_pBullet->getParent()->reorderChild(m_pBullet, m_pBullet->getLocalZOrder());
    }
    if (getParent() != nullptr) {
        getParent()->reorderChild(this, getLocalZOrder());
    }
    setLane(start, lane);
    // The base version is called because the override hides the picture even when given false.
    ruvo::GameActor::setIsCanRemove(false);
    setIsDead(false);
    if (m_pBullet != nullptr) {
        m_pBullet->setPosition(start);
        m_pBullet->setVisible(true);
    }
    if (m_pBodyInfo != nullptr) {
        // The body info survives the stay in the pool and still knows its world, so only the body
        // is made anew.
        m_pBodyInfo->initB2Body(m_pBodyInfo->getB2World(), start);
    }
    launch();
}

void BulletBase::setToPool()
{
    if (m_pBodyInfo != nullptr) {
        m_pBodyInfo->destroyB2Body();
    }
    if (m_pBullet != nullptr) {
        m_pBullet->setVisible(false);
    }
}

void BulletBase::setLane(engine::Vec2 start, engine::Vec2 lane)
{
    m_pointStart = start;
    m_pointLane = lane;
    // Only the x of the lane counts; its y is stored but plays no part in the flight.
    m_fSlideSpeed = std::fabs(lane.x - start.x) / m_fSlideTime;
}

void BulletBase::launch()
{
    b2Body* body = m_pBodyInfo != nullptr ? m_pBodyInfo->getB2Body() : nullptr;
    if (body != nullptr) {
        body->SetLinearVelocity(b2Vec2(0.0f, m_fBulletSpeed / BodyInfo::m_fPtmRatio));
        body->SetAwake(true);
    }
}
