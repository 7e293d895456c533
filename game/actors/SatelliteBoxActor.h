#pragma once
#include "engine/scene/Sprite.h"
#include "framework/actor/GameActor.h"

#include <memory>

class b2World;
class SatelliteBodyInfo;

/// A satellite of the satellite boss: a child node of the boss actor with a small boss picture
/// and a body that touches only the vehicle. It has no update of its own: it moves only by its
/// boss's actions, its body follows the node at each physics step, and it leaves the scene with
/// its boss.
class SatelliteBoxActor : public ruvo::GameActor
{
public:
    SatelliteBoxActor();
    ~SatelliteBoxActor() override;

    bool init() override;
    /// Runs when the node leaves the scene: the body and the picture go.
    virtual void onFinishCallBack();
    /// Places the satellite at `point`, makes its picture and its body. `clockwise` is kept with
    /// the satellite (true for the left one). False (and nothing made) for a null parent.
    virtual bool initB2Body(engine::Node* parent, std::shared_ptr<b2World> world, engine::Vec2 point,
                            bool clockwise);

    SatelliteBodyInfo* getBodyInfo() const { return m_pBodyInfo.get(); }
    engine::Sprite* getSpriteNode() const { return m_pSpriteNode; }
    bool getIsClockwise() const { return m_bIsClockwise; }

private:
    engine::Node* m_pParentNode = nullptr;
    engine::Sprite* m_pSpriteNode = nullptr;
    std::unique_ptr<SatelliteBodyInfo> m_pBodyInfo;
    bool m_bIsClockwise = false;
};
