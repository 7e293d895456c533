#pragma once
// The physics of one run: a Box2D world owned by a node of the play layer, walled by a static
// frame of four edges (floor, ceiling, two side walls), stepped once per frame with a fixed
// step, and the game's contact rules.
//
// Contact rules (`PreSolve`, called by Box2D inside every step for every touching contact, also
// again on every step of a lasting overlap):
//  - a ball on the floor: the hit sound by its size, the background bounces, the ball's ground
//    effect; the contact stays enabled, so the ball bounces;
//  - any two actor bodies: the contact is disabled first (actors never push each other), then
//    a bullet hits a ball or a boss (once per bullet: the hit marks it removable), a ball, a
//    boss or a satellite hurts the vehicle, or the vehicle catches a prop.
// Bodies are never made or destroyed inside the step; the actor operations the rules call only
// set flags, queue state changes, count and start actions.
//
// After the step, bodies whose link has `UpType::BodyDrivesNode` move their nodes, then every
// registered link with `UpType::NodeDrivesBody` moves its body.
#include <box2d/b2_world_callbacks.h>

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

class BodyInfo;
class GamePlayLayer;
class b2Body;
class b2World;
namespace ruvo {
class GLESDebugDraw;
}

class GamePhysical : public engine::Node, public b2ContactListener
{
public:
    /// Walls the area from `origin` (lower-left, design units) of the given size. Null when
    /// `init` fails. The layer is not retained.
    static GamePhysical* create(GamePlayLayer* layer, engine::Vec2 origin, engine::Size size);

    GamePhysical(GamePlayLayer* layer, engine::Vec2 origin, engine::Size size);
    ~GamePhysical() override;

    /// Builds the debug drawer, the world with gravity (0, `CommonData::m_fGravity`) and the
    /// static frame.
    bool init() override;
    /// Queues the debug drawing while it is on.
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, std::uint32_t flags) override;

    void BeginContact(b2Contact* contact) override;
    virtual void setContact(b2Body* bodyA, b2Body* bodyB, b2Contact* contact);
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    /// Draws the world through the debug drawer under `transform`.
    virtual void onDraw(const engine::Mat4& transform, std::uint32_t flags);

    /// A copy of the world pointer; empty before `init`. Actor links keep only weak references.
    std::shared_ptr<b2World> getPhysicalWorld() const { return m_pWorld; }
    /// One world step of the director's frame interval (8 velocity, 10 position iterations),
    /// whatever `dt` is, then the node and body copies. Nothing before `init`.
    void upGamePhysical(float dt);
    void setIsDebug(bool debug) { m_bIsDebug = debug; }
    bool getIsDebug() const { return m_bIsDebug; }

private:
    void createFrame();
    /// The floor rule for a contact of the floor with the body of `ballInfo`'s fixture.
    void ballOnFloor(BodyInfo* ballInfo, engine::Vec2 point);
    /// The rules between two actor bodies, after the contact was disabled.
    void actorsMeet(b2Fixture* fixtureA, b2Fixture* fixtureB, engine::Vec2 point);

    std::shared_ptr<b2World> m_pWorld;
    engine::Vec2 m_cOrigin;
    engine::Size m_cSize;
    ruvo::GLESDebugDraw* m_pDebugDraw = nullptr;
    GamePlayLayer* m_pGamePlayLayer = nullptr;
    bool m_bIsDebug = false;
};
