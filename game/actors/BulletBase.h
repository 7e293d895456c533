#pragma once
#include <memory>

#include "engine/base/Geometry.h"
#include "framework/actor/GameActor.h"

class BulletBodyInfo;
class b2World;
namespace engine {
class Sprite;
}

/// One bullet of the vehicle. Its picture is a child of the play layer (not of the actor) and is
/// driven by its body, which flies straight up at 3600 px/s; in its first 0.03 s the picture also
/// slides sideways onto its lane. It is spent on its first hit (the contact handler marks it
/// removable) or when it leaves the window by more than 100 px; the actor manager then takes it
/// out of the scene, which destroys the body and removes the hidden picture 0.1 s later.
class BulletBase : public ruvo::GameActor
{
public:
    /// A new autoreleased bullet drawn with "ui/ball/bullet<type>.png", or null.
    static BulletBase* create(int type);
    explicit BulletBase(int type);
    ~BulletBase() override;

    bool init() override;
    /// Hides the picture whatever the value, then marks the flags.
    void setIsCanRemove(const bool& canRemove) override;
    void upActor(float dt) override;

    /// Places the picture at `start` in `parent` and launches the body upward; the picture will
    /// reach `lane`'s x 0.03 s later. False when `parent` is null.
    bool initBody(engine::Node* parent, std::shared_ptr<b2World> world, engine::Vec2 start, engine::Vec2 lane);
    /// Runs when the actor leaves the scene: the body goes, the picture is removed 0.1 s later.
    void onFinishCallBack();
    /// For a pooled bullet: launches it again from `start` toward `lane` with a new body, as a
    /// new bullet would be.
    void resetBody(engine::Vec2 start, engine::Vec2 lane);
    /// For a spent bullet that waits in the pool: its body leaves the world, as a bullet's that
    /// leaves the scene, and the picture is hidden. Making and destroying the bodies when a new
    /// bullet would keeps the physics world's history, and so the play, what it is without a pool.
    void setToPool();

    BulletBodyInfo* getBodyInfo() const { return m_pBodyInfo.get(); }
    engine::Sprite* getBulletPicture() const { return m_pBullet; }
    const engine::Vec2& getLanePoint() const { return m_pointLane; }
    float getSlideSpeed() const { return m_fSlideSpeed; }
    int getType() const { return m_nType; }

private:
    void setLane(engine::Vec2 start, engine::Vec2 lane);
    void launch();

    std::unique_ptr<BulletBodyInfo> m_pBodyInfo;
    engine::Vec2 m_pointStart;
    engine::Vec2 m_pointLane;
    float m_fSlideSpeed = 0.0f;
    float m_fBulletSpeed = 0.0f;
    float m_fSlideTime = 0.0f;
    int m_nType = 0;
    engine::Node* m_pParent = nullptr;
    engine::Sprite* m_pBullet = nullptr;
};
