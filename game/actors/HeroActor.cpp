/*
 * Runs the player's vehicle through three named states whose begin and update methods do the
 * per-frame work: driving, firing, counting down protection and timing a relive. moveTo, attacked
 * and relive leave a target or a queued state change behind, and the next upActor acts on it. The
 * node leads and the physics body follows, so driving goes through setActorPoint, which updates
 * both. init registers the states; initBody then supplies the data, picture and body they work on.
 */
#include "game/actors/HeroActor.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/MusicManager.h"
#include "framework/state/StateManager.h"
#include "framework/tools/Singleton.h"
#include "game/actors/BulletBuilder.h"
#include "game/actors/HeroActorBodyInfo.h"
#include "game/data/CommonData.h"

namespace {

constexpr const char* kBarrierPicture = "ui/ball/Barrier_plane.png";
constexpr int kDeadSoundId = 13;
constexpr std::uint16_t kPlayingCategory = 1;
constexpr std::uint16_t kInertCategory = 512;
constexpr float kBigFactor = 1.5f;

} // namespace

HeroActor::HeroActor()
    : m_pBulletBuilder(new BulletBuilder(this)), m_pStateManager(new ruvo::StateManager())
{
    m_pBulletBuilder->setBullet();
}

HeroActor::~HeroActor()
{
    // Covers an actor destroyed without having left the scene; after onFinishCallBack the parts
    // are already null and this does nothing.
    releaseParts();
}

bool HeroActor::init()
{
    if (!ruvo::GameActor::init()) {
        return false;
    }
    setOnFinishCallback([this] { onFinishCallBack(); });

    ruvo::State* playing = m_pStateManager->createState("Playing");
    playing->setStartState(this, &HeroActor::beginPlaying);
    playing->setUpState(this, &HeroActor::upPlaying);
    playing->setEndState(this, &HeroActor::endPlaying);
    ruvo::State* dead = m_pStateManager->createState("Dead");
    dead->setStartState(this, &HeroActor::beginDead);
    dead->setUpState(this, &HeroActor::upDead);
    dead->setEndState(this, &HeroActor::endDead);
    ruvo::State* reliving = m_pStateManager->createState("Relive");
    reliving->setStartState(this, &HeroActor::beginRelive);
    reliving->setUpState(this, &HeroActor::upRelive);
    reliving->setEndState(this, &HeroActor::endRelive);
    m_pStateManager->changeState("Playing");
    return true;
}

void HeroActor::upActor(float dt)
{
    ruvo::GameActor::upActor(dt);
    // The state machine is gone once onFinishCallBack has run, and a vehicle marked removable gets
    // no further state updates.
    if (!getIsCanRemove() && m_pStateManager != nullptr) {
        m_pStateManager->upState(dt);
    }
}

bool HeroActor::initBody(std::shared_ptr<b2World> world, HeroActorData data)
{
    // Stored before the body is made, because HeroActorBodyInfo::initB2Body reads the car ID back
    // through getActorData to choose the box width.
    m_cActorData = data;
    m_fMoveV = data.getMoveV();

    if (m_pPlane != nullptr) {
        m_pPlane->removeFromParent();
        // The barrier is a child of the old picture and leaves with it; a null pointer lets
        // setProtected make another on the new picture.
        m_pBarrier = nullptr;
    }
    m_pPlane = engine::Sprite::create("ui/ball/plane" + std::to_string(data.getCarID()) + ".png");
    if (m_pPlane != nullptr) {
        addChild(m_pPlane);
    }
    // Keeps the vehicle where it stands; otherwise the first update would drive it toward the
    // default target of 0 or an old one.
    m_fTargetX = getPositionX();

    // Assigning the new body info alone would build it before the old one was destroyed; this
    // reset keeps the two from existing together.
    m_pBodyInfo.reset();
    m_pBodyInfo = std::make_unique<HeroActorBodyInfo>(this);
    m_pBodyInfo->setUpType(UpType::NodeDrivesBody);
    m_pBodyInfo->initB2Body(std::move(world), getPosition());
    m_pBodyInfo->setUserData(this);
    return true;
}

void HeroActor::moveTo(engine::Vec2 point)
{
    m_fTargetX = point.x;
}

void HeroActor::attackStart()
{
    if (m_pBulletBuilder != nullptr) {
        m_pBulletBuilder->setIsAttack(true);
    }
}

void HeroActor::attackStop()
{
    if (m_pBulletBuilder != nullptr) {
        m_pBulletBuilder->setIsAttack(false);
    }
}

void HeroActor::setActorPoint(float x, float y)
{
    setPosition(x, y);
    if (m_pBodyInfo != nullptr) {
        m_pBodyInfo->updateB2BodyWithNode();
    }
}

void HeroActor::attacked(int lives)
{
    if (m_bIsDebug || getIsDead() || m_bIsProtected) {
        return;
    }
    // addLife clamps at 0, so with 3 lives a hit worth 4 leaves 0, not -1.
    m_cActorData.addLife(-lives);
    if (m_cActorData.getLife() > 0) {
        setProtected(true);
        return;
    }
    // Set here as well as in beginDead, because the state change waits for the next update and
    // hits arriving before it must be ignored.
    setIsDead(true);
    if (m_pStateManager != nullptr) {
        m_pStateManager->changeState("Dead");
    }
}

void HeroActor::relive()
{
    if (m_pStateManager != nullptr) {
        m_pStateManager->changeState("Relive");
    }
}

void HeroActor::addLife(int n)
{
    m_cActorData.addLife(n);
}

void HeroActor::setProtected(bool isProtected)
{
    m_bIsProtected = isProtected;
    m_fProtectedTime = CommonData::m_fProtectedTime;
    // The barrier is made on first use, centred on the picture, and afterwards only shown or
    // hidden.
    if (m_pBarrier == nullptr && m_pPlane != nullptr) {
        m_pBarrier = engine::Sprite::create(kBarrierPicture);
        const engine::Size planeSize = m_pPlane->getContentSize();
        m_pBarrier->setPosition(planeSize.width * 0.5f, planeSize.height * 0.5f);
        m_pPlane->addChild(m_pBarrier);
    }
    if (m_pBarrier != nullptr) {
        m_pBarrier->setVisible(true);
    }
}

void HeroActor::setChangleBig(bool big)
{
    if (big == m_bIsChangleBig) {
        return;
    }
    m_bIsChangleBig = big;
    const float factor = big ? kBigFactor : 1.0f;
    b2Body* body = m_pBodyInfo != nullptr ? m_pBodyInfo->getB2Body() : nullptr;
    if (body == nullptr) {
        return;
    }
    // Sizes come from the recorded normal box, not the current shape, so repeated switching does
    // not accumulate: a half-height of 4.6875 m becomes 7.03125 m and later 4.6875 m again. The
    // cast below is valid only for polygon shapes.
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        if (fixture->GetType() == b2Shape::e_polygon) {
            static_cast<b2PolygonShape*>(fixture->GetShape())->SetAsBox(factor * m_fBoxWidth, factor * m_fBoxHeight);
        }
    }
    if (m_pPlane != nullptr) {
        m_pPlane->setScale(factor);
    }
}

void HeroActor::setBoxSize(float halfWidth, float halfHeight)
{
    m_fBoxWidth = halfWidth;
    m_fBoxHeight = halfHeight;
}

void HeroActor::onFinishCallBack()
{
    releaseParts();
    // These raw pointers own nothing; once null, later calls such as setProtected skip the
    // pictures.
    m_pPlane = nullptr;
    m_pBarrier = nullptr;
}

void HeroActor::releaseParts()
{
    m_pBodyInfo.reset();
    m_pBulletBuilder.reset();
    m_pStateManager.reset();
}

// [SECTION] States

void HeroActor::beginPlaying(ruvo::State*)
{
    setIsDead(false);
    // Gives back the category that beginDead replaced, so a relived vehicle can meet other bodies
    // again.
    setCollisionCategory(kPlayingCategory);
}

void HeroActor::upPlaying(ruvo::State*, float dt)
{
    // At 600 px per second, a scale of 0.5 and a frame of 0.02 s, the step is 6 px.
    driveToTarget(m_fMoveV * m_fSpeedScale * dt);
    if (m_pBulletBuilder != nullptr) {
        m_pBulletBuilder->upBullet(dt);
    }
    if (!m_bIsProtected) {
        return;
    }
    // Protection runs down only in this state, so what beginRelive grants is still whole when
    // "Playing" starts again.
    m_fProtectedTime -= dt;
    if (m_fProtectedTime <= 0.0f) {
        m_bIsProtected = false;
        m_fProtectedTime = 0.0f;
        if (m_pBarrier != nullptr) {
            m_pBarrier->setVisible(false);
        }
    }
}

void HeroActor::endPlaying(ruvo::State*) {}

void HeroActor::beginDead(ruvo::State*)
{
    attackStop();
    setIsDead(true);
    setCollisionCategory(kInertCategory);
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->playEffect(kDeadSoundId, false);
}

void HeroActor::upDead(ruvo::State*, float)
{
    // Repeated each frame so that an attackStart made while dead does not last.
    attackStop();
}

void HeroActor::endDead(ruvo::State*) {}

void HeroActor::beginRelive(ruvo::State*)
{
    setProtected(true);
    setIsDead(false);
    m_fReliveTime = m_fReliveDuration;
    m_cActorData.setLife(m_cActorData.getBaseLife());
}

void HeroActor::upRelive(ruvo::State*, float dt)
{
    m_fReliveTime -= dt;
    // The test is strict: with frames of 0.25 s a duration of 1 s reaches exactly 0 on the fourth
    // update and ends on the fifth.
    if (m_fReliveTime < 0.0f) {
        m_fReliveTime = 0.0f;
        m_pStateManager->changeState("Playing");
        return;
    }
    // Reliving ignores the slowing boss, so the vehicle can get clear at full speed.
    driveToTarget(m_fMoveV * dt);
    if (m_pBulletBuilder != nullptr) {
        m_pBulletBuilder->upBullet(dt);
    }
}

void HeroActor::endRelive(ruvo::State*) {}

// [SECTION] Driving and collision

void HeroActor::driveToTarget(float step)
{
    const engine::Director& director = engine::Director::instance();
    const float visibleX = director.getVisibleOrigin().x;
    const float visibleWidth = director.getVisibleSize().width;
    const float halfWidth = m_pPlane != nullptr ? m_pPlane->getBoundingBox().size.width * 0.5f : 0.0f;
    // The clamped value is written back to the target. With a visible area from 0 to 720 and a
    // half-width of 50, a target of 700 becomes 670, which keeps the whole picture in view.
    if (m_fTargetX <= visibleX + halfWidth) {
        m_fTargetX = visibleX + halfWidth;
    } else if (m_fTargetX >= visibleX + visibleWidth - halfWidth) {
        m_fTargetX = visibleX + visibleWidth - halfWidth;
    }

    const engine::Vec2 position = getPosition();
    if (m_fTargetX > position.x) {
        // min and max stop the last step at the target: from 300 with a step of 8, a target of 305
        // gives 305 and not 308, so the vehicle does not jitter around it.
        setActorPoint(std::min(m_fTargetX, position.x + step), position.y);
    } else if (m_fTargetX < position.x) {
        setActorPoint(std::max(m_fTargetX, position.x - step), position.y);
    }
}

void HeroActor::setCollisionCategory(int category)
{
    if (m_pBodyInfo != nullptr) {
        m_pBodyInfo->setCategory(static_cast<std::uint16_t>(category));
    }
}
