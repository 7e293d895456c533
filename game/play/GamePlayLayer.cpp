/*
 * Sets up one run and drives it frame by frame through two states, playing and game over. `init`
 * binds the shared actor manager, then makes the background, physics, HUD, buff layer, states and
 * vehicle; a background, physics node, HUD or buff layer that cannot be made is logged and the run
 * goes on without it. `update` hands the frame time to the state manager, whose play state
 * advances buffs, actors, physics and level, then checks whether the vehicle is dead. Touches
 * steer the vehicle and control its fire, while `propHandle` applies prop effects.
 */
#include "game/play/GamePlayLayer.h"

#include <cmath>
#include <new>

#include "engine/base/Color.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "framework/audio/MusicManager.h"
#include "framework/config/ConfigFile.h"
#include "framework/log/Log.h"
#include "framework/scene/UIManager.h"
#include "framework/state/StateManager.h"
#include "framework/tools/Singleton.h"
#include "game/actors/BossBoxActor.h"
#include "game/actors/BoxActor.h"
#include "game/actors/BoxActorData.h"
#include "game/actors/CoinActor.h"
#include "game/actors/CoinActorData.h"
#include "game/actors/HeroActor.h"
#include "game/actors/PropActor.h"
#include "game/actors/PropActorData.h"
#include "game/app/GameScreens.h"
#include "game/app/SharedSheets.h"
#include "game/data/GameData.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "game/level/GameActorManager.h"
#include "game/level/GameLevelBuilder.h"
#include "game/physics/GamePhysical.h"
#include "game/play/GameBgLayer.h"
#include "game/play/UIGameBuff.h"
#include "game/play/UIGamePlay.h"

// [SECTION] Making the run
// [SECTION] States
// [SECTION] Actor factories
// [SECTION] Input
// [SECTION] Props and maps

namespace {

constexpr const char* kPlayState = "GamePlay";
constexpr const char* kOverState = "GameOver";
/// The floor line of the run, in design units: the physics frame and the vehicle stand on it.
constexpr float kFloorY = 355.0f;
constexpr int kBackgroundZ = -1;
constexpr int kHudZ = 100;
constexpr int kBuffLayerZ = 101;
constexpr int kPhysicsZ = 2000;
constexpr int kPlayMusic = 4;
constexpr int kLifePropRow = 4;
// Default for the life prop's "parm1" value, also taken when there is no prop table at all.
constexpr float kMissingLife = -65535.0f;
// Seconds into a run when the pictures of its dialogs start loading: after the frames that open
// the run, which load the run's own, and long before a dialog is likely.
constexpr float kDialogPrefetchDelay = 0.25f;
const engine::Color4B kDimColor(0, 0, 0, 200);

GameActorManager* actors()
{
    return GameActorManager::getIntance();
}

GamePlayData* playData()
{
    return ruvo::Singleton<GamePlayData>::getIntance();
}

} // namespace

GamePlayLayer* GamePlayLayer::create()
{
    return engine::makeConstructed<GamePlayLayer>();
}

// The level builder gets the layer's address while the layer is still being constructed;
// background, physics and vehicle exist only after `init`.
GamePlayLayer::GamePlayLayer()
    : m_pStateManager(new ruvo::StateManager()), m_pGameLevelBuilder(new GameLevelBuilder(this))
{
}

GamePlayLayer::~GamePlayLayer()
{
    // The states hold callbacks into this layer and the builder was given its address, so both are
    // released while the layer is still whole.
    m_pStateManager.reset();
    m_pGameLevelBuilder.reset();
    // A newer run may already have bound the manager; only this run's binding is dropped, so the
    // manager never points at a layer that is gone.
    if (actors()->getGamePlayLayer() == this) {
        actors()->clear();
    }
}

// [SECTION] Making the run

bool GamePlayLayer::init()
{
    if (!ruvo::UILayer::init()) {
        return false;
    }
    RUVO_LOG("init", "GamePlayLayer::init1");
    // First, so the effects are decoded while the rest of the run is made and begins.
    SharedSheets::wakePictures();
    // Comes before `createHero`, which works through the same manager, and gives the destructor
    // the binding it compares with.
    actors()->init(this);
    RUVO_LOG("init", "GamePlayLayer::init2");

    // The map id is read from the shared play data, so it has to be set before the layer is made.
    createBackground(playData()->getCurrentStageSceneID());
    RUVO_LOG("init", "GamePlayLayer::init3");

    const engine::Director& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    // The height is cut so that the ceiling meets the top of the visible area. With a visible
    // height of 1280 and origin.y = 100, the frame is 1280 - (355 - 100) = 1025 high, and 355 +
    // 1025 = 1380 is the visible top, 100 + 1280.
    m_pGamePhysical = GamePhysical::create(this, engine::Vec2(origin.x, kFloorY),
                                           engine::Size(visible.width, visible.height - (kFloorY - origin.y)));
    if (m_pGamePhysical != nullptr) {
        m_pGamePhysical->setPosition(engine::Vec2(0.0f, 0.0f));
        addChild(m_pGamePhysical, kPhysicsZ);
    } else {
        RUVO_LOG("init", "GamePlayLayer: the physics node cannot be made; the run has no physics");
    }
    RUVO_LOG("init", "GamePlayLayer::init4");

    m_pUIGamePlay = UIGamePlay::create(this);
    if (m_pUIGamePlay != nullptr) {
        m_pUIGamePlay->setPosition(engine::Vec2(0.0f, 0.0f));
        addChild(m_pUIGamePlay, kHudZ);
    } else {
        RUVO_LOG("init", "GamePlayLayer: the HUD cannot be made; the run goes on without it");
    }
    RUVO_LOG("init", "GamePlayLayer::init5");

    m_pUIGameBuff = UIGameBuff::create(this);
    if (m_pUIGameBuff != nullptr) {
        m_pUIGameBuff->setPosition(engine::Vec2(0.0f, 0.0f));
        addChild(m_pUIGameBuff, kBuffLayerZ);
    } else {
        RUVO_LOG("init", "GamePlayLayer: the buff layer cannot be made; buffs are not shown");
    }
    RUVO_LOG("init", "GamePlayLayer::init6");

    // The states must exist before `startState` asks for one by name.
    createStates();
    RUVO_LOG("init", "GamePlayLayer::init7");
    // The vehicle does not exist yet. That does no harm, as `beginGamePlaying` is empty and
    // `upGamePlaying` tests `m_pHeroActor` before using it.
    m_pStateManager->startState(kPlayState, nullptr, 0.0f);
    RUVO_LOG("init", "GamePlayLayer::init8");
    scheduleUpdate();
    // The dialogs' pictures then come while the run plays, not in the frame a dialog opens; the
    // menus' pictures that the run does not draw (its vehicle made by then) rest meanwhile.
    scheduleOnce(
        [](float) {
            GameScreens::restMenuAssets();
            GameScreens::prefetchRunDialogAssets();
        },
        kDialogPrefetchDelay, "prefetchDialogs");
    RUVO_LOG("init", "GamePlayLayer::init9");

    // Empty when there is no physics node; the vehicle is still requested, with a null world.
    std::shared_ptr<b2World> world = m_pGamePhysical != nullptr ? m_pGamePhysical->getPhysicalWorld() : nullptr;
    // Centred on the floor line: a visible width of 720 with origin.x = 0 puts the vehicle at
    // (360, 355).
    m_pHeroActor = actors()->createHero(this, world, engine::Vec2(origin.x + visible.width * 0.5f, kFloorY));
    RUVO_LOG("init", "GamePlayLayer::init10");

    // The play music starts when the run's scene enters afresh, not when it comes back from a pause.
    setOnStartCallback([] { ruvo::Singleton<ruvo::MusicManager>::getIntance()->playMusic(kPlayMusic, true); });
    setOnEnterFinishedCallback([] { RUVO_LOG("init", "GamePlayLayer::init14"); });
    RUVO_LOG("init", "GamePlayLayer::init11");
    RUVO_LOG("init", "GamePlayLayer::init12");
    return true;
}

// The callbacks are bound to this layer, so the state manager must not outlive it. The names given
// here are the ones `startState` and `changeState` are called with.
void GamePlayLayer::createStates()
{
    ruvo::State* playing = m_pStateManager->createState(kPlayState);
    playing->setStartState(this, &GamePlayLayer::beginGamePlaying);
    playing->setUpState(this, &GamePlayLayer::upGamePlaying);
    playing->setEndState(this, &GamePlayLayer::endGamePlaying);
    playing->setIsSingleState(true);

    ruvo::State* over = m_pStateManager->createState(kOverState);
    over->setStartState(this, &GamePlayLayer::beginGameOver);
    over->setUpState(this, &GamePlayLayer::upGameOver);
    over->setEndState(this, &GamePlayLayer::endGameOver);
    over->setIsSingleState(true);
    over->setIsFinalState(true);
}

void GamePlayLayer::createBackground(int sceneId)
{
    // The result is stored even when it is null, and code that uses the background, such as the
    // floor rule in `GamePhysical`, tests for that.
    m_pGameBgLayer = GameBgLayer::create(this, sceneId);
    if (m_pGameBgLayer != nullptr) {
        addChild(m_pGameBgLayer, kBackgroundZ);
    } else {
        RUVO_LOG("createBackground", "GamePlayLayer: no background for map %d", sceneId);
    }
}

void GamePlayLayer::update(float dt)
{
    if (m_pStateManager != nullptr) {
        m_pStateManager->upState(dt);
    }
}

// [SECTION] States

void GamePlayLayer::beginGamePlaying(ruvo::State* /*state*/) {}

// The order matters. `upGamePhysical` steps the world first and copies node positions into
// node-driven bodies afterwards, so a position that an actor's node takes in this frame reaches
// its body through that copy after the step, and contacts see it in the next one. Likewise, a
// bullet marked as spent during the step is met by the actor update of the next frame.
void GamePlayLayer::upGamePlaying(ruvo::State* /*state*/, float dt)
{
    if (m_pUIGameBuff != nullptr) {
        m_pUIGameBuff->upBufferUI(dt);
    }
    actors()->updataActorManager(dt);
    if (m_pGamePhysical != nullptr) {
        // The frame time is passed on but not used there: the world advances by the director's
        // fixed frame interval.
        m_pGamePhysical->upGamePhysical(dt);
    }
    if (m_pGameLevelBuilder != nullptr) {
        m_pGameLevelBuilder->updata(dt);
    }
    // Checked after the physics step, so that a death caused by a contact in this frame can end
    // the run in the same frame.
    if (m_pHeroActor != nullptr && m_pHeroActor->getIsDead()) {
        showGameOver();
    }
}

void GamePlayLayer::endGamePlaying(ruvo::State* /*state*/) {}

void GamePlayLayer::beginGameOver(ruvo::State* /*state*/)
{
    // The offer is made first, and the scene is paused only when there is something to show over
    // it.
    if (ruvo::UILayer* offer = GameScreens::newReviveOffer(this)) {
        ruvo::UIManager::getIntance()->pauseScene(offer, true, kDimColor);
    } else {
        RUVO_LOG("beginGameOver", "GamePlayLayer: the revive offer cannot be made");
    }
}

// Actors and physics go on, so movement already under way can play out. Buff timing and the level
// builder stand still, and the death check is left out, so a vehicle that stays dead does not
// request this state again.
void GamePlayLayer::upGameOver(ruvo::State* /*state*/, float dt)
{
    actors()->updataActorManager(dt);
    if (m_pGamePhysical != nullptr) {
        m_pGamePhysical->upGamePhysical(dt);
    }
}

void GamePlayLayer::endGameOver(ruvo::State* /*state*/) {}

void GamePlayLayer::showGameOver()
{
    m_pStateManager->changeState(kOverState, nullptr, 0.0f);
}

// Gives an empty string when the state manager has no new state to report, so callers need no null
// test.
std::string GamePlayLayer::getNewStateName() const
{
    const ruvo::State* next = m_pStateManager != nullptr ? m_pStateManager->getNewState() : nullptr;
    return next != nullptr ? next->getStateName() : std::string();
}

// The names registered by `createStates` are "GamePlay" and "GameOver".
void GamePlayLayer::changleState(const std::string& name)
{
    m_pStateManager->changeState(name, nullptr, 0.0f);
}

// [SECTION] Actor factories

void GamePlayLayer::createBox(int count)
{
    // One default-built record serves all the boxes; a count of zero or less makes none.
    const BoxActorData data;
    for (int i = 0; i < count; ++i) {
        createEnemy(data);
    }
}

// Routes by the record: a boss goes to `createBoss`, anything else to `createEnemy`. Without a
// physics node the manager receives a null world.
ruvo::GameActor* GamePlayLayer::createEnemy(const BoxActorData& data)
{
    std::shared_ptr<b2World> world = m_pGamePhysical != nullptr ? m_pGamePhysical->getPhysicalWorld() : nullptr;
    if (data.getIsBoss()) {
        return actors()->createBoss(this, world, data);
    }
    // The buff layer hears of the ball's prop type before the ball is made. A boss has returned
    // above, so nothing is announced for it.
    expectProp(data.getDeathPropType());
    return actors()->createEnemy(this, world, data);
}

ruvo::GameActor* GamePlayLayer::createCoin(const CoinActorData& data)
{
    std::shared_ptr<b2World> world = m_pGamePhysical != nullptr ? m_pGamePhysical->getPhysicalWorld() : nullptr;
    return actors()->createCoin(this, world, data);
}

ruvo::GameActor* GamePlayLayer::createProp(const PropActorData& data)
{
    // Announced here as well, since a prop can be requested without a ball having named its type;
    // the buff layer may therefore hear the same type more than once.
    expectProp(data.type);
    std::shared_ptr<b2World> world = m_pGamePhysical != nullptr ? m_pGamePhysical->getPhysicalWorld() : nullptr;
    return actors()->createProp(this, world, data);
}

// Does nothing without a buff layer, so the factories can call it unconditionally.
void GamePlayLayer::expectProp(int type)
{
    if (m_pUIGameBuff != nullptr) {
        m_pUIGameBuff->expectProp(type);
    }
}

// [SECTION] Input

void GamePlayLayer::steerHero(engine::Touch* touch)
{
    // Uses the vehicle without a test; the three touch handlers check the pointer before they call
    // this.
    m_pHeroActor->moveTo(touch->getLocation());
}

bool GamePlayLayer::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/)
{
    if (m_pHeroActor != nullptr) {
        // Steering comes before firing, so the vehicle already has its new target when the attack
        // starts.
        steerHero(touch);
        m_pHeroActor->attackStart();
    }
    return true;
}

void GamePlayLayer::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/)
{
    if (m_pHeroActor != nullptr) {
        steerHero(touch);
        // Called again on each move of a drag, so `attackStart` has to cope with a vehicle that is
        // already firing.
        m_pHeroActor->attackStart();
    }
}

void GamePlayLayer::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/)
{
    if (m_pHeroActor != nullptr) {
        // The last finger position still counts: the vehicle gets it as its target before the fire
        // stops.
        steerHero(touch);
        m_pHeroActor->attackStop();
    }
}

void GamePlayLayer::keyOnRelease(ruvo::KEY_CODE code)
{
    switch (code) {
    case ruvo::KEY_OK:
        // Goes through `propHandle`, so the key has no effect when the vehicle is missing or dead.
        propHandle(1);
        break;
    case ruvo::KEY_BACK:
        if (ruvo::UIDialog* pause = GameScreens::newPauseDialog()) {
            ruvo::UIManager::getIntance()->pauseScene(pause, false, kDimColor);
        }
        break;
    case ruvo::KEY_F4:
        if (m_pGamePhysical != nullptr) {
            // `GamePhysical::draw` reads this flag whenever it is called, so the outlines appear
            // or vanish from the next draw on.
            m_pGamePhysical->setIsDebug(!m_pGamePhysical->getIsDebug());
        }
        break;
    case ruvo::KEY_F5:
        if (m_pHeroActor != nullptr) {
            m_pHeroActor->setIsDebug(!m_pHeroActor->getIsDebug());
        }
        break;
    case ruvo::KEY_F8:
        // The run is left only when the menu could be made; otherwise the key does nothing.
        if (ruvo::UILayer* menu = GameScreens::newMainMenu()) {
            ruvo::UIManager::getIntance()->openScene(menu, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
        }
        break;
    default:
        break;
    }
}

// [SECTION] Props and maps

void GamePlayLayer::propHandle(int type)
{
    // Also covers `addHeroLife`, which uses the vehicle without a test of its own.
    if (m_pHeroActor == nullptr || m_pHeroActor->getIsDead()) {
        return;
    }
    // Ice, mad and double coins act through the buff layer and have no effect without it, while
    // the bomb and the extra life work directly. Other types are ignored.
    switch (type) {
    case PropType::kIce:
        if (m_pUIGameBuff != nullptr) {
            m_pUIGameBuff->setIce();
        }
        break;
    case PropType::kBomb:
        ruvo::UIManager::getIntance()->shakeSceneOnly(0.2f, 10.0f);
        actors()->bombAllEnemy();
        break;
    case PropType::kMad:
        if (m_pUIGameBuff != nullptr) {
            m_pUIGameBuff->setMad();
        }
        break;
    case PropType::kExtraLife:
        addHeroLife();
        break;
    case PropType::kCoinDouble:
        if (m_pUIGameBuff != nullptr) {
            m_pUIGameBuff->setCoinDouble();
        }
        break;
    default:
        break;
    }
}

// Takes the number of lives from "parm1" in row 4 of the endless prop table. The caller must have
// checked that the vehicle exists.
void GamePlayLayer::addHeroLife()
{
    ruvo::ConfigFile* props = ruvo::Singleton<GameData>::getIntance()->getEndlessPropConfig();
    const float lives = props != nullptr ? props->getFloat(kLifePropRow, "parm1", kMissingLife) : kMissingLife;
    // Fractions round up, so 0.5 in the table grants one life and 1.5 grants two.
    m_pHeroActor->addLife(static_cast<int>(std::ceil(lives)));
}

// Swaps the map in the middle of a run; physics, vehicle and states stay as they are. Both id
// records are written first, because `createBackground` below is given the id read back from the
// play data.
void GamePlayLayer::changleScene(int sceneId)
{
    ruvo::Singleton<UserData>::getIntance()->setCurrentSelectSceneID(sceneId);
    playData()->setCurrentStageSceneID(sceneId);
    if (m_pGameBgLayer != nullptr) {
        m_pGameBgLayer->removeFromParent();
        // Cleared so that the pointer does not refer to the removed layer while its successor is
        // being made.
        m_pGameBgLayer = nullptr;
    }
    // The new layer is added after the HUD and the other children, but its z of -1 still puts it
    // behind them.
    createBackground(playData()->getCurrentStageSceneID());
    // The actors are told last, when the new map id and background are already in place.
    actors()->changleScene(sceneId);
}
