/*
 * Ties a scene node to a Box2D body: it builds the body, copies position and rotation in either
 * direction, edits collision filters and destroys the body again. The definitions from actorBodyAt
 * and actorFixtureOf go through makeBody, which also stores the back pointer that fromBody later
 * reads. Syncing and filter changes fetch the body through getB2Body, so they do nothing before
 * makeBody, after destroyB2Body or once the world has expired.
 */
#include "game/physics/BodyInfo.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cassert>

#include "engine/scene/Node.h"
#include "game/physics/BodyInfoManager.h"

BodyInfo::BodyInfo(engine::Node* node) : m_pNode(node)
{
    // Runs before any subclass constructor, so a virtual call made on the link during registration
    // would not reach the subclass's override.
    BodyInfoManager::getIntance()->addBodyInfo(this);
}

BodyInfo::~BodyInfo()
{
    m_pNode = nullptr;
    m_pUserData = nullptr;
    BodyInfoManager::getIntance()->removeBodyInfo(this);
    destroyB2Body();
}

void BodyInfo::destroyB2Body()
{
    if (m_pBody == nullptr) {
        return;
    }
    // With the world gone its teardown has already freed the body.
    if (std::shared_ptr<b2World> world = m_pWorld.lock()) {
        assert(!world->IsLocked() && "bodies are destroyed outside the world step");
        if (!world->IsLocked()) {
            world->DestroyBody(m_pBody);
        }
    }
    // Clearing the pointer makes a repeated call harmless, such as the destructor's after an
    // explicit destroyB2Body.
    m_pBody = nullptr;
}

b2Body* BodyInfo::getB2Body() const
{
    // A body outlives neither its world nor the world's teardown.
    return m_pWorld.expired() ? nullptr : m_pBody;
}

std::shared_ptr<b2World> BodyInfo::getB2World() const
{
    return m_pWorld.lock();
}

engine::Node* BodyInfo::getNode() const
{
    return m_pNode;
}

b2BodyDef BodyInfo::actorBodyAt(engine::Vec2 position)
{
    b2BodyDef body;
    body.type = b2_dynamicBody;
    // A position of (320, 64) becomes (10, 2) metres.
    body.position = toMeters(position);
    body.gravityScale = 0.0f;
    return body;
}

b2FixtureDef BodyInfo::actorFixtureOf(const b2Shape& shape, std::uint16_t category, std::uint16_t mask)
{
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1.0f;
    fixture.friction = 0.0f;
    fixture.restitution = 0.0f;
    fixture.isSensor = false;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    fixture.filter.groupIndex = 0;
    return fixture;
}

bool BodyInfo::makeBody(const std::shared_ptr<b2World>& world, const b2BodyDef& body, const b2FixtureDef& fixture)
{
    // Stored before the null test, so a failed call also drops the previous world and getB2Body
    // then returns null.
    m_pWorld = world;
    if (!world) {
        return false;
    }
    // Overwrites the pointer without destroying an earlier body; call destroyB2Body before making
    // another.
    m_pBody = world->CreateBody(&body);
    m_pBody->CreateFixture(&fixture);
    attachToBody();
    return true;
}

void BodyInfo::upBodyInfo(float) {}

void BodyInfo::updateNodeWithB2Body()
{
    b2Body* body = getB2Body();
    if (body == nullptr || m_pNode == nullptr) {
        return;
    }
    m_pNode->setPosition(toPixels(body->GetPosition()));
    // The sign flips because the two sides count rotation in opposite directions: a body angle of
    // 1.5708 gives a node rotation of about -90.
    m_pNode->setRotation(-(body->GetAngle() * m_fRadiansToDegrees));
}

void BodyInfo::updateB2BodyWithNode()
{
    b2Body* body = getB2Body();
    if (body == nullptr || m_pNode == nullptr) {
        return;
    }
    // Changes only the transform; the body keeps its linear and angular velocity.
    body->SetTransform(toMeters(m_pNode->getPosition()), -(m_pNode->getRotation() * m_fDegreesToRadians));
}

void BodyInfo::collionHandler(b2Fixture*, b2Contact*) {}

bool BodyInfo::onPreSolve(b2Fixture*, b2Contact*, const b2Manifold*)
{
    return false;
}

void BodyInfo::setIsCanCollion(bool canCollide)
{
    m_bIsCanCollion = canCollide;
}

bool BodyInfo::getIsCanCollioin() const
{
    return m_bIsCanCollion;
}

void BodyInfo::setUpType(UpType upType)
{
    m_eUpType = upType;
}

UpType BodyInfo::getUpType() const
{
    return m_eUpType;
}

void BodyInfo::setUserData(void* userData)
{
    m_pUserData = userData;
}

void* BodyInfo::getUserData() const
{
    return m_pUserData;
}

void BodyInfo::initNode(engine::Node* node)
{
    m_pNode = node;
}

void BodyInfo::setCategory(std::uint16_t category)
{
    setFilterBits(category, nullptr);
}

void BodyInfo::setCategoryAndMask(std::uint16_t category, std::uint16_t mask)
{
    setFilterBits(category, &mask);
}

void BodyInfo::setFilterBits(std::uint16_t category, const std::uint16_t* mask)
{
    // Bits set while there is no body are dropped, not remembered for a later one.
    b2Body* body = getB2Body();
    if (body == nullptr) {
        return;
    }
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        // Edits a copy of the current filter, so the group index, and the mask when none is given,
        // survive the write back.
        b2Filter filter = fixture->GetFilterData();
        filter.categoryBits = category;
        if (mask != nullptr) {
            filter.maskBits = *mask;
        }
        fixture->SetFilterData(filter);
    }
}

BodyInfo* BodyInfo::fromBody(b2Body* body)
{
    if (body == nullptr) {
        return nullptr;
    }
    // The cast is unchecked: non-zero user data on a body must be a BodyInfo pointer, while zero
    // yields null.
    return reinterpret_cast<BodyInfo*>(body->GetUserData().pointer);
}

void BodyInfo::attachToBody()
{
    if (m_pBody != nullptr) {
        // Here this has type BodyInfo*, the same type fromBody casts back to, so the round trip
        // also holds for subclasses.
        m_pBody->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    }
}
