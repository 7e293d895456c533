/*
 * Takes a power-up from growing, through falling, to being caught, and lets the same object be
 * used again from a pool. initBody builds the sprite, body and states once; setToPool puts them to
 * rest and resetBody starts them over. While in play the physics body drives the sprite, which
 * hangs on the given parent and not on the actor itself. A catch is only queued by collionProp;
 * beginDead later applies the effect through the level builder's play layer and marks the prop
 * removable.
 */
#include "game/actors/PropActor.h"

#include <box2d/b2_body.h>

#include "framework/log/Log.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "game/actors/PropBodyInfo.h"
#include "game/data/CommonData.h"
#include "game/level/GameLevelBuilder.h"
#include "game/physics/PhysicsCategory.h"
#include "game/play/GamePlayLayer.h"

namespace {

constexpr float kStartScale = 0.1f;
constexpr float kGrowthPerFrame = 0.05f;
// Eighteen growth steps of 0.05 reach 1.0 only up to float rounding.
constexpr float kFullScaleTolerance = 1e-4f;

const char* const kStateInitMove = "InitMove";
const char* const kStateMove = "Move";
const char* const kStateDead = "Dead";

} // namespace

PropActor::PropActor() = default;

// Defined here because the header only forward-declares PropBodyInfo, and deleting it through
// unique_ptr needs the complete type.
PropActor::~PropActor()
{
    m_pBodyInfo.reset();
    m_pStateManager.reset();
}

const char* PropActor::getPropFile(int type)
{
    switch (type) {
    case 1:
        return "ui/Skills/endless-props-ice.png";
    case 2:
        return "ui/Skills/endless-props-bomb.png";
    case 3:
        return "ui/Skills/endless-props-hurt.png";
    case 4:
        return "ui/Skills/endless-props-life.png";
    default:
        return "";
    }
}

bool PropActor::init()
{
    if (!ruvo::GameActor::init()) {
        return false;
    }
    setOnFinishCallback([this] { onFinishCallBack(); });
    return true;
}

void PropActor::upActor(float dt)
{
    ruvo::GameActor::upActor(dt);
    // Checked after the base update; beginDead sets the removable flag, so a caught prop's states
    // stop advancing until resetBody clears it.
    if (getIsCanRemove() || m_pStateManager == nullptr) {
        return;
    }
    m_pStateManager->upState(dt);
}

bool PropActor::initBody(engine::Node* parent, std::shared_ptr<b2World> world, const PropActorData& data)
{
    m_cPropData = data;
    if (parent == nullptr) {
        return false;
    }
    m_pParentNode = parent;
    m_pSpriteNode = engine::Sprite::create();
    upPropUI();
    m_pSpriteNode->setPosition(m_cPropData.position);
    // The sprite belongs to the parent node, so it does not leave with the actor; onFinishCallBack
    // has to remove it.
    m_pParentNode->addChild(m_pSpriteNode, CommonData::m_nPropZOber);

    m_pBodyInfo = std::make_unique<PropBodyInfo>(m_pSpriteNode);
    m_pBodyInfo->setUpType(UpType::BodyDrivesNode);
    m_pBodyInfo->setUserData(this);
    // The body is made at the sprite's position, so the sprite must be placed before this call.
    m_pBodyInfo->initB2Body(std::move(world), m_pSpriteNode->getPosition());

    m_pStateManager = std::make_unique<ruvo::StateManager>();
    ruvo::State* initMove = m_pStateManager->createState(kStateInitMove);
    initMove->setStartState(this, &PropActor::beginInitMove);
    initMove->setUpState(this, &PropActor::upInitMove);
    initMove->setEndState(this, &PropActor::endInitMove);
    ruvo::State* move = m_pStateManager->createState(kStateMove);
    move->setStartState(this, &PropActor::beginMove);
    move->setUpState(this, &PropActor::upMove);
    move->setEndState(this, &PropActor::endMove);
    ruvo::State* dead = m_pStateManager->createState(kStateDead);
    dead->setStartState(this, &PropActor::beginDead);
    dead->setUpState(this, &PropActor::upDead);
    dead->setEndState(this, &PropActor::endDead);

    // The state change below is queued, so without this the prop could show at full size before
    // beginInitMove runs.
    m_pSpriteNode->setScale(kStartScale);
    m_pStateManager->changeState(kStateInitMove);
    return true;
}

void PropActor::resetBody(const PropActorData& data)
{
    m_cPropData = data;
    setIsCanRemove(false);
    setIsDead(false);
    if (m_pSpriteNode != nullptr) {
        // A pooled prop may come back as another type, so its picture is chosen again.
        upPropUI();
        m_pSpriteNode->setPosition(m_cPropData.position);
        m_pSpriteNode->setVisible(true);
        m_pSpriteNode->setScale(kStartScale);
    }
    if (m_pBodyInfo != nullptr) {
        if (b2Body* body = m_pBodyInfo->getB2Body()) {
            body->SetEnabled(true);
            body->SetAwake(true);
            // Undoes the gravity that beginMove switched on, so the prop floats again while it
            // grows.
            body->SetGravityScale(0.0f);
        }
        m_pBodyInfo->setCategoryAndMask(PhysicsCategory::Prop, PhysicsCategory::PropInitMask);
        m_pBodyInfo->setUpType(UpType::BodyDrivesNode);
        // The body still stands where the last life ended and drives the sprite, so it must be
        // moved to the new start or it would pull the picture back.
        m_pBodyInfo->updateB2BodyWithNode();
    }
    if (m_pStateManager != nullptr) {
        // A catch still queued from the previous life must not be applied to this one.
        m_pStateManager->startState(kStateInitMove);
    }
}

void PropActor::setToPool()
{
    if (m_pBodyInfo != nullptr) {
        if (b2Body* body = m_pBodyInfo->getB2Body()) {
            // A disabled Box2D body keeps its fixtures but takes no part in collisions or
            // simulation, so resetBody can simply enable it again.
            body->SetEnabled(false);
        }
    }
    if (m_pSpriteNode != nullptr) {
        m_pSpriteNode->setVisible(false);
    }
}

void PropActor::collionProp()
{
    if (m_pStateManager != nullptr) {
        // Only queued, because this is reached from a physics contact and Box2D forbids enabling
        // or disabling bodies during a world step; beginDead does that later.
        m_pStateManager->changeState(kStateDead);
    }
}

void PropActor::upPropUI()
{
    if (m_pSpriteNode == nullptr) {
        return;
    }
    const char* file = getPropFile(m_cPropData.type);
    // An unknown type is logged and the sprite keeps the texture it had.
    if (*file == '\0') {
        RUVO_LOG("upPropUI", "PropActor::upPropUI ;unknown prop type=%d", m_cPropData.type);
        return;
    }
    m_pSpriteNode->setTexture(file);
}

void PropActor::onFinishCallBack()
{
    m_pParentNode = nullptr;
    m_pBodyInfo.reset();
    if (m_pSpriteNode != nullptr && m_pSpriteNode->getParent() != nullptr) {
        // The sprite is hidden at once and removes itself 0.1 s later; the member can be cleared
        // right away because the action finishes the job.
        m_pSpriteNode->runAction(engine::Sequence::create(
            {engine::Hide::create(), engine::Delay::create(0.1f), engine::RemoveSelf::create()}));
    }
    m_pSpriteNode = nullptr;
    m_pStateManager.reset();
}

BodyInfo* PropActor::getBodyInfo()
{
    return m_pBodyInfo.get();
}

// [SECTION] States

void PropActor::beginInitMove(ruvo::State*)
{
    if (m_pSpriteNode != nullptr) {
        m_pSpriteNode->setScale(kStartScale);
    }
}

void PropActor::upInitMove(ruvo::State*, float)
{
    if (m_pSpriteNode == nullptr) {
        return;
    }
    // The growth is per frame, whatever the frame's length.
    const float scale = m_pSpriteNode->getScale();
    // From 0.1, eighteen updates bring the scale to about 1.0; the nineteenth fails this test,
    // sets exactly 1.0 and queues "Move". The tolerance prevents an extra step to about 1.05 when
    // rounding leaves the sum just below 1.
    if (scale < 1.0f - kFullScaleTolerance) {
        m_pSpriteNode->setScale(scale + kGrowthPerFrame);
        return;
    }
    m_pSpriteNode->setScale(1.0f);
    m_pStateManager->changeState(kStateMove);
}

void PropActor::endInitMove(ruvo::State*) {}

void PropActor::beginMove(ruvo::State*)
{
    if (m_pBodyInfo == nullptr) {
        return;
    }
    m_pBodyInfo->setCategoryAndMask(PhysicsCategory::Prop, PhysicsCategory::PropMoveMask);
    if (b2Body* body = m_pBodyInfo->getB2Body()) {
        body->SetGravityScale(1.0f);
        body->SetAwake(true);
        // Applied at the centre of mass, so the push adds no spin.
        body->ApplyLinearImpulse(BodyInfo::toMeters(m_cPropData.impulse), body->GetWorldCenter(), true);
    }
}

void PropActor::upMove(ruvo::State*, float) {}

void PropActor::endMove(ruvo::State*) {}

void PropActor::beginDead(ruvo::State*)
{
    // A prop takes effect once per life: a second catch finds it dead or removable and stops here.
    if (getIsCanRemove() || getIsDead()) {
        return;
    }
    if (m_pBodyInfo != nullptr) {
        m_pBodyInfo->setUpType(UpType::None);
        if (b2Body* body = m_pBodyInfo->getB2Body()) {
            // Putting a Box2D body to sleep also zeroes its velocity, so the next life does not
            // inherit this one's motion.
            body->SetAwake(false);
            body->SetEnabled(false);
        }
    }
    // Set before the effect is applied, so the guard above already holds if handling it leads back
    // here.
    setIsDead(true);
    if (GameLevelBuilder* builder = getLevelBuilder()) {
        if (GamePlayLayer* layer = builder->getGamePlayLayer()) {
            layer->propHandle(m_cPropData.type);
        }
    }
    if (m_pSpriteNode != nullptr) {
        m_pSpriteNode->setVisible(false);
    }
    setIsCanRemove(true);
}

void PropActor::upDead(ruvo::State*, float) {}

void PropActor::endDead(ruvo::State*) {}

GameLevelBuilder* PropActor::getLevelBuilder() const
{
    // The cast is not checked at run time: the user data must be a GameLevelBuilder or null, and
    // null makes beginDead skip the effect.
    return static_cast<GameLevelBuilder*>(getUserData());
}
