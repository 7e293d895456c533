#pragma once
// The numbered ball, the run's common enemy. It rolls in from a side edge ("InitMove"), moves
// straight to a point without gravity ("Move"), then falls and bounces ("FreeMove"). Its number is
// its remaining life; every bullet hit takes the vehicle's attack value off it and scores. At zero
// it dies ("Dead"): a ball above the smallest size splits into two halves that shoot outward
// ("SplitMove"), every death throws out coins, and a special ball thrown out by a boss sets off its
// effect when its smallest piece dies. A bomb ("Bomb") destroys it without a split.
//
// Life cycle: made only by the actor manager's pool (`initBody` for a new ball, `resetBody` for a
// pooled one); whoever makes it sets the run's level builder as the node's user data, through which
// the ball reports its hits and its death. A ball without one does its own work and reports
// nothing. The end of the death or bomb effect marks it removable; the manager's next sweep
// calls `setToPool`.
//
// The actor node itself is hidden and holds nothing: the picture, its number label and the effects
// live on the parent node (the play layer), in design units.
#include <memory>

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "framework/actor/GameActor.h"
#include "framework/state/StateManager.h"
#include "game/actors/BoxActorData.h"
#include "game/actors/HitPulse.h"

class b2World;
class BoxActorBodyInfo;
class GameLevelBuilder;

class BoxActor : public ruvo::GameActor
{
public:
    BoxActor();
    ~BoxActor() override;

    /// The actor base's `init`; on success the finish callback runs `onFinishCallBack` and the
    /// actor node is hidden.
    bool init() override;
    /// The per-frame update from the actor manager: the label follows the life, then the states.
    void upActor(float dt) override;
    void removeActorSelf() override;

    /// Makes what does not depend on a ball's data (its picture with the number label, its states,
    /// its effects), out of any scene and drawing nothing from the game's random sequence:
    /// `initBody` then only places and fills them.
    void prepare();
    /// Makes the picture, label, body and states on `parent` from a copy of `data` (those that
    /// `prepare` made are used). False (and nothing made) only for a null parent.
    bool initBody(engine::Node* parent, std::shared_ptr<b2World> world, const BoxActorData& data);
    /// Rebuilds a pooled ball from `data`: picture, label, body size and the first state.
    bool resetBody(const BoxActorData& data);
    /// Hides a finished ball off screen with its body inactive, for the pool.
    void setToPool();
    /// Freezes (true) or thaws (false) the ball; a repeat of the current value changes nothing.
    void setIce(bool on);

    /// Destroys the ball without a split from the bomb-all pass; ignored once it is dying.
    virtual void bomb();
    /// A bullet hit of `damage` at `point` (design units) from the physics contact handler.
    virtual void attacted(int damage, engine::Vec2 point);
    /// The floor effect at `point`, from the physics contact handler.
    virtual void groundBomb(engine::Vec2 point);

    virtual void beginInitMove(ruvo::State* state);
    virtual void upInitMove(ruvo::State* state, float dt);
    virtual void endInitMove(ruvo::State* state);
    virtual void beginMove(ruvo::State* state);
    virtual void upMove(ruvo::State* state, float dt);
    virtual void endMove(ruvo::State* state);
    virtual void beginFreeMove(ruvo::State* state);
    virtual void upFreeMove(ruvo::State* state, float dt);
    virtual void endFreeMove(ruvo::State* state);
    virtual void beginDead(ruvo::State* state);
    virtual void upDead(ruvo::State* state, float dt);
    virtual void endDead(ruvo::State* state);
    virtual void beginSplitMove(ruvo::State* state);
    virtual void upSplitMove(ruvo::State* state, float dt);
    virtual void endSplitMove(ruvo::State* state);
    virtual void beginBomb(ruvo::State* state);
    virtual void upBomb(ruvo::State* state, float dt);
    virtual void endBomb(ruvo::State* state);

    /// Runs when the actor node leaves the scene: the body, picture and states go.
    virtual void onFinishCallBack();
    /// Picks the picture for the ball's kind and remaining life.
    virtual void loadSprite();
    /// One bullet-hit effect at `point` from the ring of five.
    virtual void playBulletAttackAnimate(engine::Vec2 point);
    /// A short pulse of the picture; ignored while one runs.
    virtual void playAttackedAnimate();

    BoxActorBodyInfo* getBodyInfo() const { return m_pBodyInfo.get(); }
    /// The ball's picture; the ball's position is its position. Null before `initBody`.
    engine::Sprite* getSpriteNode() const { return m_pSpriteNode; }
    engine::Label* getLabel() const { return m_pLabel; }
    const BoxActorData& getBoxActorData() const { return m_cBoxActorData; }
    ruvo::StateManager* getStateManager() const { return m_pStateManager.get(); }
    bool getIsIce() const { return m_bIsIce; }
    /// The number the label shows.
    int getShowLife() const { return m_nShowLife; }

    /// The tag of the hit and floor effects' animations.
    static constexpr int kEffectActionTag = 100;
    /// Drawing order of every effect in the parent.
    static constexpr int kEffectZOrder = 1000;

private:
    GameLevelBuilder* getLevelBuilder() const;
    /// The name of the state that will be current once the queue is applied, or "".
    std::string getNewStateName() const;
    void applyMotionRule(float gravityScale);
    void stopBody();
    void resetMotion();
    void placeLabel();
    void setShowLife(int shown);
    void enterFirstState();
    void reportLeftAlive();
    void playDeathEffect(bool rescale);
    /// The floor, hit and death pictures with the bursts they run and the hit pulse: made with
    /// the ball, so that its hits, landings and deaths make nothing.
    void makeEffects();
    /// Puts an effect picture on the parent at its first use.
    void showEffect(engine::Sprite* picture);
    engine::Action* makeDeathBurst();
    void splitBall();
    /// The coins of a death or bomb worth `value`, through the level builder.
    void throwCoins(float value);

    engine::Node* m_pParentNode = nullptr;
    /// The effect pictures, made with the ball and put on the parent at their first use.
    engine::RefPtr<engine::Sprite> m_pGroundSprite;
    engine::Sprite* m_pSpriteNode = nullptr;
    engine::RefPtr<engine::Sprite> m_pDeadSprite;
    /// The picture `prepare` made, until `initBody` puts it on the parent.
    engine::RefPtr<engine::Sprite> m_pPreparedPicture;
    engine::RefPtr<engine::Sprite> m_pAttackedSprites[5];
    int m_nAttackedIndex = 0;
    engine::Label* m_pLabel = nullptr;
    std::unique_ptr<BoxActorBodyInfo> m_pBodyInfo;
    float m_fInitMoveV = 0.0f;
    engine::Vec2 m_cMoveV;
    float m_fSpliceTime = 0.0f;
    bool m_bIsIce = false;
    engine::Vec2 m_cIceVelocity;
    float m_fIceAngularVelocity = 0.0f;
    float m_fIceGravityScale = 0.0f;
    bool m_bIsAttackedAnimate = false;
    /// The floor, hit and death bursts and the hit pulse, made once and run again each time.
    engine::RefPtr<engine::Animation> m_pGroundFrames;
    engine::RefPtr<engine::Animation> m_pAttackedFrames;
    engine::RefPtr<engine::Animation> m_pDeadFrames;
    engine::RefPtr<engine::Action> m_pGroundBurst;
    engine::RefPtr<engine::Action> m_pAttackedBursts[5];
    engine::RefPtr<engine::Action> m_pDeadBurst;
    HitPulse m_cAttackedPulse;
    int m_nSpriteIndex = -1;
    BoxActorData m_cBoxActorData;
    std::unique_ptr<ruvo::StateManager> m_pStateManager;
    int m_nShowLife = 0;
};
