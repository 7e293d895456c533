#pragma once
// The screen of one run.
//
// It owns the run's state machine ("GamePlay", then "GameOver" once the vehicle is dead) and the
// level builder, and holds the background (z -1), the HUD (z 100), the buff layer (z 101) and the
// physics node (z 2000); the actor manager adds the vehicle, balls, bosses, bullets, coins and
// props to it. Each frame of "GamePlay" runs, in this order: the buff countdowns, the actors, the
// physics step, the level builder, and the death test. Touches steer the vehicle and fire; the
// back key pauses the run; props and special balls apply their effects through `propHandle`.
//
// Usage (the openers of a run, after resetting the run rules for the mode):
//     GamePlayLayer* layer = GamePlayLayer::create();
//     if (layer != nullptr)
//         ruvo::UIManager::getIntance()->openScene(layer, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
#include <memory>
#include <string>

#include "framework/scene/UILayer.h"

namespace ruvo {
class GameActor;
class State;
class StateManager;
} // namespace ruvo

class BoxActorData;
class CoinActorData;
class GameBgLayer;
class GameLevelBuilder;
class GamePhysical;
class HeroActor;
class PropActorData;
class UIGameBuff;
class UIGamePlay;

class GamePlayLayer : public ruvo::UILayer
{
public:
    /// Nothrow new, constructor, init, autorelease; null when init fails.
    static GamePlayLayer* create();

    /// Makes the state machine and the level builder only; init builds the rest.
    GamePlayLayer();
    ~GamePlayLayer() override;

    /// Builds the run: actor manager, background, physics node, HUD, buff layer, states, vehicle.
    /// False only when the base layer cannot be initialised.
    bool init() override;
    std::string getClassName() override { return "GamePlayLayer"; }
    /// One step of the state machine.
    void update(float dt) override;

    /// Every touch is claimed; with a vehicle it drives toward the touch and fires.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Stops the firing. A cancelled touch is not handled: firing goes on until a touch ends.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// Ok: ice; back: the pause dialog; F4, F5, F8: developer switches.
    void keyOnRelease(ruvo::KEY_CODE code) override;

    // [SECTION] State handlers, bound to the machine's two states
    virtual void beginGamePlaying(ruvo::State* state);
    virtual void upGamePlaying(ruvo::State* state, float dt);
    virtual void endGamePlaying(ruvo::State* state);
    /// Opens the revive offer over a dimmed screenshot of the run.
    virtual void beginGameOver(ruvo::State* state);
    /// Only the actors and the physics keep running.
    virtual void upGameOver(ruvo::State* state, float dt);
    virtual void endGameOver(ruvo::State* state);

    // [SECTION] Actor factories, with the layer's physics world
    /// `count` default balls; kept for testing spawns by hand.
    virtual void createBox(int count);
    /// A boss when the data says so, else a numbered ball.
    virtual ruvo::GameActor* createEnemy(const BoxActorData& data);
    virtual ruvo::GameActor* createCoin(const CoinActorData& data);
    virtual ruvo::GameActor* createProp(const PropActorData& data);
    /// Something that brings the effect of prop `type` came into play: a prop, or a special ball
    /// (or a half of one) that a boss threw out. The pictures of a buff it gives are decoded
    /// while it is in play, so the buff shows without a stall (UIGameBuff::expectProp).
    void expectProp(int type);
    /// Queues "GameOver".
    virtual void showGameOver();

    ruvo::StateManager* getStateManager() const { return m_pStateManager.get(); }
    GamePhysical* getGamePhysical() const { return m_pGamePhysical; }
    HeroActor* getHeroActor() const { return m_pHeroActor; }
    GameLevelBuilder* getGameLevelBuilder() const { return m_pGameLevelBuilder.get(); }
    UIGamePlay* getUIGamePlay() const { return m_pUIGamePlay; }
    GameBgLayer* getGameBgLayer() const { return m_pGameBgLayer; }
    UIGameBuff* getUIGameBuff() const { return m_pUIGameBuff; }

    /// The state the machine will be in once its queued changes apply; "" without one.
    std::string getNewStateName() const;
    /// Queues a change to the named state.
    void changleState(const std::string& name);
    /// A prop's or special ball's effect: 1 ice, 2 bomb, 3 mad, 4 life, 5 coin double; nothing
    /// for other types or without a live vehicle.
    void propHandle(int type);
    /// Switches the running run to another map: the selection, the background and the balls'
    /// frames change; the state, the actors and the score stay.
    void changleScene(int sceneId);

private:
    void createStates();
    void createBackground(int sceneId);
    void steerHero(engine::Touch* touch);
    void addHeroLife();

    GameBgLayer* m_pGameBgLayer = nullptr;
    GamePhysical* m_pGamePhysical = nullptr;
    std::unique_ptr<ruvo::StateManager> m_pStateManager;
    HeroActor* m_pHeroActor = nullptr;
    std::unique_ptr<GameLevelBuilder> m_pGameLevelBuilder;
    UIGamePlay* m_pUIGamePlay = nullptr;
    UIGameBuff* m_pUIGameBuff = nullptr;
};
