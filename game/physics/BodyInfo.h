#pragma once
// The link between an actor's picture node and its Box2D body.
//
// Units: 32 design units are one metre. Node rotation is in degrees, clockwise positive; a
// body's angle is in radians, counter-clockwise positive; node rotation = -(body angle in
// degrees).
//
// Ownership: the actor makes its link with new and deletes it; the link owns the body and
// destroys it in its world while that world is alive (with the world gone, the world's own
// teardown has freed it). The link keeps only a weak reference to the world, and never owns
// the node. Every live link is registered in `BodyInfoManager`.
//
// The body's user data is the link itself, and the link's user data is the owning actor, so a
// fixture leads to its body, to the link, to the actor.
//
// Usage (a subclass only says how its body and its one fixture differ from the defaults):
//     void PropBodyInfo::initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position) {
//         b2BodyDef body = actorBodyAt(position);
//         body.fixedRotation = true;
//         b2CircleShape circle;
//         circle.m_radius = kPropRadius / m_fPtmRatio;
//         makeBody(world, body, actorFixtureOf(circle, PhysicsCategory::Prop, PhysicsCategory::PropInitMask));
//     }
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>

#include "engine/base/Geometry.h"
#include "game/physics/UpType.h"

class b2Contact;
class b2Shape;
class b2World;
struct b2Manifold;
namespace engine {
class Node;
}

class BodyInfo
{
public:
    /// Design units per metre.
    static constexpr float m_fPtmRatio = 32.0f;
    static constexpr float m_fRadiansToDegrees = 57.29578f;
    static constexpr float m_fDegreesToRadians = 0.017453292f;

    static b2Vec2 toMeters(engine::Vec2 point) { return {point.x / m_fPtmRatio, point.y / m_fPtmRatio}; }
    static engine::Vec2 toPixels(const b2Vec2& point) { return {point.x * m_fPtmRatio, point.y * m_fPtmRatio}; }

    /// Stores `node` (not owned) and registers the link with `BodyInfoManager`.
    explicit BodyInfo(engine::Node* node);
    BodyInfo(const BodyInfo&) = delete;
    BodyInfo& operator=(const BodyInfo&) = delete;
    /// Unregisters, and destroys the body while its world is alive.
    virtual ~BodyInfo();

    /// Keeps `world` as a weak reference and, only when it is alive, makes the body at
    /// `position` / 32 with its one fixture and stores the link as the body's user data.
    virtual void initB2Body(std::shared_ptr<b2World> world, engine::Vec2 position) = 0;
    /// Takes the body out of its world (while the world lives); the link stays, and keeps the
    /// world, for a later `initB2Body`.
    void destroyB2Body();
    /// Null before the body is made and once its world is gone.
    virtual b2Body* getB2Body() const;
    /// Empty once the world is gone.
    virtual std::shared_ptr<b2World> getB2World() const;
    virtual engine::Node* getNode() const;
    /// A hook for subclasses; the physics node never calls it.
    virtual void upBodyInfo(float dt);
    /// Node position := body position x 32, node rotation := -(body angle in degrees).
    /// Nothing without a body or a node.
    virtual void updateNodeWithB2Body();
    /// Moves the body to the node's position / 32 and its angle to -(node rotation in radians).
    /// Nothing without a body or a node.
    virtual void updateB2BodyWithNode();
    /// A hook for subclasses; the physics node never calls it.
    virtual void collionHandler(b2Fixture* fixture, b2Contact* contact);
    /// A hook for subclasses; the physics node never calls it. False here.
    virtual bool onPreSolve(b2Fixture* fixture, b2Contact* contact, const b2Manifold* oldManifold);
    /// A stored switch; no rule reads it.
    virtual void setIsCanCollion(bool canCollide);
    virtual bool getIsCanCollioin() const;
    virtual void setUpType(UpType upType);
    virtual UpType getUpType() const;
    /// The owning actor.
    virtual void setUserData(void* userData);
    virtual void* getUserData() const;
    /// Replaces the node; the old one is not touched.
    virtual void initNode(engine::Node* node);

    /// The category bits of every fixture of the body; the mask and group stay.
    void setCategory(std::uint16_t category);
    /// The category and mask bits of every fixture of the body; the group stays.
    void setCategoryAndMask(std::uint16_t category, std::uint16_t mask);

    /// The link stored in `body`'s user data, or null (the static frame, a foreign body).
    static BodyInfo* fromBody(b2Body* body);

protected:
    /// The body every actor starts from: dynamic, at `position` / 32 and out of gravity's reach (the
    /// game moves its actors itself); otherwise Box2D's own defaults (awake, sleeping allowed,
    /// rotation free, angle 0, not a bullet, enabled).
    static b2BodyDef actorBodyAt(engine::Vec2 position);
    /// The fixture every actor starts from: `shape` (not copied: it must outlive `makeBody`),
    /// density 1, no friction, no bounce, not a sensor, group 0, with the given category and mask.
    static b2FixtureDef actorFixtureOf(const b2Shape& shape, std::uint16_t category, std::uint16_t mask);
    /// Keeps `world` as a weak reference and, when it is alive, makes the body with its one fixture
    /// and stores the link as the body's user data. Returns whether the body was made.
    bool makeBody(const std::shared_ptr<b2World>& world, const b2BodyDef& body, const b2FixtureDef& fixture);
    /// Stores the link as the body's user data; call after making the body.
    void attachToBody();

    engine::Node* m_pNode = nullptr;
    b2Body* m_pBody = nullptr;
    std::weak_ptr<b2World> m_pWorld;

private:
    /// Sets the category, and the mask unless it is null, of every fixture.
    void setFilterBits(std::uint16_t category, const std::uint16_t* mask);

    bool m_bIsCanCollion = true;
    UpType m_eUpType = UpType::None;
    void* m_pUserData = nullptr;
};
