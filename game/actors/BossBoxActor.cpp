/*
 * Runs a boss from its entry to its removal on a queued state machine. initBody builds the
 * picture, then the body at its position, then the states; upActor turns the picture and steps the
 * current state. A hit lowers the life in attacted and at zero queues the death state, whose
 * explosion books the kill; the stage closes once no ball is left. Free movement drives two
 * separate clocks, one for throwing balls and one for the derived kind's skill. The state
 * callbacks hold a plain pointer to the boss, so onFinishCallBack drops them with the body and the
 * pictures.
 */
#include "game/actors/BossBoxActor.h"

#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/KeptAction.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/audio/MusicManager.h"
#include "framework/tools/MathTools.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/StringTools.h"
#include "game/actors/BossBoxActor0.h"
#include "game/actors/BossBoxActor1.h"
#include "game/actors/BossBoxActor2.h"
#include "game/actors/BossBoxActor3.h"
#include "game/actors/BossBoxActor4.h"
#include "game/actors/BossBoxActor5.h"
#include "game/actors/BossBoxActor6.h"
#include "game/actors/BossBoxActorBodyInfo.h"
#include "game/actors/BossBuffManager.h"
#include "game/data/CommonData.h"
#include "game/data/GameData.h"
#include "game/data/GamePlayData.h"
#include "game/level/GameActorManager.h"
#include "game/level/GameLevelBuilder.h"
#include "game/physics/PhysicsCategory.h"
#include "game/play/GamePlayLayer.h"
#include "game/play/UIGamePlay.h"

#include <box2d/box2d.h>

// [SECTION] Making and registering
// [SECTION] Each frame and the states
// [SECTION] The ball program
// [SECTION] Hits
// [SECTION] Death and leaving the scene
// [SECTION] Helpers

namespace {

// Hit frames are numbered from 1 to 15 but bomb frames from 0 to 12, so init derives the two last
// indices differently.
constexpr int kHitFrameCount = 15;
constexpr int kBombFrameCount = 13;
constexpr int kBossPictureCount = 7;
constexpr float kBossHeightPerSize = 300.0f; ///< a boss is drawn (size class + 1) × this high
constexpr float kRadiansToDegrees = 57.29578f;
constexpr int kDeathEffectZOrder = 1000;
constexpr int kBossDeathEffect = 5;
/// How far a hit's pulse grows and shrinks the picture, in scale.
constexpr float kPulseStep = 0.03f;
// Must match the play layer's state name exactly, because upFreeMove stands still in every other
// state.
const char* const kGamePlayState = "GamePlay";

GameActorManager* actorManager()
{
    return ruvo::Singleton<GameActorManager>::getIntance();
}

/// Retains and keeps the frames `pattern` % first … last that the cache holds.
std::vector<engine::SpriteFrame*> retainedFrames(const char* pattern, int first, int last)
{
    std::vector<engine::SpriteFrame*> frames;
    for (int index = first; index <= last; ++index) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(
            ruvo::StringTools::format(pattern, index));
        // A frame the cache lacks is skipped, so the list can be shorter than the range, or empty.
        // The retain keeps a frame alive even if the cache lets go of it, and releaseFrames must
        // balance it.
        if (frame != nullptr) {
            frame->retain();
            frames.push_back(frame);
        }
    }
    return frames;
}

void releaseFrames(std::vector<engine::SpriteFrame*>& frames)
{
    for (engine::SpriteFrame* frame : frames) {
        frame->release();
    }
    // Clearing the list keeps a second call from releasing the same frames twice.
    frames.clear();
}

engine::Animate* animateOnce(const std::vector<engine::SpriteFrame*>& frames, float delayPerFrame)
{
    const std::vector<engine::Ref*> refs(frames.begin(), frames.end());
    return engine::Animate::create(engine::Animation::create(refs, delayPerFrame));
}

/// Hides the node, then takes it out of the scene a moment later, so that nothing a running
/// action still refers to goes before the action does.
void hideAndRemoveSoon(engine::Node* node)
{
    // A node without a parent is already out of the scene, so there is nothing to remove.
    if (node == nullptr || node->getParent() == nullptr) {
        return;
    }
    node->runAction(engine::Sequence::create(
        {engine::Hide::create(), engine::Delay::create(0.1f), engine::RemoveSelf::create()}));
}

} // namespace

// The state manager exists from here on but has no states until initBody. The pulse's callback
// clears the flag that playAttackedAnimate sets, which lets the next hit pulse again.
BossBoxActor::BossBoxActor()
    : m_pStateManager(new ruvo::StateManager()), m_cAttackedPulse(kPulseStep, [this] { m_bIsAttackedAnimate = false; })
{
}

BossBoxActor::~BossBoxActor()
{
    m_pBodyInfo.reset();
    m_pStateManager.reset();
    releaseFrames(m_vecAttackedFrames);
    releaseFrames(m_vecBombFrames);
}

void BossBoxActor::registerBossKinds()
{
    // Naming each kind's info pointer also makes the linker take that kind's object file from a
    // static library, where load-time registration alone would not pull it in.
    for (ruvo::GameActorInfo* info :
         {BossBoxActor0::g_pGameActorInfo, BossBoxActor1::g_pGameActorInfo, BossBoxActor2::g_pGameActorInfo,
          BossBoxActor3::g_pGameActorInfo, BossBoxActor4::g_pGameActorInfo, BossBoxActor5::g_pGameActorInfo,
          BossBoxActor6::g_pGameActorInfo}) {
        ruvo::GameActorBase::RegsiterGameActorInfo(info);
    }
}

bool BossBoxActor::init()
{
    if (!ruvo::GameActor::init()) {
        return false;
    }
    setOnFinishCallback([this] { onFinishCallBack(); });
    engine::SpriteFrameCache& frameCache = engine::SpriteFrameCache::instance();
    // Both sheets have to be in the cache before the frames are looked up by name below.
    frameCache.addSpriteFramesWithFile("texiao/bullets_bomb.plist");
    frameCache.addSpriteFramesWithFile("texiao/element_bomb.plist");
    m_vecAttackedFrames = retainedFrames("bullets_bomb_%d.png", 1, kHitFrameCount);
    m_vecBombFrames = retainedFrames("element_bomb_%d.png", 0, kBombFrameCount - 1);
    return true;
}

bool BossBoxActor::initBody(engine::Node* parent, std::shared_ptr<b2World> world, BoxActorData data)
{
    if (parent == nullptr) {
        return false;
    }
    m_pParentNode = parent;
    m_cBoxActorData = data;

    // Maps any ID to a picture from 0 to 6: ID 1 gives 0, 7 gives 6 and 8 gives 0 again. Adding
    // the count before the second remainder keeps it from going negative, so ID 0 gives 6 rather
    // than -1.
    const int picture = ((data.getEnemyID() - 1) % kBossPictureCount + kBossPictureCount) % kBossPictureCount;
    m_pSpriteNode = engine::Sprite::create(ruvo::StringTools::format("ui/ball/boss%d.png", picture));
    parent->addChild(m_pSpriteNode, CommonData::m_nBossBoxZOber);

    const engine::Size pictureSize = m_pSpriteNode->getContentSize();
    engine::Sprite* glow =
        engine::Sprite::create(ruvo::StringTools::format("ui/ball/boss%d_bg.png", picture));
    // Half the unscaled picture size is the picture's centre in its own coordinates. As a child,
    // the glow follows the picture's position, scale and turning, and the order of -1 draws it
    // behind.
    glow->setPosition(engine::Vec2(pictureSize.width * 0.5f, pictureSize.height * 0.5f));
    m_pSpriteNode->addChild(glow, -1);
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(1.0f, 1.15f), engine::ScaleTo::create(1.0f, 1.0f)})));

    // A missing picture has no height; the boss keeps scale 1 rather than dividing by zero.
    if (pictureSize.height > 0.0f) {
        // Size class 1 with a picture 200 high gives 2 × 300 / 200 = 3, so the boss is drawn 600
        // high whatever the resolution of its picture.
        m_pSpriteNode->setScale(static_cast<float>(data.getRangle() + 1) * kBossHeightPerSize /
                                pictureSize.height);
    }
    // The position must be set before the body is made, since initB2Body takes its starting point
    // from the picture.
    m_pSpriteNode->setPosition(data.getPlaceInitPoint());

    m_pBodyInfo = std::make_unique<BossBoxActorBodyInfo>(m_pSpriteNode);
    m_pBodyInfo->setUpType(UpType::NodeDrivesBody);
    m_pBodyInfo->setUserData(this);
    m_pBodyInfo->initB2Body(std::move(world), m_pSpriteNode->getPosition());
    m_pBodyInfo->updateNodeWithB2Body();

    // Turns radians per second into degrees per second with the sign reversed: 1 becomes about
    // -57.3.
    m_fRotateV = -(data.getAngleV() * kRadiansToDegrees);

    // These are pointers to virtual methods, so a derived kind's override is called even though
    // the base method is named here.
    ruvo::State* initMove = m_pStateManager->createState("InitMove");
    initMove->setStartState(this, &BossBoxActor::beginInitMove);
    initMove->setUpState(this, &BossBoxActor::upInitMove);
    initMove->setEndState(this, &BossBoxActor::endInitMove);
    ruvo::State* move = m_pStateManager->createState("Move");
    move->setStartState(this, &BossBoxActor::beginMove);
    move->setUpState(this, &BossBoxActor::upMove);
    move->setEndState(this, &BossBoxActor::endMove);
    ruvo::State* freeMove = m_pStateManager->createState("FreeMove");
    freeMove->setStartState(this, &BossBoxActor::beginFreeMove);
    freeMove->setUpState(this, &BossBoxActor::upFreeMove);
    freeMove->setEndState(this, &BossBoxActor::endFreeMove);
    ruvo::State* dead = m_pStateManager->createState("Dead");
    dead->setStartState(this, &BossBoxActor::beginDead);
    dead->setUpState(this, &BossBoxActor::upDead);
    dead->setEndState(this, &BossBoxActor::endDead);
    dead->setIsFinalState(true);
    m_pStateManager->changeState("InitMove");
    return true;
}

void BossBoxActor::removeActorSelf()
{
    ruvo::GameActor::removeActorSelf();
}

// [SECTION] Each frame and the states

void BossBoxActor::upActor(float dt)
{
    ruvo::GameActor::upActor(dt);
    if (m_pBodyInfo != nullptr && m_pSpriteNode != nullptr) {
        // One turn is added or taken off at most, as in 358 + 5 = 363, which becomes 3. That keeps
        // the angle between 0 and 360 as long as one frame turns the boss by less than a full
        // circle.
        float rotation = m_pSpriteNode->getRotation() + m_fRotateV * dt;
        if (rotation > 360.0f) {
            rotation -= 360.0f;
        } else if (rotation < 0.0f) {
            rotation += 360.0f;
        }
        m_pSpriteNode->setRotation(rotation);
    }
    if (m_pStateManager != nullptr) {
        m_pStateManager->upState(dt);
    }
}

void BossBoxActor::beginInitMove(ruvo::State* /*state*/) {}

void BossBoxActor::upInitMove(ruvo::State* /*state*/, float /*dt*/)
{
    if (m_pSpriteNode == nullptr) {
        return;
    }
    const engine::Director& director = engine::Director::instance();
    const float originX = director.getVisibleOrigin().x;
    const float visibleWidth = director.getVisibleSize().width;
    // The margin grows with the size class so that a larger boss has to come further in. With an
    // origin of 0, a width of 750 and class 1, the boss moves on once x lies between 85 and 665;
    // class 0 needs only 10 to 740.
    const float margin = 75.0f * static_cast<float>(m_cBoxActorData.getRangle());
    const float x = m_pSpriteNode->getPositionX();
    if (x > originX + margin + 10.0f && x < originX + visibleWidth - 10.0f - margin) {
        m_pStateManager->changeState("Move");
    }
}

void BossBoxActor::endInitMove(ruvo::State* /*state*/) {}

void BossBoxActor::beginMove(ruvo::State* /*state*/)
{
    setBodyCategory(PhysicsCategory::Boss);
}

void BossBoxActor::upMove(ruvo::State* /*state*/, float /*dt*/)
{
    const float destination = m_cBoxActorData.getMoveInitDest();
    // A negative destination means there is no point to reach first, so free movement is queued on
    // the first update.
    if (destination < 0.0f) {
        m_pStateManager->changeState("FreeMove");
        return;
    }
    b2Body* body = m_pBodyInfo != nullptr ? m_pBodyInfo->getB2Body() : nullptr;
    if (body == nullptr || m_pSpriteNode == nullptr) {
        return;
    }
    const float velocityX = body->GetLinearVelocity().x;
    const float x = m_pSpriteNode->getPositionX();
    // The comparison follows the direction of travel, so a frame that overshoots still counts as
    // arrival: moving left to 200, an x of 198 passes. A boss with no horizontal velocity stays in
    // this state.
    if ((velocityX < 0.0f && x <= destination) || (velocityX > 0.0f && x >= destination)) {
        m_pStateManager->changeState("FreeMove");
    }
}

void BossBoxActor::endMove(ruvo::State* /*state*/) {}

void BossBoxActor::beginFreeMove(ruvo::State* /*state*/)
{
    setBodyCategory(PhysicsCategory::Boss);
}

void BossBoxActor::endFreeMove(ruvo::State* /*state*/) {}

// [SECTION] The ball program

void BossBoxActor::upFreeMove(ruvo::State* /*state*/, float dt)
{
    // The revive offer holds the run: waves and skill resume where they stopped.
    if (getGamePlayLayer() != nullptr && getGamePlayLayer()->getNewStateName() != kGamePlayState) {
        return;
    }
    m_fEnemyTime += dt;
    // Both times start at 0 and so does the program length, so the first update with time on it
    // picks a program and throws a ball at once.
    if (m_fEnemyTime > m_fNextEnemyTime) {
        // The gauge measures how much of the program has run. With a length of 6 and an interval
        // of 2, the waves bring it to 2, 4 and 6; the third resets it, picks the next program and
        // starts the common pause. That third ball is already thrown with the new row and the
        // raised count, because createBossEnemy runs last.
        m_fSkillGauge += m_fSkillInterval;
        if (m_fSkillGauge >= static_cast<float>(m_nSkillTime)) {
            m_fSkillGauge = 0.0f;
            m_fNextEnemyTime = m_fEnemyTime + CommonData::m_fBossCommonUseSkillTime;
            randBossSkill();
            m_nEnemyCount += 1;
        } else {
            m_fNextEnemyTime = m_fEnemyTime + m_fSkillInterval;
        }
        createBossEnemy();
    }
    // The skill keeps its own clock in m_fSkillTime, which is unrelated to m_nSkillTime, the
    // length of the ball program.
    upAISkill(dt);
}

void BossBoxActor::randBossSkill()
{
    m_fSkillGauge = 0.0f;
    ruvo::ConfigFile* skills = ruvo::Singleton<GameData>::getIntance()->getBossSkillConfig();
    const int rowCount = skills != nullptr ? skills->size() : 0;
    m_nSkillID = ruvo::MathTools::randIntNum(1, rowCount);
    // Without a table the length is 0, which the gauge meets at once, so the next wave picks
    // again.
    m_nSkillTime = skills != nullptr ? skills->getInt(m_nSkillID, "time", 0) : 0;
    m_fSkillInterval = skills != nullptr ? skills->getFloat(m_nSkillID, "param1", 0.0f) : 0.0f;
}

void BossBoxActor::createBossEnemy()
{
    // The caller has already advanced its clock and gauge, so a wave skipped at the limit is not
    // made up later.
    if (actorManager()->getBoxCount() >= CommonData::m_nBossCreateEnemyMaxNum) {
        return;
    }
    GameLevelBuilder* levelBuilder = getLevelBuilder();
    if (levelBuilder == nullptr || m_pSpriteNode == nullptr) {
        return;
    }
    levelBuilder->createEnemysWithBoss(m_nSkillID, m_pSpriteNode->getPosition(), m_nEnemyCount);
}

// [SECTION] Hits

bool BossBoxActor::getIsHittable()
{
    // A boss whose first state is still queued has no current state and cannot be hit. The name
    // test looks at the queue, so a pending death counts before its state has begun.
    if (m_pStateManager == nullptr || m_pStateManager->getNowState() == nullptr || getIsCanRemove() ||
        getIsDead() || getNewStateName() == "Dead") {
        return false;
    }
    BossBuffManager* buffs = getBuffManager();
    // Without a buff manager there can be no shield, so the hit counts.
    return buffs == nullptr || !buffs->getIsBuff(BossBuffProtect);
}

void BossBoxActor::dieOfHit()
{
    // The flag takes effect at once while the state change waits in the queue, so another bullet
    // in the same frame is turned away by getIsHittable.
    setIsDead(true);
    if (m_pSpriteNode != nullptr) {
        m_pSpriteNode->setVisible(false);
    }
    m_pStateManager->changeState("Dead");
}

void BossBoxActor::attacted(engine::Vec2 point)
{
    if (!getIsHittable()) {
        return;
    }
    const float life = m_cBoxActorData.getLife() - getBulletDamage();
    // Exactly zero is death too. The stored life is held at 0, so 5 life less 8 damage reaches the
    // HUD as 0 and not -3. A fatal hit plays neither burst nor pulse, because the picture is
    // hidden at once.
    if (life <= 0.0f) {
        m_cBoxActorData.setLife(0.0f);
        refreshHudStage();
        dieOfHit();
        return;
    }
    m_cBoxActorData.setLife(life);
    refreshHudStage();
    playBulletAttackAnimate(point);
    playAttackedAnimate();
}

void BossBoxActor::playBulletAttackAnimate(engine::Vec2 point)
{
    if (m_pParentNode == nullptr) {
        return;
    }
    // A reference to the slot, so that a sprite made below is stored in the array and used again
    // when the index comes round.
    engine::Sprite*& effect = m_pAttackedSprites[m_nAttackedIndex];
    if (effect == nullptr) {
        effect = m_vecAttackedFrames.empty()
                     ? engine::Sprite::create()
                     : engine::Sprite::createWithSpriteFrame(m_vecAttackedFrames.front());
        m_pParentNode->addChild(effect, CommonData::m_nPropZOber);
    }
    effect->setPosition(engine::Vec2(point.x, point.y - 136.0f));
    // A sixth hit in quick succession restarts the oldest effect rather than letting two runs
    // fight over one picture.
    effect->stopActionByTag(kHitEffectActionTag);
    effect->runAction(engine::idleOrNew(m_pAttackedBursts[m_nAttackedIndex], [this] {
        // The first burst builds one animation that all five slots share. With all 15 frames
        // loaded it lasts 15 × 0.05 = 0.75 seconds and then hides the sprite.
        if (!m_pAttackedAnimation) {
            const std::vector<engine::Ref*> refs(m_vecAttackedFrames.begin(), m_vecAttackedFrames.end());
            m_pAttackedAnimation = engine::Animation::create(refs, 0.05f);
        }
        engine::Action* burst = engine::Sequence::create(
            {engine::Show::create(), engine::Animate::create(m_pAttackedAnimation.get()), engine::Hide::create()});
        // Without this tag the stop above would not find the burst that is still running on the
        // slot.
        burst->setTag(kHitEffectActionTag);
        return burst;
    }));
    // The index cycles through 0 to 4; the divisor has to equal the length of both slot arrays.
    m_nAttackedIndex = (m_nAttackedIndex + 1) % 5;
}

void BossBoxActor::playAttackedAnimate()
{
    // Hits during a pulse are dropped, so quick fire cannot stack scale changes on the picture.
    if (m_bIsAttackedAnimate || m_pSpriteNode == nullptr) {
        return;
    }
    m_bIsAttackedAnimate = true;
    m_cAttackedPulse.run(m_pSpriteNode);
}

// [SECTION] Death and leaving the scene

void BossBoxActor::beginDead(ruvo::State* /*state*/)
{
    if (m_pSpriteNode != nullptr) {
        m_pSpriteNode->setVisible(false);
    }
    setBodyCategory(PhysicsCategory::Inert);
    // The kill is booked from inside the explosion's action sequence rather than here. Only a boss
    // without a parent node books it immediately.
    playDeathExplosion([this] { bookBossKill(); });
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->playEffect(kBossDeathEffect, false);
    if (BossBuffManager* buffs = getBuffManager()) {
        buffs->removeAllBuff();
    }
}

void BossBoxActor::upDead(ruvo::State* /*state*/, float /*dt*/)
{
    // The stage ends only after the explosion has booked the kill and bombed the balls, and once
    // the last ball is gone.
    if (getIsCanRemove() || !m_bIsKillBooked || actorManager()->getBoxCount() > 0) {
        return;
    }
    if (GameLevelBuilder* levelBuilder = getLevelBuilder()) {
        levelBuilder->removeBoss();
    }
    // This also makes the check at the top return early from now on, so removeBoss is called once
    // only.
    setIsCanRemove(true);
}

void BossBoxActor::endDead(ruvo::State* /*state*/) {}

void BossBoxActor::onFinishCallBack()
{
    // Clearing the parent first makes any later hit effect or explosion return early or skip its
    // sprite.
    m_pParentNode = nullptr;
    m_pBodyInfo.reset();
    // Stopping first keeps a hit pulse or a dash from calling back into a boss that has gone.
    if (m_pSpriteNode != nullptr) {
        m_pSpriteNode->stopAllActions();
    }
    hideAndRemoveSoon(m_pSpriteNode);
    // The sprites live about 0.1 seconds longer in the scene, but the boss must not touch them
    // again. The null pointers also make a repeated call harmless.
    m_pSpriteNode = nullptr;
    hideAndRemoveSoon(m_pDeadSprite);
    m_pDeadSprite = nullptr;
    // The hit effects go too, so that a run's bosses leave nothing behind in the play layer.
    for (engine::Sprite*& effect : m_pAttackedSprites) {
        hideAndRemoveSoon(effect);
        effect = nullptr;
    }
    // With the manager gone, getIsHittable refuses every hit and upActor has no state left to
    // step.
    m_pStateManager.reset();
}

void BossBoxActor::playDeathExplosion(std::function<void()> onStart)
{
    if (m_pParentNode == nullptr) {
        if (onStart) {
            onStart();
        }
        return;
    }
    if (m_pDeadSprite == nullptr) {
        m_pDeadSprite = engine::Sprite::create();
        m_pParentNode->addChild(m_pDeadSprite, kDeathEffectZOrder);
    }
    if (m_pSpriteNode != nullptr) {
        m_pDeadSprite->setPosition(m_pSpriteNode->getPosition());
    }
    m_pDeadSprite->setVisible(true);
    if (!m_vecBombFrames.empty()) {
        // Shows the first frame right away, so the sprite is not blank or left on an old picture
        // until the animation starts.
        m_pDeadSprite->setSpriteFrame(m_vecBombFrames.front());
    }
    std::vector<engine::FiniteTimeAction*> steps{engine::Show::create()};
    if (onStart) {
        // Placed ahead of the animation, so the balls are bombed as the explosion begins and not
        // when its 13 × 0.1 = 1.3 seconds are over.
        steps.push_back(engine::Call::create(std::move(onStart)));
    }
    steps.push_back(animateOnce(m_vecBombFrames, 0.1f));
    steps.push_back(engine::Hide::create());
    m_pDeadSprite->runAction(engine::Sequence::create(steps));
}

void BossBoxActor::bookBossKill()
{
    // upDead waits for this flag, so it must be set even when there is no level builder to count
    // the kill.
    m_bIsKillBooked = true;
    if (GameLevelBuilder* levelBuilder = getLevelBuilder()) {
        levelBuilder->addEnemyKilled(true);
        levelBuilder->removeEnemyAmount(true);
        levelBuilder->removeEnemyLife(0.0f, true);
    }
    actorManager()->bombAllEnemy();
}

// [SECTION] Helpers

void BossBoxActor::upSkillClock(float dt, float duration, int progressBuff,
                                const std::function<void()>& startSkill,
                                const std::function<void()>& endSkill)
{
    // One clock serves both phases and restarts at each change. With a cd of 5 and a duration of
    // 3, the skill starts just after 5 seconds, reports 0.5 after 1.5 more, ends at 3 and waits 5
    // again.
    m_fSkillTime += dt;
    if (!m_bIsSkill) {
        if (m_fSkillTime > getBossParam("cd", 0.0f)) {
            // The phase and clock change before the callback runs, so startSkill already sees an
            // active skill at time 0. Progress is first reported on the next update.
            m_bIsSkill = true;
            m_fSkillTime = 0.0f;
            startSkill();
        }
        return;
    }
    // The fallback of 1 avoids dividing by zero. The last report can be slightly above 1, since
    // the end is tested only afterwards.
    const float fraction = m_fSkillTime / (duration > 0.0f ? duration : 1.0f);
    BossBuffManager* buffs = getBuffManager();
    if (progressBuff >= 0 && buffs != nullptr) {
        buffs->upBuff(static_cast<BossBuffType>(progressBuff), fraction);
    }
    if (fraction >= 1.0f) {
        m_bIsSkill = false;
        m_fSkillTime = 0.0f;
        endSkill();
    }
}

GameLevelBuilder* BossBoxActor::getLevelBuilder() const
{
    // The cast is unchecked: the node's user data must be a GameLevelBuilder or null, and anything
    // else stored there breaks every helper that starts from here.
    return static_cast<GameLevelBuilder*>(getUserData());
}

BossBuffManager* BossBoxActor::getBuffManager() const
{
    GameLevelBuilder* levelBuilder = getLevelBuilder();
    return levelBuilder != nullptr ? levelBuilder->getBuffManager() : nullptr;
}

HeroActor* BossBoxActor::getHeroActor()
{
    return actorManager()->getHeroActor();
}

float BossBoxActor::getBossParam(const char* field, float defaultValue) const
{
    ruvo::ConfigFile* bosses = ruvo::Singleton<GameData>::getIntance()->getBossConfig();
    // The row is the enemy ID itself, not the picture number that wraps after 7. The table is read
    // on each call, so nothing is cached in the boss.
    return bosses != nullptr ? bosses->getFloat(m_cBoxActorData.getEnemyID(), field, defaultValue)
                             : defaultValue;
}

GamePlayLayer* BossBoxActor::getGamePlayLayer() const
{
    GameLevelBuilder* levelBuilder = getLevelBuilder();
    return levelBuilder != nullptr ? levelBuilder->getGamePlayLayer() : nullptr;
}

std::string BossBoxActor::getNewStateName() const
{
    const ruvo::State* next = m_pStateManager != nullptr ? m_pStateManager->getNewState() : nullptr;
    return next != nullptr ? next->getStateName() : std::string();
}

void BossBoxActor::setBodyCategory(int category)
{
    // The body goes when the node leaves the scene, so a late call changes nothing.
    if (m_pBodyInfo != nullptr) {
        m_pBodyInfo->setCategory(static_cast<std::uint16_t>(category));
    }
}

float BossBoxActor::getBulletDamage()
{
    ruvo::ConfigFile* firePower = ruvo::Singleton<GameData>::getIntance()->getFirePowerConfig();
    // The level is read for each hit, so a change in fire power counts from the next bullet.
    // Without a table a bullet does 1 damage.
    const int level = ruvo::Singleton<GamePlayData>::getIntance()->getCurrentFirePowerLevel();
    return firePower != nullptr ? firePower->getFloat(level, "firepower", 1.0f) : 1.0f;
}

void BossBoxActor::refreshHudStage()
{
    GamePlayLayer* playLayer = getGamePlayLayer();
    UIGamePlay* hud = playLayer != nullptr ? playLayer->getUIGamePlay() : nullptr;
    if (hud != nullptr) {
        hud->refreshStage(this);
    }
}
