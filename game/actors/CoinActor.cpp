/*
 * Credits a coin's worth at once and then plays its flight as pure decoration, so the run's total
 * never waits for the animation. `prepare` may build the picture, flights and spin ahead of time;
 * `initBody` uses them or makes its own. `resetBody` sends a pooled coin out again on the same
 * picture, with its spin still running and a separate flight that can be replayed. Both paths go
 * through `runFlight` and end in `onArrive`, which refreshes the counter and marks the coin
 * removable.
 */
#include "game/actors/CoinActor.h"

#include <cstdio>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/audio/MusicManager.h"
#include "framework/tools/MathTools.h"
#include "framework/tools/Singleton.h"
#include "game/data/CommonData.h"
#include "game/data/GamePlayData.h"
#include "game/level/GameActorManager.h"
#include "game/level/GameLevelBuilder.h"
#include "game/play/GamePlayLayer.h"
#include "game/play/UIGamePlay.h"

engine::Vec2 CoinActor::g_cCoinDestPoint{1035.0f, 1940.0f};

namespace {

constexpr int kArriveSound = 9;
constexpr float kStartScale = 0.1f;
constexpr float kReuseWait = 0.1f;

GamePlayData* playData()
{
    return ruvo::Singleton<GamePlayData>::getIntance();
}

GameActorManager* actorManager()
{
    return ruvo::Singleton<GameActorManager>::getIntance();
}

} // namespace

bool CoinActor::init()
{
    if (!ruvo::GameActor::init()) {
        return false;
    }
    setOnFinishCallback([this] { onFinishCallBack(); });
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("texiao/coin.plist");
    return true;
}

void CoinActor::prepare()
{
    m_pPreparedPicture = engine::Sprite::create();
    // The zero burst point is only a placeholder: `runFlight` sets the real one before the flight
    // starts. The same holds for the reuse flight.
    m_pFirstFlight = makeFlight(0.0f, engine::Vec2(), &m_pFirstBurst);
    m_pReuseFlight = makeFlight(kReuseWait, engine::Vec2(), &m_pReuseBurst);
    // Made with the first kind's frames, so that its list has room for every kind's.
    m_pCandyFrames = engine::Animation::create(actorManager()->getCandyFrames(1), 0.05f);
    m_pCandyAnimate = engine::Animate::create(m_pCandyFrames.get());
    m_pCandySpin = engine::RepeatForever::create(m_pCandyAnimate.get());
}

bool CoinActor::initBody(engine::Node* parent, std::shared_ptr<b2World>, const CoinActorData& data)
{
    m_cCoinData = data;
    if (parent == nullptr) {
        return false;
    }
    m_pParentNode = parent;
    playData()->addCurrentCoin(m_cCoinData.coins);

    m_pSpriteNode = m_pPreparedPicture ? m_pPreparedPicture.get() : engine::Sprite::create();
    m_pSpriteNode->setPosition(m_cCoinData.position);
    m_pParentNode->addChild(m_pSpriteNode, CommonData::m_nPropZOber);
    // Released only after `addChild`, since until then this reference is what keeps the prepared
    // picture alive.
    m_pPreparedPicture = nullptr;
    startCandyAnimation();

    m_pSpriteNode->setScale(kStartScale);
    m_pSpriteNode->setOpacity(255);
    runFlight(0.0f);
    return true;
}

void CoinActor::resetBody(const CoinActorData& data)
{
    m_cCoinData = data;
    if (m_pSpriteNode != nullptr) {
        m_pSpriteNode->setPosition(m_cCoinData.position);
    }
    playData()->addCurrentCoin(m_cCoinData.coins);
    // The flags are cleared before the picture is checked, so the early exit below can mark the
    // coin removable again.
    setIsCanRemove(false);
    setIsDead(false);
    if (m_pSpriteNode == nullptr) {
        // Its picture went with the scene: there is nothing left to fly, so it is done at once.
        setIsCanRemove(true);
        return;
    }
    // The last flight left the picture hidden, faded out and at its smallest scale, so all three
    // are restored before it flies again.
    m_pSpriteNode->setVisible(true);
    m_pSpriteNode->setScale(kStartScale);
    m_pSpriteNode->setOpacity(255);
    runFlight(kReuseWait);
}

void CoinActor::setToPool()
{
    setVisible(false);
    if (m_pSpriteNode != nullptr) {
        // The picture hangs on the parent node, not on this actor, so hiding the actor alone would
        // leave it on screen.
        m_pSpriteNode->setVisible(false);
    }
}

void CoinActor::onFinishCallBack()
{
    m_pParentNode = nullptr;
    if (m_pSpriteNode != nullptr && m_pSpriteNode->getParent() != nullptr) {
        // The flight calls back into the coin: it must not outlive it.
        m_pSpriteNode->stopAllActions();
        // Must follow `stopAllActions`, which would otherwise cancel this removal too. The parent
        // keeps the picture until `RemoveSelf` runs.
        m_pSpriteNode->runAction(engine::Sequence::create(
            {engine::Hide::create(), engine::Delay::create(0.1f), engine::RemoveSelf::create()}));
    }
    m_pSpriteNode = nullptr;
}

BodyInfo* CoinActor::getBodyInfo()
{
    return nullptr;
}

GameLevelBuilder* CoinActor::getLevelBuilder() const
{
    // The cast is unchecked: the user data must be null or a `GameLevelBuilder`.
    return static_cast<GameLevelBuilder*>(getUserData());
}

void CoinActor::startCandyAnimation()
{
    const int kind = ruvo::MathTools::randIntNum(1, GameActorManager::kCandyKinds);
    const std::vector<engine::Ref*>& frames = actorManager()->getCandyFrames(kind);
    // Both random values are drawn before the check for empty frames, so a coin takes the same
    // number of draws from the sequence either way.
    const float delay = ruvo::MathTools::randFloatNum(0.01f, 0.05f);
    if (frames.empty()) {
        return;
    }
    m_pSpriteNode->setSpriteFrame(static_cast<engine::SpriteFrame*>(frames.front()));
    if (!m_pCandySpin) {
        m_pCandyFrames = engine::Animation::create(frames, delay);
        m_pCandyAnimate = engine::Animate::create(m_pCandyFrames.get());
        m_pCandySpin = engine::RepeatForever::create(m_pCandyAnimate.get());
    } else {
        // The prepared objects are refilled in place, the animation first because the animate
        // action is set up from it. The endless spin already wraps that action and needs no
        // change.
        m_pCandyFrames->init(frames, delay, 1);
        m_pCandyAnimate->init(m_pCandyFrames.get());
    }
    m_pSpriteNode->runAction(m_pCandySpin.get());
}

void CoinActor::runFlight(float wait)
{
    // The offset is relative to the coin's own position: a coin at (500, 800) with offset (30,
    // -40) bursts to (530, 760).
    const engine::Vec2 burst = m_cCoinData.position + m_cCoinData.offset;
    // The wait also selects the path: zero means a first flight, anything above zero a reuse.
    const bool reused = wait > 0.0f;
    if (!reused) {
        if (m_pFirstFlight) {
            m_pFirstBurst->setEnd(burst);
            m_pSpriteNode->runAction(m_pFirstFlight.get());
            // The first flight is used once, so both references are dropped and the running action
            // is left to the picture.
            m_pFirstFlight = nullptr;
            m_pFirstBurst = nullptr;
        } else {
            m_pSpriteNode->runAction(makeFlight(0.0f, burst, nullptr));
        }
        // Every reuse flies the same way but for the burst point: the reuses' flight is made with
        // the coin and runs again each time.
        if (!m_pReuseFlight) {
            m_pReuseFlight = makeFlight(kReuseWait, burst, &m_pReuseBurst);
        }
        return;
    }
    // A flight that still has a target is not free to start again, for one action cannot serve two
    // runs at once. A new one then replaces it, together with its burst move.
    if (!m_pReuseFlight || m_pReuseFlight->getTarget() != nullptr) {
        m_pReuseFlight = makeFlight(wait, burst, &m_pReuseBurst);
    }
    m_pReuseBurst->setEnd(burst);
    m_pSpriteNode->runAction(m_pReuseFlight.get());
}

engine::Action* CoinActor::makeFlight(float wait, engine::Vec2 burst, engine::RefPtr<engine::MoveTo>* toBurst)
{
    engine::MoveTo* move = engine::MoveTo::create(0.3f, burst);
    if (toBurst != nullptr) {
        *toBurst = move;
    }
    std::vector<engine::FiniteTimeAction*> steps;
    if (wait > 0.0f) {
        steps.push_back(engine::Delay::create(wait));
    }
    // The coin grows from 0.1 to 0.6 during the burst, pauses, shrinks to 0.3 on its way to the
    // counter and fades there: 0.3 + 0.1 + 0.3 + 0.2 = 0.9 s, plus the wait.
    steps.push_back(engine::Spawn::create({engine::ScaleTo::create(0.3f, 0.6f), move}));
    steps.push_back(engine::Delay::create(0.1f));
    steps.push_back(
        engine::Spawn::create({engine::ScaleTo::create(0.3f, 0.3f), engine::MoveTo::create(0.3f, g_cCoinDestPoint)}));
    steps.push_back(engine::Spawn::create({engine::ScaleTo::create(0.2f, kStartScale), engine::FadeOut::create(0.2f)}));
    steps.push_back(engine::Hide::create());
    // The callback holds a plain pointer to the coin, so the flight has to be stopped before the
    // coin goes. It comes last because it releases the coin for removal.
    steps.push_back(engine::Call::create([this] { onArrive(); }));
    return engine::Sequence::create(steps);
}

void CoinActor::onArrive()
{
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->playEffect(kArriveSound, false);
    if (GameLevelBuilder* builder = getLevelBuilder()) {
        if (GamePlayLayer* layer = builder->getGamePlayLayer()) {
            if (UIGamePlay* hud = layer->getUIGamePlay()) {
                // The counter receives the run's whole total, which already includes coins still
                // in the air.
                hud->refreshCoin(playData()->getCurrentCoins());
            }
        }
    }
    // Reached even when there is no builder, layer or HUD, so a coin without a counter is still
    // given up.
    setIsCanRemove(true);
}
