#pragma once
#include <memory>

#include "engine/base/Geometry.h"
#include "framework/actor/GameActor.h"
#include "game/actors/HeroActorData.h"

class BulletBuilder;
class HeroActorBodyInfo;
class b2World;
namespace engine {
class Sprite;
}
namespace ruvo {
class State;
class StateManager;
}

/// The player's vehicle: drives sideways toward the finger's x at its driving speed (never past
/// the visible area), fires while firing is on, loses lives to balls (size class + 1) and bosses
/// (4), is protected for 5 s after a hit that it survives, dies at 0 lives and can be relived.
///
/// States (changes queued, applied at the next `upActor`): "Playing" (first) -> "Dead" when the
/// lives run out -> "Relive" on `relive()` (1 s, lives back to the start of the run) -> "Playing".
/// While dead or reliving its body meets nothing. It owns its body info, bullet builder and state
/// machine; they go when the node leaves the scene (`onFinishCallBack`) or with the actor.
class HeroActor : public ruvo::GameActor
{
public:
    HeroActor();
    ~HeroActor() override;
    HeroActor(const HeroActor&) = delete;
    HeroActor& operator=(const HeroActor&) = delete;

    bool init() override;
    void upActor(float dt) override;

    /// Takes the values, adds the vehicle picture and makes the body at the node's position.
    bool initBody(std::shared_ptr<b2World> world, HeroActorData data);
    /// Drive toward `point`'s x (the y is ignored).
    void moveTo(engine::Vec2 point);
    void attackStart();
    void attackStop();
    /// Moves the node and its body at once.
    void setActorPoint(float x, float y);
    /// A hit worth `lives`; ignored while debugging, dead or protected.
    void attacked(int lives);
    /// Queues "Relive".
    void relive();
    /// Adds lives within 0 ... maxLife; the state is not changed.
    void addLife(int n);
    /// Protection for 5 s of "Playing", with the barrier shown.
    void setProtected(bool isProtected);
    /// Enlarges body and picture by 1.5 (or restores them).
    void setChangleBig(bool big);
    /// Scales the driving speed in "Playing" (the slowing boss).
    void setSpeedScale(float scale) { m_fSpeedScale = scale; }
    /// The body box half-sizes in metres, recorded when the body is made.
    void setBoxSize(float halfWidth, float halfHeight);
    HeroActorBodyInfo* getBodyInfo() const { return m_pBodyInfo.get(); }
    HeroActorData* getActorData() { return &m_cActorData; }
    float getAtkNum() const { return m_cActorData.getAtkNum(); }
    /// While set the vehicle ignores every hit.
    void setIsDebug(bool debug) { m_bIsDebug = debug; }
    bool getIsDebug() const { return m_bIsDebug; }
    /// Runs when the node leaves the scene: the body info, bullet builder and state machine go.
    void onFinishCallBack();

    BulletBuilder* getBulletBuilder() const { return m_pBulletBuilder.get(); }
    ruvo::StateManager* getStateManager() const { return m_pStateManager.get(); }
    engine::Sprite* getPlanePicture() const { return m_pPlane; }
    engine::Sprite* getBarrierPicture() const { return m_pBarrier; }
    float getTargetX() const { return m_fTargetX; }
    bool getIsProtected() const { return m_bIsProtected; }
    bool getIsChangleBig() const { return m_bIsChangleBig; }
    float getSpeedScale() const { return m_fSpeedScale; }
    float getBoxWidth() const { return m_fBoxWidth; }
    float getBoxHeight() const { return m_fBoxHeight; }

private:
    void beginPlaying(ruvo::State* state);
    void upPlaying(ruvo::State* state, float dt);
    void endPlaying(ruvo::State* state);
    void beginDead(ruvo::State* state);
    void upDead(ruvo::State* state, float dt);
    void endDead(ruvo::State* state);
    void beginRelive(ruvo::State* state);
    void upRelive(ruvo::State* state, float dt);
    void endRelive(ruvo::State* state);

    /// One step of driving toward the clamped target x.
    void driveToTarget(float step);
    void setCollisionCategory(int category);
    void releaseParts();

    bool m_bIsChangleBig = false;
    float m_fTargetX = 0.0f;
    engine::Sprite* m_pPlane = nullptr;
    std::unique_ptr<HeroActorBodyInfo> m_pBodyInfo;
    HeroActorData m_cActorData;
    std::unique_ptr<BulletBuilder> m_pBulletBuilder;
    float m_fBoxWidth = 0.0f;
    float m_fBoxHeight = 0.0f;
    std::unique_ptr<ruvo::StateManager> m_pStateManager;
    float m_fReliveTime = 0.0f;
    float m_fReliveDuration = 1.0f;
    bool m_bIsProtected = false;
    float m_fProtectedTime = 0.0f;
    engine::Sprite* m_pBarrier = nullptr;
    float m_fSpeedScale = 1.0f;
    float m_fMoveV = 0.0f;
    bool m_bIsDebug = false;
};
