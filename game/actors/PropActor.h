#pragma once
// A falling power-up of the endless mode. It appears where a ball was destroyed, grows from a
// tenth of its size while it floats ("InitMove"), then drops under gravity with a small push and
// bounces on the floor ("Move"); when the vehicle touches it, it applies its effect through the
// play layer and is done ("Dead"). One that is not caught stays in play with no time limit.
//
// Made only by the actor manager's pool; the level builder sets itself as the node's user data.
// Without one a caught prop applies nothing.
#include <memory>

#include "engine/scene/Sprite.h"
#include "framework/actor/GameActor.h"
#include "framework/state/StateManager.h"
#include "game/actors/PropActorData.h"

class b2World;
class BodyInfo;
class GameLevelBuilder;
class PropBodyInfo;

class PropActor : public ruvo::GameActor
{
public:
    PropActor();
    ~PropActor() override;

    /// The picture file of a prop type (1 ice, 2 bomb, 3 mad, 4 extra life); "" for any other.
    static const char* getPropFile(int type);

    /// The actor base's `init` and the finish callback.
    bool init() override;
    /// The actor base's update, then the states unless the prop is removable.
    void upActor(float dt) override;

    /// Runs when the node leaves the scene: the body, picture and states go.
    virtual void onFinishCallBack();
    virtual BodyInfo* getBodyInfo();
    virtual void beginInitMove(ruvo::State* state);
    virtual void upInitMove(ruvo::State* state, float dt);
    virtual void endInitMove(ruvo::State* state);
    virtual void beginMove(ruvo::State* state);
    virtual void upMove(ruvo::State* state, float dt);
    virtual void endMove(ruvo::State* state);
    virtual void beginDead(ruvo::State* state);
    virtual void upDead(ruvo::State* state, float dt);
    virtual void endDead(ruvo::State* state);

    /// Makes the picture, body and states on `parent` from a copy of `data` and starts growing.
    /// False (and nothing made) for a null parent.
    bool initBody(engine::Node* parent, std::shared_ptr<b2World> world, const PropActorData& data);
    /// Starts a pooled prop again exactly like a new one.
    void resetBody(const PropActorData& data);
    /// Hides the prop with its body inactive, for the pool.
    void setToPool();
    /// The vehicle touched the prop (from the physics contact handler): it is caught.
    void collionProp();
    /// Shows the picture of the record's type.
    void upPropUI();

    engine::Sprite* getSpriteNode() const { return m_pSpriteNode; }
    const PropActorData& getPropActorData() const { return m_cPropData; }
    ruvo::StateManager* getStateManager() const { return m_pStateManager.get(); }

private:
    GameLevelBuilder* getLevelBuilder() const;

    engine::Node* m_pParentNode = nullptr;
    engine::Sprite* m_pSpriteNode = nullptr;
    std::unique_ptr<PropBodyInfo> m_pBodyInfo;
    PropActorData m_cPropData;
    std::unique_ptr<ruvo::StateManager> m_pStateManager;
};
