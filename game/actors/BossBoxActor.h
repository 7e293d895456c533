#pragma once
// The boss of a general boss stage: a large spinning disc on the play layer that the vehicle's
// bullets wear down. Each boss kind (BossBoxActor0 … BossBoxActor6) derives from it and adds
// one timed skill in `upAISkill`.
//
// Life cycle: the actor manager makes a kind by class name, calls `initBody` and adds the actor
// node to the play layer at (0, 0); the level builder then sets itself as the node's user data,
// through which the boss reaches the play layer, the HUD, the buff manager and the stage
// counters. A boss without a level builder takes hits and dies but throws no balls and reports
// nothing.
//
// States: "InitMove" (inert, category 512) → "Move" (hittable, category 128) → "FreeMove" (the
// ball program and the skill) → "Dead" (final). After its explosion a dead boss waits, invisible
// and inert, until no ball is left, ends the boss stage and becomes removable.
//
// The picture, glow and effects live on the parent node (the play layer); the actor node itself
// holds only what a kind adds (the shield, the satellites). All positions are design units.
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "framework/actor/GameActor.h"
#include "framework/state/StateManager.h"
#include "game/actors/BoxActorData.h"
#include "game/actors/HitPulse.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class b2World;
class BossBoxActorBodyInfo;
class BossBuffManager;
class GameLevelBuilder;
class GamePlayLayer;
class HeroActor;

class BossBoxActor : public ruvo::GameActor
{
public:
    BossBoxActor();
    ~BossBoxActor() override;

    /// Makes sure every boss kind is in the actor registry under "BossBoxActor0" … "BossBoxActor6".
    /// The kinds also register themselves at program load; calling this again changes nothing.
    static void registerBossKinds();

    /// The actor base's `init`, then the finish callback and the hit and bomb frames.
    bool init() override;
    /// Spins the picture and runs the state machine; nothing spins once the body link is gone.
    void upActor(float dt) override;
    void removeActorSelf() override;

    /// Builds the picture, its glow and the body on `parent` from a copy of `data`, and queues
    /// "InitMove". False (and nothing made) for a null parent.
    virtual bool initBody(engine::Node* parent, std::shared_ptr<b2World> world, BoxActorData data);
    /// A bullet hit at `point` (design units), from the physics contact handler.
    virtual void attacted(engine::Vec2 point);

    virtual void beginInitMove(ruvo::State* state);
    virtual void upInitMove(ruvo::State* state, float dt);
    virtual void endInitMove(ruvo::State* state);
    virtual void beginMove(ruvo::State* state);
    virtual void upMove(ruvo::State* state, float dt);
    virtual void endMove(ruvo::State* state);
    virtual void beginFreeMove(ruvo::State* state);
    /// The ball program and the skill; both stand still while the play layer is not in "GamePlay".
    virtual void upFreeMove(ruvo::State* state, float dt);
    virtual void endFreeMove(ruvo::State* state);
    virtual void beginDead(ruvo::State* state);
    virtual void upDead(ruvo::State* state, float dt);
    virtual void endDead(ruvo::State* state);

    /// Runs when the node leaves the scene: the body, picture, death effect and states go.
    virtual void onFinishCallBack();
    /// Picks the next ball program: a random BossSkill row 1 … row count.
    virtual void randBossSkill();
    /// The kind's timed skill, run on every "FreeMove" update of the ball program.
    virtual void upAISkill(float dt) = 0;
    /// Throws one ball at the boss, unless 10 or more balls are alive.
    virtual void createBossEnemy();
    virtual void playBulletAttackAnimate(engine::Vec2 point);
    virtual void playAttackedAnimate();

    BossBoxActorBodyInfo* getBodyInfo() const { return m_pBodyInfo.get(); }
    /// The boss picture; the boss's position is its position.
    engine::Sprite* getSpriteNode() const { return m_pSpriteNode; }
    const BoxActorData& getBoxActorData() const { return m_cBoxActorData; }
    ruvo::StateManager* getStateManager() const { return m_pStateManager.get(); }

    /// The tag of the hit effect's animation.
    static constexpr int kHitEffectActionTag = 100;

protected:
    /// The level builder set as the node's user data, or null.
    GameLevelBuilder* getLevelBuilder() const;
    /// The level builder's buff manager, or null.
    BossBuffManager* getBuffManager() const;
    /// The boss's BossConfig row value ("cd", "param1", "param2"), or the default.
    float getBossParam(const char* field, float defaultValue) const;
    /// The name of the state this boss will be in once its queue is applied, or "".
    std::string getNewStateName() const;
    /// The level builder's play layer, or null.
    GamePlayLayer* getGamePlayLayer() const;
    /// The run's vehicle, or null.
    static HeroActor* getHeroActor();
    /// Shows this boss's life on the HUD, when there is one.
    void refreshHudStage();
    /// Sets the category of every fixture of the body, keeping mask and group.
    void setBodyCategory(int category);
    /// Alive, in a state, not dying and not shielded.
    bool getIsHittable();
    /// Marks the boss dead, hides its picture and queues "Dead".
    void dieOfHit();
    /// The damage one bullet does: the run's fire-power value.
    static float getBulletDamage();
    /// Places the death effect at the picture and runs the explosion; `onStart` (if any) runs at
    /// its start, or at once when the boss has no parent node.
    void playDeathExplosion(std::function<void()> onStart);
    /// The skill clock of the timed kinds: idle until the clock passes "cd", then `startSkill`;
    /// active for `duration` seconds (1 when 0 or less), telling the buff manager the progress
    /// of `progressBuff` (none when negative); then `endSkill` and idle again.
    void upSkillClock(float dt, float duration, int progressBuff, const std::function<void()>& startSkill,
                      const std::function<void()>& endSkill);
    /// Books the kill, ends the stage's counts and bombs every ball (through the level builder).
    void bookBossKill();

    engine::Node* m_pParentNode = nullptr;
    engine::Sprite* m_pSpriteNode = nullptr;
    std::unique_ptr<BossBoxActorBodyInfo> m_pBodyInfo;
    engine::Sprite* m_pDeadSprite = nullptr;
    engine::Sprite* m_pAttackedSprites[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    int m_nAttackedIndex = 0;
    BoxActorData m_cBoxActorData;
    std::unique_ptr<ruvo::StateManager> m_pStateManager;
    std::vector<engine::SpriteFrame*> m_vecAttackedFrames;
    std::vector<engine::SpriteFrame*> m_vecBombFrames;
    float m_fEnemyTime = 0.0f;
    float m_fNextEnemyTime = 0.0f;
    int m_nEnemyCount = 1;
    float m_fRotateV = 0.0f;
    float m_fSkillGauge = 0.0f;
    int m_nSkillID = 0;
    float m_fSkillInterval = 0.0f;
    int m_nSkillTime = 0;
    bool m_bIsAttackedAnimate = false;
    /// The hit bursts of the five effects and the hit pulse, made once and run again each time.
    engine::RefPtr<engine::Animation> m_pAttackedAnimation;
    engine::RefPtr<engine::Action> m_pAttackedBursts[5];
    HitPulse m_cAttackedPulse;
    bool m_bIsSkill = false;
    float m_fSkillTime = 0.0f;
    /// Set by the explosion once the kill is booked and the balls are bombed.
    bool m_bIsKillBooked = false;
};
