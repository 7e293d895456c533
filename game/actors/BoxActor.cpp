// The numbered ball.
//
// [SECTION] Constants of the ball
// [SECTION] Making, pooling, leaving
// [SECTION] Every frame
// [SECTION] States
// [SECTION] Hits, bombs, the floor
// [SECTION] Effects
// [SECTION] Helpers
#include "game/actors/BoxActor.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/KeptAction.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "framework/audio/MusicManager.h"
#include "framework/log/Log.h"
#include "framework/tools/MathTools.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/StringTools.h"
#include "game/actors/BoxActorBodyInfo.h"
#include "game/data/GameData.h"
#include "game/data/GamePlayData.h"
#include "game/level/GameActorManager.h"
#include "game/level/GameLevelBuilder.h"
#include "game/physics/PhysicsCategory.h"
#include "game/play/GameBgLayer.h"
#include "game/play/GamePlayLayer.h"

// [SECTION] Constants of the ball
namespace {

constexpr float kPixelsPerMetre = BodyInfo::m_fPtmRatio;
// These bounds, in design units, hold for both axes. upFreeMove sends a ball that passes one of
// them to "Dead".
constexpr float kLeaveLow = -10240.0f;
constexpr float kLeaveHigh = 3000.0f;
constexpr float kEffectFrameDelay = 0.05f;
constexpr float kHitEffectDrop = 136.0f;
constexpr float kPulseStep = 0.06f;
constexpr int kBallFrameCount = 8;
constexpr int kSplitSound = 14;
constexpr int kModeEndless = 1;

// The table rows the hit rules read.
constexpr int kMadBonusRow = 3;

const char* const kStateInitMove = "InitMove";
const char* const kStateMove = "Move";
const char* const kStateFreeMove = "FreeMove";
const char* const kStateDead = "Dead";
const char* const kStateSplitMove = "SplitMove";
const char* const kStateBomb = "Bomb";

GamePlayData* playData()
{
    return ruvo::Singleton<GamePlayData>::getIntance();
}

GameActorManager* actorManager()
{
    return ruvo::Singleton<GameActorManager>::getIntance();
}

void playEffect(int soundId)
{
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->playEffect(soundId, false);
}

// Bigger balls get lower sound numbers: size 0 gives 7, size 1 gives 6, and size 2 or more gives
// 5.
int deathSound(int maxRangle)
{
    return std::max(7 - maxRangle, 5);
}

// Returns a factor to multiply by, so a missing table yields 1 and leaves the caller's value
// unchanged.
float tableFloat(ruvo::ConfigFile* table, int row, const char* field)
{
    return table != nullptr ? table->getFloat(row, field, 1.0f) : 1.0f;
}

/// The effect frames at 0.05 s a frame, for every burst of one ball to share.
engine::Animation* effectAnimation(const std::vector<engine::SpriteFrame*>& frames)
{
    std::vector<engine::Ref*> refs(frames.begin(), frames.end());
    return engine::Animation::create(refs, kEffectFrameDelay);
}

/// A burst of the effect frames on a shown picture that hides again, tagged as the effect.
engine::Action* makeBurst(engine::Animation* frames)
{
    engine::Action* burst =
        engine::Sequence::create({engine::Show::create(), engine::Animate::create(frames), engine::Hide::create()});
    // groundBomb and playBulletAttackAnimate find a running burst by this tag when they have to
    // stop it.
    burst->setTag(BoxActor::kEffectActionTag);
    return burst;
}

/// An effect picture from the first of `frames`.
engine::Sprite* makeEffectPicture(const std::vector<engine::SpriteFrame*>& frames)
{
    // Without a usable first frame the result is an empty sprite, so the effect code has a picture
    // to work on in either case.
    return frames.empty() || frames[0] == nullptr ? engine::Sprite::create()
                                                  : engine::Sprite::createWithSpriteFrame(frames[0]);
}

} // namespace

// [SECTION] Making, pooling, leaving

BoxActor::BoxActor()
    : m_cAttackedPulse(kPulseStep, [this] { m_bIsAttackedAnimate = false; }), m_pStateManager(new ruvo::StateManager())
{
}

BoxActor::~BoxActor()
{
    RUVO_LOG("~BoxActor", "~BoxActor");
    // A ball freed without leaving a running scene still owns its body: take it out of the world
    // so no contact can reach the freed ball.
    m_pBodyInfo.reset();
    m_pStateManager.reset();
}

bool BoxActor::init()
{
    if (!ruvo::GameActor::init()) {
        return false;
    }
    // The leaving work hangs on this callback: onFinishCallBack drops the body and the states and
    // lets the picture go.
    setOnFinishCallback([this] { onFinishCallBack(); });
    // This hides the actor node, not the ball. The visible picture is a separate node that
    // initBody adds to the parent.
    setVisible(false);
    return true;
}

// Makes the parts that do not depend on a ball's data: picture, label, effects and states. It can
// run ahead of time; initBody calls it when no prepared picture is waiting.
void BoxActor::prepare()
{
    m_pPreparedPicture = engine::Sprite::create();
    // Laid out once with a long number, so that its buffers have room for the ball's.
    m_pLabel = engine::Label::createWithSystemFont("8888888", "", 120.0f);
    m_pLabel->enableShadow(engine::Color4B(100, 100, 100, 255), engine::Size(8.0f, 0.0f), 0);
    m_pLabel->getContentSizeAfterUpdate();
    m_pPreparedPicture->addChild(m_pLabel);
    makeEffects();

    using Begin = void (BoxActor::*)(ruvo::State*);
    using Up = void (BoxActor::*)(ruvo::State*, float);
    struct StateHandlers
    {
        const char* name;
        Begin begin;
        Up up;
        Begin end;
    };
    // One row per state holds its name and its begin, update and end handlers. A new state needs a
    // row here, or changing to its name finds no handlers.
    const StateHandlers states[] = {
        {kStateInitMove, &BoxActor::beginInitMove, &BoxActor::upInitMove, &BoxActor::endInitMove},
        {kStateMove, &BoxActor::beginMove, &BoxActor::upMove, &BoxActor::endMove},
        {kStateFreeMove, &BoxActor::beginFreeMove, &BoxActor::upFreeMove, &BoxActor::endFreeMove},
        {kStateDead, &BoxActor::beginDead, &BoxActor::upDead, &BoxActor::endDead},
        {kStateSplitMove, &BoxActor::beginSplitMove, &BoxActor::upSplitMove, &BoxActor::endSplitMove},
        {kStateBomb, &BoxActor::beginBomb, &BoxActor::upBomb, &BoxActor::endBomb},
    };
    for (const StateHandlers& handlers : states) {
        ruvo::State* state = m_pStateManager->createState(handlers.name);
        state->setStartState(this, handlers.begin);
        state->setUpState(this, handlers.up);
        state->setEndState(this, handlers.end);
        state->setIsSingleState(true);
    }
}

// First set-up of a ball. The order matters: the data comes first because the motion, picture and
// label are worked out from it, and the picture gets its scale and position before the body is
// made from it. The state is entered last, as its begin handler uses the body. A null parent
// returns false before anything is changed.
bool BoxActor::initBody(engine::Node* parent, std::shared_ptr<b2World> world, const BoxActorData& data)
{
    if (parent == nullptr) {
        return false;
    }
    m_pParentNode = parent;
    m_cBoxActorData = data;
    resetMotion();

    if (!m_pPreparedPicture) {
        prepare();
    }
    m_pSpriteNode = m_pPreparedPicture.get();
    m_pParentNode->addChild(m_pSpriteNode, CommonData::m_nEnemyBoxZOber);
    // The prepared reference is dropped after the parent has taken the picture, so the picture has
    // an owner throughout. From here on m_pSpriteNode is a plain pointer to it.
    m_pPreparedPicture = nullptr;
    loadSprite();

    // Rounding up keeps a living ball from showing 0: a life of 0.4 shows 1, and 12.3 shows 13.
    m_nShowLife = static_cast<int>(std::ceil(m_cBoxActorData.getLife()));
    m_pLabel->setString(ruvo::StringTools::toScienceString(m_nShowLife));

    m_pSpriteNode->setScale(BoxActorBodyInfo::pictureScaleFor(m_cBoxActorData.getRangle()));
    m_pSpriteNode->setPosition(m_cBoxActorData.getPlaceInitPoint());
    placeLabel();

    m_pBodyInfo = std::make_unique<BoxActorBodyInfo>(m_pSpriteNode);
    m_pBodyInfo->setUpType(UpType::BodyDrivesNode);
    m_pBodyInfo->setUserData(this);
    m_pBodyInfo->initB2Body(std::move(world), m_pSpriteNode->getPosition());
    if (b2Body* body = m_pBodyInfo->getB2Body()) {
        body->SetAngularVelocity(m_cBoxActorData.getAngleV());
    }
    enterFirstState();
    return true;
}

// Gives a pooled ball a new life with the picture, label, body and states it already has. It
// reverses what setToPool and stopBody did: the picture is shown, and the body is enabled, woken
// and linked to the picture again.
bool BoxActor::resetBody(const BoxActorData& data)
{
    m_cBoxActorData = data;
    m_bIsIce = false;
    setIsCanRemove(false);
    setIsDead(false);
    // Reads the speeds from the data, so it has to follow the copy above.
    resetMotion();
    // The map may have changed while the ball waited in the pool: choose the picture afresh.
    m_nSpriteIndex = -1;
    loadSprite();

    const float life = m_cBoxActorData.getLife();
    setShowLife(life > 0.0f ? static_cast<int>(std::ceil(life)) : 1);

    const float scale = BoxActorBodyInfo::pictureScaleFor(m_cBoxActorData.getRangle());
    if (m_pSpriteNode != nullptr) {
        m_pSpriteNode->setScale(scale);
        m_pSpriteNode->setPosition(m_cBoxActorData.getPlaceInitPoint());
        m_pSpriteNode->setVisible(true);
    }
    placeLabel();
    if (m_pLabel != nullptr) {
        m_pLabel->setVisible(true);
    }

    if (m_pBodyInfo != nullptr) {
        if (b2Body* body = m_pBodyInfo->getB2Body()) {
            // The body stays inert until beginMove or beginSplitMove makes it a ball, so it does
            // not act as one while it slides in from outside.
            m_pBodyInfo->setCategory(PhysicsCategory::Inert);
            for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
                if (fixture->GetType() == b2Shape::e_circle) {
                    fixture->GetShape()->m_radius = BoxActorBodyInfo::radiusForScale(scale) / kPixelsPerMetre;
                }
            }
            // The radius was changed inside the fixture, which Box2D does not notice by itself;
            // this recomputes the mass and inertia for the new size.
            body->ResetMassData();
            body->SetAngularVelocity(m_cBoxActorData.getAngleV());
            body->SetEnabled(true);
            body->SetAwake(true);
            body->SetGravityScale(0.0f);
        }
        // The body still stands where it was when the ball was pooled. It is moved to the
        // picture's new place before it starts to drive the picture; otherwise the picture would
        // follow it back to the old position.
        m_pBodyInfo->updateB2BodyWithNode();
        m_pBodyInfo->setUpType(UpType::BodyDrivesNode);
    }
    enterFirstState();
    return true;
}

// Parks the ball without freeing anything. The picture is hidden and moved off the screen, and a
// disabled body takes no part in the simulation or in contacts. The flags are cleared so that the
// pooled ball does not look dead or ready for removal.
void BoxActor::setToPool()
{
    setIsCanRemove(false);
    setIsDead(false);
    if (m_pSpriteNode != nullptr) {
        m_pSpriteNode->setVisible(false);
        m_pSpriteNode->setPosition(-1280.0f, -1280.0f);
    }
    if (m_pLabel != nullptr) {
        m_pLabel->setVisible(false);
    }
    if (m_pBodyInfo != nullptr) {
        if (b2Body* body = m_pBodyInfo->getB2Body()) {
            body->SetEnabled(false);
            body->SetAwake(false);
        }
    }
}

void BoxActor::onFinishCallBack()
{
    m_pParentNode = nullptr;
    // The body goes first, so no more contacts reach a ball that is leaving.
    m_pBodyInfo.reset();
    // The pulse and the death effect call back into the ball: they must not outlive it.
    if (m_pDeadSprite != nullptr) {
        m_pDeadSprite->stopAllActions();
        m_pDeadSprite->setVisible(false);
    }
    if (m_pSpriteNode != nullptr && m_pSpriteNode->getParent() != nullptr) {
        // Stopping the actions cuts off a pulse that would call into this ball. The new sequence
        // touches the picture alone and removes it 0.1 seconds later, whether or not the ball
        // still exists.
        m_pSpriteNode->stopAllActions();
        m_pSpriteNode->runAction(engine::Sequence::create(
            {engine::Hide::create(), engine::Delay::create(0.1f), engine::RemoveSelf::create()}));
    }
    m_pSpriteNode = nullptr;
    m_pLabel = nullptr;
    // With no state manager, later calls of attacted and bomb return at their first check.
    m_pStateManager.reset();
}

void BoxActor::removeActorSelf()
{
    ruvo::GameActor::removeActorSelf();
}

// [SECTION] Every frame

void BoxActor::upActor(float dt)
{
    ruvo::GameActor::upActor(dt);
    if (getIsCanRemove()) {
        return;
    }
    // A ball without a body cannot move or be hit, so it is handed over for removal instead of
    // being updated.
    if (m_pBodyInfo == nullptr) {
        setIsCanRemove(true);
        return;
    }
    if (m_pLabel != nullptr) {
        const float life = m_cBoxActorData.getLife();
        const int shown = life > 0.0f ? static_cast<int>(std::ceil(life)) : 0;
        // The text and the picture are renewed when the rounded number changes, not at each hit:
        // going from 10.4 to 10.1 keeps 11 and costs nothing.
        if (shown != m_nShowLife) {
            setShowLife(shown);
            loadSprite();
            // The number stands upright when it changes; between changes it turns with the ball.
            m_pLabel->setRotation(m_pSpriteNode != nullptr ? -m_pSpriteNode->getRotation() : 0.0f);
        }
    }
    if (m_pStateManager != nullptr) {
        m_pStateManager->upState(dt);
    }
}

// Picks the frame from the enemy id. Ids 1 to 4 have a fixed special frame, ids 0 and 5 get one of
// eight frames by remaining life, and other ids keep the picture they have. If the frames are not
// there, the picture also stays as it is.
void BoxActor::loadSprite()
{
    if (m_pParentNode == nullptr) {
        return;
    }
    if (m_pSpriteNode == nullptr) {
        m_pSpriteNode = engine::Sprite::create();
        m_pParentNode->addChild(m_pSpriteNode, CommonData::m_nEnemyBoxZOber);
        return;
    }
    const int enemyId = m_cBoxActorData.getEnemyID();
    if (enemyId >= 1 && enemyId <= 4) {
        // Bomb, ice, fire and score balls, in the order the manager keeps their frames.
        static constexpr int kSpecialFrameOf[5] = {0, 0, 2, 1, 3};
        // The table above swaps the middle two: id 2 takes frame 2 and id 3 takes frame 1, while
        // ids 1 and 4 take frames 0 and 3.
        const std::vector<engine::SpriteFrame*>& frames = actorManager()->getSpecialBalls();
        const auto entry = static_cast<std::size_t>(kSpecialFrameOf[enemyId]);
        if (entry < frames.size() && frames[entry] != nullptr) {
            m_pSpriteNode->setSpriteFrame(frames[entry]);
        }
        m_nSpriteIndex = -1;
        return;
    }
    if (enemyId != 0 && enemyId != 5) {
        return;
    }
    const std::vector<engine::SpriteFrame*>& frames = actorManager()->getBalls();
    if (frames.size() < kBallFrameCount) {
        return;
    }
    // The picture grows with the remaining life, in eighths of one and a half times the run's
    // damage per second.
    float step = playData()->getDps() * CommonData::m_fNormalDpsRate * 0.125f;
    // Keeps the division below from dividing by zero when the run has no damage per second yet.
    if (step == 0.0f) {
        step = 1.0f;
    }
    // With a step of 10, a life of 35 gives 3 + 1 = 4, the fourth frame. A life of 95 gives 10,
    // which is clamped to the eighth.
    const int index = static_cast<int>(std::floor(m_cBoxActorData.getLife() / step)) + 1;
    if (index != m_nSpriteIndex) {
        m_nSpriteIndex = std::clamp(index, 1, kBallFrameCount);
        if (engine::SpriteFrame* frame = frames[static_cast<std::size_t>(m_nSpriteIndex - 1)]) {
            m_pSpriteNode->setSpriteFrame(frame);
        }
    }
}

// [SECTION] States

void BoxActor::beginInitMove(ruvo::State*)
{
    // During the slide-in the picture leads and the body follows it, so the body's own speed is
    // cleared to keep the two from pulling apart.
    if (b2Body* body = m_pBodyInfo->getB2Body()) {
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    m_pBodyInfo->setUpType(UpType::NodeDrivesBody);
}

void BoxActor::upInitMove(ruvo::State*, float dt)
{
    if (m_pSpriteNode == nullptr) {
        return;
    }
    const engine::Director& director = engine::Director::instance();
    const float originX = director.getVisibleOrigin().x;
    const float width = director.getVisibleSize().width;
    // The ball's centre has to be this far inside the edge. For size 2 that is 150 units, so on a
    // screen 1080 wide with an origin of 0 the ball stops at x 150 from the left or 930 from the
    // right.
    const float half = static_cast<float>(m_cBoxActorData.getRangle()) * 75.0f;

    engine::Vec2 position = m_pSpriteNode->getPosition();
    position.x += m_fInitMoveV * dt;
    const float rightOfLeftEdge = originX + half;
    const float leftOfRightEdge = originX + width - half;
    bool arrived = false;
    // The sign of the speed tells from which side the ball enters and so which limit counts. The
    // position is set exactly on the limit, so a long frame does not carry the ball further in.
    if (m_fInitMoveV > 0.0f && position.x >= rightOfLeftEdge) {
        position.x = rightOfLeftEdge;
        arrived = true;
    } else if (m_fInitMoveV < 0.0f && position.x <= leftOfRightEdge) {
        position.x = leftOfRightEdge;
        arrived = true;
    }
    m_pSpriteNode->setPosition(position);
    if (arrived) {
        // Puts the body on the clamped position before beginMove lets the body drive the picture
        // again. Without this the picture could jump to the body's last place.
        m_pBodyInfo->updateB2BodyWithNode();
        m_pStateManager->changeState(kStateMove);
    }
}

void BoxActor::endInitMove(ruvo::State*) {}

void BoxActor::beginMove(ruvo::State*)
{
    // From here physics moves the ball. It now counts as a ball for contacts and travels at its
    // start velocity without gravity.
    m_pBodyInfo->setUpType(UpType::BodyDrivesNode);
    m_pBodyInfo->setCategoryAndMask(PhysicsCategory::Ball, PhysicsCategory::BallMoveMask);
    applyMotionRule(0.0f);
}

void BoxActor::upMove(ruvo::State*, float)
{
    if (m_bIsIce || m_pSpriteNode == nullptr) {
        return;
    }
    b2Body* body = m_pBodyInfo->getB2Body();
    const float velocityX = body != nullptr ? body->GetLinearVelocity().x : 0.0f;
    const float dest = m_cBoxActorData.getMoveInitDest();
    const float x = m_pSpriteNode->getPositionX();
    // A negative destination means there is none, and the ball is freed at once. Otherwise it must
    // have reached the destination in the direction it travels: moving left toward 300, it is
    // freed at x 300 or below. A ball with no sideways speed and a destination stays in this
    // state.
    if (dest < 0.0f || (velocityX < 0.0f && x <= dest) || (velocityX > 0.0f && x >= dest)) {
        m_pStateManager->changeState(kStateFreeMove);
    }
}

void BoxActor::endMove(ruvo::State*) {}

void BoxActor::beginFreeMove(ruvo::State*)
{
    // Switches the contact mask and turns gravity on. applyMotionRule also writes the start
    // velocity again, which replaces the speed the ball had at the end of "Move" or "SplitMove".
    m_pBodyInfo->setCategoryAndMask(PhysicsCategory::Ball, PhysicsCategory::BallFreeMoveMask);
    applyMotionRule(1.0f);
}

void BoxActor::upFreeMove(ruvo::State*, float)
{
    if (m_bIsIce || m_pSpriteNode == nullptr) {
        return;
    }
    const engine::Vec2& position = m_pSpriteNode->getPosition();
    const bool gone = position.x < kLeaveLow || position.x > kLeaveHigh || position.y < kLeaveLow ||
                      position.y > kLeaveHigh;
    // Such a ball dies with life left, and beginDead takes that life out of the level's totals.
    if (gone) {
        m_pStateManager->changeState(kStateDead);
    }
}

void BoxActor::endFreeMove(ruvo::State*) {}

void BoxActor::beginSplitMove(ruvo::State*)
{
    m_pBodyInfo->setCategory(PhysicsCategory::Ball);
    if (b2Body* body = m_pBodyInfo->getB2Body()) {
        body->SetGravityScale(1.0f);
        // Equal sideways and upward speeds throw the half at 45 degrees, to the left or right by
        // the sign of the slide speed.
        body->SetLinearVelocity(BodyInfo::toMeters(engine::Vec2(m_fInitMoveV, std::fabs(m_fInitMoveV))));
    }
}

void BoxActor::upSplitMove(ruvo::State*, float dt)
{
    // Counts down from the time set by resetMotion. It does not check for ice, so a frozen half
    // can reach the end of its split.
    m_fSpliceTime -= dt;
    if (m_fSpliceTime <= 0.0f) {
        m_fSpliceTime = 0.0f;
        m_pStateManager->changeState(kStateFreeMove);
    }
}

void BoxActor::endSplitMove(ruvo::State*)
{
    // A half that finishes its split while frozen must stay where it is, so its motion and gravity
    // are cleared. applyMotionRule then stores the free motion for the thaw.
    if (!m_bIsIce) {
        return;
    }
    if (b2Body* body = m_pBodyInfo->getB2Body()) {
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->SetAngularVelocity(0.0f);
        body->SetGravityScale(0.0f);
    }
}

void BoxActor::beginDead(ruvo::State*)
{
    // Reached after the last hit or when the ball has left the field. The body is switched off
    // first, so the dying ball takes no further contacts while its halves appear in the same
    // place.
    stopBody();
    reportLeftAlive();

    GameLevelBuilder* builder = getLevelBuilder();
    // A ball that can still split books no kill; the smallest ones do. A ball of size 2 becomes
    // two of size 1 and then four of size 0, and those four are counted. Props also fall at this
    // last stage, and just from balls made by a boss.
    if (m_cBoxActorData.getRangle() >= 1) {
        splitBall();
    } else if (builder != nullptr) {
        builder->addEnemyKilled(false);
        if (m_cBoxActorData.getIsBossCreate()) {
            if (GamePlayLayer* layer = builder->getGamePlayLayer()) {
                layer->propHandle(m_cBoxActorData.getDeathPropType());
            }
        }
    }

    playDeathEffect(true);
    playEffect(deathSound(m_cBoxActorData.getMaxRangle()));

    // The coins are worth the full starting life, since the remaining life is zero after a last
    // hit. Doubling applies here to balls made by a boss.
    float value = m_cBoxActorData.getMaxLife();
    if (m_cBoxActorData.getIsBossCreate() && playData()->getIsCoinDouble()) {
        value *= 2.0f;
    }
    if (builder != nullptr) {
        if (GamePlayLayer* layer = builder->getGamePlayLayer()) {
            if (GameBgLayer* background = layer->getGameBgLayer()) {
                background->shakeUp(m_cBoxActorData.getMaxRangle());
            }
        }
    }
    throwCoins(value);
}

void BoxActor::upDead(ruvo::State*, float) {}

void BoxActor::endDead(ruvo::State*) {}

// Unlike beginDead, this makes no halves and books no kill, whatever the ball's size. It still
// plays the effect, takes the remaining life out of the totals and throws coins.
void BoxActor::beginBomb(ruvo::State*)
{
    if (getIsCanRemove() || getIsDead()) {
        return;
    }
    // bomb only requests the state, so the ball is marked dead here, and the check above keeps
    // this from being done twice.
    setIsDead(true);
    stopBody();
    playDeathEffect(false);
    reportLeftAlive();
    playEffect(deathSound(m_cBoxActorData.getMaxRangle()));

    // A bombed ball takes no coin-double factor.
    throwCoins(m_cBoxActorData.getMaxLife());
}

void BoxActor::upBomb(ruvo::State*, float) {}

void BoxActor::endBomb(ruvo::State*) {}

// [SECTION] Hits, bombs, the floor

void BoxActor::attacted(int damage, engine::Vec2 point)
{
    if (m_pStateManager == nullptr || m_pStateManager->getNewState() == nullptr || getIsCanRemove() ||
        getIsDead()) {
        return;
    }
    const std::string next = getNewStateName();
    // A ball already on its way to "Dead" or "Bomb" takes no more hits, so several bullets landing
    // together cannot book its death more than once.
    if (next == kStateDead || next == kStateBomb) {
        return;
    }

    GameData* data = ruvo::Singleton<GameData>::getIntance();
    float hit = static_cast<float>(damage);
    // In mad mode the hit is multiplied by a factor from a table. Balls made by a boss use one
    // table; other balls get a factor just in endless mode, from another.
    if (playData()->getIsMad()) {
        if (m_cBoxActorData.getIsBossCreate()) {
            hit *= tableFloat(data->getBounsBallsConfig(), kMadBonusRow, "param1");
        } else if (playData()->getCurrentMode() == kModeEndless) {
            hit *= tableFloat(data->getEndlessPropConfig(), kMadBonusRow, "parm2");
        }
    }

    GameLevelBuilder* builder = getLevelBuilder();
    float life = m_cBoxActorData.getLife();
    // The builder and the score are given the whole hit, while the ball's own life stops at zero:
    // with 5 left and a hit of 8, the builder is passed 8.
    if (life > 0.0f && builder != nullptr) {
        builder->removeEnemyLife(hit, false);
    }
    life = std::max(life - hit, 0.0f);
    m_cBoxActorData.setLife(life);

    // The score starts from the hit after the mad factor. A hit of 10 on a bounce ball with a
    // reward of 1.5 scores 15, or 30 while coins are doubled.
    float score = hit;
    if (m_cBoxActorData.getIsBounce()) {
        score *= tableFloat(data->getBounceBallConfig(), m_cBoxActorData.getMaxRangle() + 1, "reward");
    }
    if (playData()->getIsCoinDouble()) {
        score *= 2.0f;
    }
    if (builder != nullptr) {
        builder->upScoreUI(score);
    }

    if (life > 0.0f) {
        playBulletAttackAnimate(point);
        playAttackedAnimate();
        return;
    }
    // The flag shuts out further hits before the state takes over. The life is zero by now, so
    // reportLeftAlive in beginDead does nothing, and the ball has to be taken off the enemy count
    // below.
    setIsDead(true);
    if (m_pLabel != nullptr) {
        m_pLabel->setVisible(false);
    }
    m_pStateManager->changeState(kStateDead);
    if (builder != nullptr) {
        builder->removeEnemyAmount(false);
    }
}

// Uses the same checks as attacted, so a ball that is dying or already leaving is not bombed as
// well. The work itself is done in beginBomb.
void BoxActor::bomb()
{
    if (m_pStateManager == nullptr || m_pStateManager->getNewState() == nullptr || getIsCanRemove() ||
        getIsDead()) {
        return;
    }
    const std::string next = getNewStateName();
    if (next == kStateDead || next == kStateBomb) {
        return;
    }
    m_pStateManager->changeState(kStateBomb);
}

void BoxActor::groundBomb(engine::Vec2 point)
{
    if (m_pParentNode == nullptr) {
        return;
    }
    // The burst is a child of the parent node, so it stays where the ball landed while the ball
    // moves on.
    showEffect(m_pGroundSprite.get());
    engine::Action* running = m_pGroundSprite->getActionByTag(kEffectActionTag);
    // A burst that has finished but is still attached to the picture is left alone in this call.
    if (running != nullptr && running->isDone()) {
        return;
    }
    // A new landing restarts the burst where the ball is now, rather than stacking a second run.
    m_pGroundSprite->stopActionByTag(kEffectActionTag);
    m_pGroundSprite->setPosition(point);
    m_pGroundSprite->runAction(engine::idleOrNew(m_pGroundBurst, [this] { return makeBurst(m_pGroundFrames.get()); }));
}

void BoxActor::setIce(bool on)
{
    // Repeating a call must have no effect: a second freeze would save the stopped body's zero
    // speeds over the real ones.
    if (on == m_bIsIce) {
        return;
    }
    m_bIsIce = on;
    b2Body* body = m_pBodyInfo != nullptr ? m_pBodyInfo->getB2Body() : nullptr;
    if (body == nullptr) {
        return;
    }
    if (on) {
        m_fIceGravityScale = body->GetGravityScale();
        const b2Vec2& velocity = body->GetLinearVelocity();
        m_cIceVelocity = engine::Vec2(velocity.x, velocity.y);
        m_fIceAngularVelocity = body->GetAngularVelocity();
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->SetAngularVelocity(0.0f);
        // Gravity is cleared along with the speeds, because a contact can wake a sleeping body and
        // it would then start to fall.
        body->SetGravityScale(0.0f);
        body->SetAwake(false);
        return;
    }
    // Puts back the saved motion. If the ball changed state while frozen, applyMotionRule has
    // replaced the saved values, so it thaws with the motion of its new state.
    body->SetLinearVelocity(b2Vec2(m_cIceVelocity.x, m_cIceVelocity.y));
    body->SetAngularVelocity(m_fIceAngularVelocity);
    body->SetGravityScale(m_fIceGravityScale);
    body->SetAwake(true);
}

// [SECTION] Effects

void BoxActor::playBulletAttackAnimate(engine::Vec2 point)
{
    if (m_pParentNode == nullptr) {
        return;
    }
    // Five pictures are used in turn, so up to five hits can show their bursts at once; the sixth
    // takes over the first one's picture.
    engine::Sprite* effect = m_pAttackedSprites[m_nAttackedIndex].get();
    showEffect(effect);
    // The ring slot comes round again while its burst may still run: the new hit takes it over.
    effect->stopActionByTag(kEffectActionTag);
    effect->setPosition(point.x, point.y - kHitEffectDrop);
    effect->runAction(engine::idleOrNew(m_pAttackedBursts[m_nAttackedIndex],
                                        [this] { return makeBurst(m_pAttackedFrames.get()); }));
    // Runs 0, 1, 2, 3, 4 and back to 0.
    m_nAttackedIndex = (m_nAttackedIndex + 1) % 5;
}

void BoxActor::playAttackedAnimate()
{
    // Hits that land during a pulse do not restart it. The callback given to the pulse in the
    // constructor clears the flag when it has run.
    if (m_bIsAttackedAnimate || m_pSpriteNode == nullptr) {
        return;
    }
    m_bIsAttackedAnimate = true;
    m_cAttackedPulse.run(m_pSpriteNode);
}

// Makes the pictures and bursts ahead of the first hit, from the frames the actor manager holds at
// this moment. Nothing is attached to a node yet, so no parent is needed here.
void BoxActor::makeEffects()
{
    GameActorManager* manager = actorManager();
    m_pGroundFrames = effectAnimation(manager->getGroundAnimations());
    m_pAttackedFrames = effectAnimation(manager->getBulletAnimations());
    m_pDeadFrames = effectAnimation(manager->getBombAnimations());
    m_pGroundSprite = makeEffectPicture(manager->getGroundAnimations());
    m_pGroundBurst = makeBurst(m_pGroundFrames.get());
    for (std::size_t slot = 0; slot < std::size(m_pAttackedSprites); ++slot) {
        m_pAttackedSprites[slot] = makeEffectPicture(manager->getBulletAnimations());
        m_pAttackedBursts[slot] = makeBurst(m_pAttackedFrames.get());
    }
    m_pDeadSprite = engine::Sprite::create();
    m_pDeadBurst = makeDeathBurst();
}

void BoxActor::showEffect(engine::Sprite* picture)
{
    // An effect picture joins the parent at its first use and stays there. Callers must have
    // checked that the ball has a parent.
    if (picture->getParent() == nullptr) {
        m_pParentNode->addChild(picture, kEffectZOrder);
    }
}

// The last step marks the ball as removable, so it stays in play until its explosion has been
// shown. The step calls into this ball, which is why onFinishCallBack stops the sequence.
engine::Action* BoxActor::makeDeathBurst()
{
    return engine::Sequence::create({
        engine::Show::create(),
        engine::Animate::create(m_pDeadFrames.get()),
        engine::Hide::create(),
        engine::Call::create([this] { setIsCanRemove(true); }),
    });
}

// [SECTION] Helpers

GameLevelBuilder* BoxActor::getLevelBuilder() const
{
    // The cast is not checked: the user data of a ball must be its level builder or null. Callers
    // handle null by leaving out the bookkeeping.
    return static_cast<GameLevelBuilder*>(getUserData());
}

std::string BoxActor::getNewStateName() const
{
    const ruvo::State* next = m_pStateManager != nullptr ? m_pStateManager->getNewState() : nullptr;
    // Having no next state gives an empty name, which matches none of the state names.
    return next != nullptr ? next->getStateName() : std::string();
}

// Gives the body its start velocity and the gravity of the new state. For a frozen ball the values
// go into the saved motion instead, so the ball stays still now and moves by the new state's rule
// after the thaw.
void BoxActor::applyMotionRule(float gravityScale)
{
    b2Body* body = m_pBodyInfo->getB2Body();
    if (body == nullptr) {
        return;
    }
    if (m_bIsIce) {
        m_cIceVelocity = m_cMoveV;
        m_fIceAngularVelocity = body->GetAngularVelocity();
        m_fIceGravityScale = gravityScale;
        return;
    }
    body->SetGravityScale(gravityScale);
    body->SetLinearVelocity(b2Vec2(m_cMoveV.x, m_cMoveV.y));
}

void BoxActor::stopBody()
{
    if (m_pBodyInfo == nullptr) {
        return;
    }
    // Cuts the link between picture and body, so neither moves the other while the ball dies. A
    // disabled body also drops out of contacts; resetBody enables it again.
    m_pBodyInfo->setUpType(UpType::None);
    if (b2Body* body = m_pBodyInfo->getB2Body()) {
        body->SetAwake(false);
        body->SetEnabled(false);
    }
}

void BoxActor::resetMotion()
{
    const float moveXV = m_cBoxActorData.getMoveXV();
    // The data holds speeds in design units per second and Box2D works in metres, hence the
    // division. The slide speed keeps its fixed size and takes just the direction from the data; a
    // sideways speed of zero slides to the right.
    m_cMoveV = engine::Vec2(moveXV / kPixelsPerMetre, m_cBoxActorData.getMoveYV() / kPixelsPerMetre);
    m_fInitMoveV = moveXV < 0.0f ? -CommonData::m_fBoxInitMoveV : CommonData::m_fBoxInitMoveV;
    m_fSpliceTime = CommonData::m_fSpliceMoveTime;
}

void BoxActor::placeLabel()
{
    if (m_pLabel == nullptr || m_pSpriteNode == nullptr) {
        return;
    }
    // The label is a child of the picture, so its centre is given in the picture's own unscaled
    // size. That size comes from the current frame, so loadSprite has to run first.
    const engine::Size& size = m_pSpriteNode->getContentSize();
    m_pLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_pLabel->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void BoxActor::setShowLife(int shown)
{
    m_nShowLife = shown;
    if (m_pLabel != nullptr) {
        m_pLabel->setString(ruvo::StringTools::toScienceString(shown));
    }
}

void BoxActor::enterFirstState()
{
    if (m_pStateManager == nullptr) {
        return;
    }
    // The split flag comes before the position, so a half made at the edge is still thrown out
    // instead of sliding in. On a screen 1080 wide with an origin of 0, another ball placed at x
    // -100 or 1080 starts with "InitMove", and one at 540 with "Move".
    if (m_cBoxActorData.getIsSplit()) {
        m_pStateManager->changeState(kStateSplitMove);
        return;
    }
    const engine::Director& director = engine::Director::instance();
    const float x = m_cBoxActorData.getPlaceInitPoint().x;
    const float rightEdge = director.getVisibleOrigin().x + director.getVisibleSize().width;
    m_pStateManager->changeState(x <= 0.0f || x >= rightEdge ? kStateInitMove : kStateMove);
}

void BoxActor::reportLeftAlive()
{
    GameLevelBuilder* builder = getLevelBuilder();
    const float life = m_cBoxActorData.getLife();
    // After a last hit the life is zero, and attacted has already told the builder. A ball that is
    // bombed or leaves with 30 life takes those 30 and one enemy off the totals here.
    if (builder == nullptr || life <= 0.0f) {
        return;
    }
    builder->removeEnemyLife(life, false);
    builder->removeEnemyAmount(false);
}

void BoxActor::playDeathEffect(bool rescale)
{
    if (m_pSpriteNode == nullptr || m_pParentNode == nullptr) {
        // With no picture there is no burst, and so no last step that would mark the ball as
        // removable; it is marked here instead.
        setIsCanRemove(true);
        return;
    }
    m_pSpriteNode->setVisible(false);
    const std::vector<engine::SpriteFrame*>& frames = actorManager()->getBombAnimations();
    showEffect(m_pDeadSprite.get());
    m_pDeadSprite->setPosition(m_pSpriteNode->getPosition());
    m_pDeadSprite->setVisible(true);
    // The picture may still show the last frame of an earlier explosion of this pooled ball, so it
    // is set back to the first.
    if (!frames.empty() && frames[0] != nullptr) {
        m_pDeadSprite->setSpriteFrame(frames[0]);
    }
    // The explosion is drawn at twice the ball's scale. A bombed ball skips this, and its effect
    // keeps the scale it had.
    if (rescale) {
        m_pDeadSprite->setScale(m_pSpriteNode->getScale() * 2.0f);
    }
    m_pDeadSprite->runAction(engine::idleOrNew(m_pDeadBurst, [this] { return makeDeathBurst(); }));
}

void BoxActor::splitBall()
{
    playEffect(kSplitSound);
    const engine::Director& director = engine::Director::instance();
    const float originY = director.getVisibleOrigin().y;
    const float height = director.getVisibleSize().height;
    // The height decides the jump speed below. With an origin of 0 and a height of 1920, a ball at
    // 500 gives 1344 - 500 + 150 = 994, and one at 1500 gives the plain 150.
    const engine::Vec2 position = m_pSpriteNode != nullptr ? m_pSpriteNode->getPosition() : engine::Vec2();
    // A low ball's halves jump higher, up to seven tenths of the screen.
    const float jump = position.y - originY <= 0.5f * height ? (originY + 0.7f * height - position.y) + 150.0f
                                                             : 150.0f;

    const float maxLife = m_cBoxActorData.getMaxLife();
    // The second half gets what the first leaves, so the two add up to the starting life: 25
    // becomes 12.5 and 12.5. A half that would have no life gets 1.
    const float firstLife = maxLife * 0.5f;
    const float halfLives[2] = {firstLife == 0.0f ? 1.0f : firstLife,
                                maxLife - firstLife == 0.0f ? 1.0f : maxLife - firstLife};
    const float sides[2] = {-CommonData::m_fInitVelocityX, CommonData::m_fInitVelocityX};

    std::shared_ptr<b2World> world = m_pBodyInfo != nullptr ? m_pBodyInfo->getB2World() : nullptr;
    GameLevelBuilder* builder = getLevelBuilder();
    for (int i = 0; i < 2; ++i) {
        // Each half begins as a copy of the parent's record, so what is not set below, such as the
        // enemy id and the mark of a ball made by a boss, carries over.
        BoxActorData half = m_cBoxActorData;
        half.initLife(halfLives[i]);
        // The size goes down by one with each split, which is what brings the splitting to an end.
        half.initRangle(m_cBoxActorData.getMaxRangle() - 1);
        half.setPlaceInitPoint(position);
        half.setMoveYV(jump);
        half.setMoveInitDest(-1.0f);
        half.setIsSplit(true);
        half.setMoveXV(sides[i]);
        // The first half draws a new spin, and the second keeps the one in the parent's record.
        if (i == 0) {
            half.setAngleV(ruvo::MathTools::randFloatNum(CommonData::m_fInitAngularVelocityY[0],
                                                        CommonData::m_fInitAngularVelocityY[1]));
        }
        BoxActor* made = actorManager()->createEnemy(m_pParentNode, world, half);
        if (made != nullptr && builder != nullptr) {
            // The half needs the builder as its user data to report its own hits and death. Its
            // life is then added to the level's totals, which the later hits are taken from.
            made->setUserData(builder);
            builder->addEnemyAmountLife(half.getLife());
            if (GamePlayLayer* layer = builder->getGamePlayLayer()) {
                layer->expectProp(half.getDeathPropType());
            }
        }
    }
}

void BoxActor::throwCoins(float value)
{
    // The draw is made with or without a builder, so the game's random sequence does not depend on it.
    const float draw = ruvo::MathTools::randFloatNum(0.0f, 1.0f);
    if (GameLevelBuilder* builder = getLevelBuilder()) {
        builder->createCoin(value, m_pSpriteNode != nullptr ? m_pSpriteNode->getPosition() : engine::Vec2(),
                            draw < CommonData::m_fCoinsBaojiRate);
    }
}
