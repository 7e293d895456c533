#pragma once
// A coin: a spinning candy that bursts out of a destroyed ball and flies to the HUD's coin counter.
// Its worth is added to the run's coins the moment it is made (or reused); the counter is refreshed
// when it arrives, 0.9 s later (1.0 s for a reused coin). It has no body and no states.
//
// Made only by the actor manager's pool; the level builder sets itself as the node's user data.
// Without one the coin still credits its worth but refreshes no counter.
#include <memory>

#include "engine/actions/Animate.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "framework/actor/GameActor.h"
#include "game/actors/CoinActorData.h"

class b2World;
class BodyInfo;
class GameLevelBuilder;

class CoinActor : public ruvo::GameActor
{
public:
    /// Where every coin flies to: the HUD coin counter, in design units.
    static engine::Vec2 g_cCoinDestPoint;

    CoinActor() = default;
    ~CoinActor() override = default;

    /// The actor base's `init`, the finish callback and the candy sheet "texiao/coin.plist".
    bool init() override;

    /// Makes what a coin flies with (its picture, its flights and its spin), out of any scene and
    /// drawing nothing from the game's random sequence: `initBody` then makes none of them.
    void prepare();
    /// Credits the worth and starts the flight on `parent`; the world is not used. False (and
    /// nothing credited) for a null parent.
    bool initBody(engine::Node* parent, std::shared_ptr<b2World> world, const CoinActorData& data);
    /// Credits the new worth and flies again from the new position, after a 0.1 s wait.
    void resetBody(const CoinActorData& data);
    /// Hides the coin for the pool.
    void setToPool();

    /// Runs when the node leaves the scene: the picture goes.
    virtual void onFinishCallBack();
    /// Always null: a coin has no body.
    virtual BodyInfo* getBodyInfo();

    engine::Sprite* getSpriteNode() const { return m_pSpriteNode; }
    const CoinActorData& getCoinActorData() const { return m_cCoinData; }

private:
    GameLevelBuilder* getLevelBuilder() const;
    void startCandyAnimation();
    void runFlight(float wait);
    /// The flight after `wait` s through `burst` to the coin counter, ending in `onArrive`; its
    /// move to the burst point in `toBurst` when given.
    engine::Action* makeFlight(float wait, engine::Vec2 burst, engine::RefPtr<engine::MoveTo>* toBurst);
    void onArrive();

    engine::Node* m_pParentNode = nullptr;
    engine::Sprite* m_pSpriteNode = nullptr;
    CoinActorData m_cCoinData;
    /// The flight of a reused coin and its move to the burst point, made with the coin and kept.
    engine::RefPtr<engine::Action> m_pReuseFlight;
    engine::RefPtr<engine::MoveTo> m_pReuseBurst;
    /// Made by `prepare` and used once by `initBody`.
    engine::RefPtr<engine::Sprite> m_pPreparedPicture;
    engine::RefPtr<engine::Action> m_pFirstFlight;
    engine::RefPtr<engine::MoveTo> m_pFirstBurst;
    /// The candy's spin, made again with the frames and the speed each new coin draws.
    engine::RefPtr<engine::Animation> m_pCandyFrames;
    engine::RefPtr<engine::Animate> m_pCandyAnimate;
    engine::RefPtr<engine::Action> m_pCandySpin;
};
