#include "game/physics/GamePhysical.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <new>

#include "engine/render/GL.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/audio/MusicManager.h"
#include "framework/physics/GLESDebugDraw.h"
#include "framework/tools/Singleton.h"
#include "game/actors/BossBoxActor.h"
#include "game/actors/BoxActor.h"
#include "game/actors/BulletBase.h"
#include "game/actors/HeroActor.h"
#include "game/actors/PropActor.h"
#include "game/data/CommonData.h"
#include "game/level/GameActorManager.h"
#include "game/physics/BodyInfo.h"
#include "game/physics/BodyInfoManager.h"
#include "game/physics/PhysicsCategory.h"
#include "game/play/GameBgLayer.h"
#include "game/play/GamePlayLayer.h"

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 10;
/// Shapes, joints, pairs and centres of mass; bounding boxes would hide the shapes.
constexpr std::uint32_t kDebugDrawFlags = b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_pairBit |
                                          b2Draw::e_centerOfMassBit;

/// Stands in for the physics node in a world that outlives it, so that a late step calls nobody.
b2ContactListener g_cNoContactListener;

/// One side of a contact: its category and its body's link (null for the static frame).
struct ContactSide
{
    std::uint16_t category = 0;
    BodyInfo* info = nullptr;

    static ContactSide of(b2Fixture* fixture)
    {
        return {fixture->GetFilterData().categoryBits, BodyInfo::fromBody(fixture->GetBody())};
    }
};

/// When the two sides carry `first` and `second` (in either order), the links of the side with
/// `first` and of the side with `second`.
bool matchPair(const ContactSide& a, const ContactSide& b, std::uint16_t first, std::uint16_t second,
               BodyInfo*& firstInfo, BodyInfo*& secondInfo)
{
    if (a.category == first && b.category == second) {
        firstInfo = a.info;
        secondInfo = b.info;
        return true;
    }
    if (a.category == second && b.category == first) {
        firstInfo = b.info;
        secondInfo = a.info;
        return true;
    }
    return false;
}

template <class Actor>
Actor* actorOf(BodyInfo* info)
{
    return info == nullptr ? nullptr : static_cast<Actor*>(info->getUserData());
}

/// A live bullet that is not spent yet meets a live target: the bullet is spent (once), then
/// `hit` tells the target.
template <class Target, class Hit>
void bulletHits(BodyInfo* bulletInfo, BodyInfo* targetInfo,
                bool (GameActorManager::*isLive)(ruvo::GameActor*) const, Hit hit)
{
    GameActorManager* actors = GameActorManager::getIntance();
    auto* bullet = actorOf<BulletBase>(bulletInfo);
    auto* target = actorOf<Target>(targetInfo);
    if (bullet == nullptr || target == nullptr || !actors->getIsHaveBullet(bullet) || bullet->getIsCanRemove() ||
        !(actors->*isLive)(target)) {
        return;
    }
    bullet->setIsCanRemove(true);
    hit(target);
}

engine::Vec2 contactPoint(b2Contact* contact)
{
    b2WorldManifold manifold;
    manifold.points[0].SetZero();
    const b2Fixture* a = contact->GetFixtureA();
    const b2Fixture* b = contact->GetFixtureB();
    manifold.Initialize(contact->GetManifold(), a->GetBody()->GetTransform(), a->GetShape()->m_radius,
                        b->GetBody()->GetTransform(), b->GetShape()->m_radius);
    return BodyInfo::toPixels(manifold.points[0]);
}

} // namespace

GamePhysical* GamePhysical::create(GamePlayLayer* layer, engine::Vec2 origin, engine::Size size)
{
    return engine::makeConstructed<GamePhysical>(layer, origin, size);
}

GamePhysical::GamePhysical(GamePlayLayer* layer, engine::Vec2 origin, engine::Size size)
    : m_cOrigin(origin), m_cSize(size), m_pGamePlayLayer(layer)
{
}

GamePhysical::~GamePhysical()
{
    if (m_pWorld) {
        // Actors may still hold the world for a moment; it must not reach this node afterwards.
        m_pWorld->SetDebugDraw(nullptr);
        m_pWorld->SetContactListener(&g_cNoContactListener);
    }
    m_pWorld.reset();
    delete m_pDebugDraw;
}

bool GamePhysical::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    // The debug drawing comes above the ordinary scene.
    setGlobalZOrder(1.0f);

    m_pDebugDraw = new (std::nothrow) ruvo::GLESDebugDraw(BodyInfo::m_fPtmRatio);
    if (m_pDebugDraw == nullptr) {
        return false;
    }
    m_pDebugDraw->SetFlags(kDebugDrawFlags);

    m_pWorld = std::make_shared<b2World>(b2Vec2(0.0f, CommonData::m_fGravity));
    m_pWorld->SetAllowSleeping(true);
    m_pWorld->SetContinuousPhysics(true);
    m_pWorld->SetDebugDraw(m_pDebugDraw);
    m_pWorld->SetContactListener(this);
    createFrame();
    return true;
}

void GamePhysical::createFrame()
{
    b2BodyDef frameDef;
    frameDef.type = b2_staticBody;
    frameDef.position.SetZero();
    b2Body* frame = m_pWorld->CreateBody(&frameDef);

    const b2Vec2 lowerLeft = BodyInfo::toMeters(m_cOrigin);
    const b2Vec2 upperRight = BodyInfo::toMeters(m_cOrigin + engine::Vec2(m_cSize.width, m_cSize.height));
    struct Edge
    {
        b2Vec2 from;
        b2Vec2 to;
        std::uint16_t category;
        float restitution;
    };
    // Floor, ceiling, left wall, right wall. The ceiling gives balls back all their speed; the
    // walls and the floor damp props, whose own restitution is 0.
    const Edge edges[] = {
        {{lowerLeft.x, lowerLeft.y}, {upperRight.x, lowerLeft.y}, PhysicsCategory::Floor, 0.4f},
        {{lowerLeft.x, upperRight.y}, {upperRight.x, upperRight.y}, PhysicsCategory::Frame, 1.0f},
        {{lowerLeft.x, upperRight.y}, {lowerLeft.x, lowerLeft.y}, PhysicsCategory::Frame, 0.1f},
        {{upperRight.x, upperRight.y}, {upperRight.x, lowerLeft.y}, PhysicsCategory::Frame, 0.1f},
    };
    for (const Edge& edge : edges) {
        b2EdgeShape shape;
        shape.SetTwoSided(edge.from, edge.to);
        b2FixtureDef fixtureDef;
        fixtureDef.shape = &shape;
        fixtureDef.density = 0.0f;
        fixtureDef.friction = 0.0f;
        fixtureDef.restitution = edge.restitution;
        fixtureDef.filter.categoryBits = edge.category;
        fixtureDef.filter.maskBits = PhysicsCategory::FrameMask;
        frame->CreateFixture(&fixtureDef);
    }
}

void GamePhysical::upGamePhysical(float)
{
    if (!m_pWorld) {
        return;
    }
    // A fixed step keeps runs repeatable however long the frame took.
    m_pWorld->Step(engine::Director::instance().getFrameInterval(), kVelocityIterations, kPositionIterations);

    for (b2Body* body = m_pWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
        BodyInfo* info = BodyInfo::fromBody(body);
        if (info != nullptr && info->getUpType() == UpType::BodyDrivesNode) {
            info->updateNodeWithB2Body();
        }
    }
    for (BodyInfo* info : BodyInfoManager::getIntance()->getBodyInfos()) {
        // Links of an earlier run's world may still be registered; their bodies are not ours.
        if (info->getUpType() == UpType::NodeDrivesBody && info->getB2World() == m_pWorld) {
            info->updateB2BodyWithNode();
        }
    }
}

void GamePhysical::BeginContact(b2Contact*) {}

void GamePhysical::setContact(b2Body*, b2Body*, b2Contact*) {}

void GamePhysical::PostSolve(b2Contact*, const b2ContactImpulse*) {}

void GamePhysical::PreSolve(b2Contact* contact, const b2Manifold*)
{
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    const ContactSide a = ContactSide::of(fixtureA);
    const ContactSide b = ContactSide::of(fixtureB);

    // A side without a link is an edge of the frame: only a ball on the floor means anything,
    // and the contact stays enabled so that the ball bounces.
    if (a.info == nullptr || b.info == nullptr) {
        const ContactSide& edge = a.info == nullptr ? a : b;
        const ContactSide& other = a.info == nullptr ? b : a;
        if (edge.category == PhysicsCategory::Floor && other.category == PhysicsCategory::Ball) {
            ballOnFloor(other.info, contactPoint(contact));
        }
        return;
    }

    // Actors never push each other.
    contact->SetEnabled(false);
    actorsMeet(fixtureA, fixtureB, contactPoint(contact));
}

void GamePhysical::ballOnFloor(BodyInfo* ballInfo, engine::Vec2 point)
{
    GameBgLayer* background = m_pGamePlayLayer == nullptr ? nullptr : m_pGamePlayLayer->getGameBgLayer();
    auto* ball = actorOf<BoxActor>(ballInfo);
    if (ball == nullptr) {
        if (background != nullptr) {
            background->shakeDown(0);
        }
        return;
    }
    const int size = ball->getBoxActorData().getRangle();
    // Bigger balls land with a deeper thud.
    const int effect = std::max(12 - size, 10);
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->playEffect(effect, false);
    if (background != nullptr) {
        background->shakeDown(size);
    }
    ball->groundBomb(point);
}

void GamePhysical::actorsMeet(b2Fixture* fixtureA, b2Fixture* fixtureB, engine::Vec2 point)
{
    const ContactSide a = ContactSide::of(fixtureA);
    const ContactSide b = ContactSide::of(fixtureB);
    GameActorManager* actors = GameActorManager::getIntance();
    BodyInfo* first = nullptr;
    BodyInfo* second = nullptr;

    if (matchPair(a, b, PhysicsCategory::Bullet, PhysicsCategory::Ball, first, second)) {
        bulletHits<BoxActor>(first, second, &GameActorManager::getIsHaveEnemy, [actors, point](BoxActor* ball) {
            if (HeroActor* hero = actors->getHeroActor()) {
                ball->attacted(static_cast<int>(hero->getAtkNum()), point);
            }
        });
        return;
    }
    if (matchPair(a, b, PhysicsCategory::Bullet, PhysicsCategory::Boss, first, second)) {
        bulletHits<BossBoxActor>(first, second, &GameActorManager::getIsHaveBoss,
                                 [point](BossBoxActor* boss) { boss->attacted(point); });
        return;
    }
    if (matchPair(a, b, PhysicsCategory::Hero, PhysicsCategory::Ball, first, second)) {
        auto* hero = actorOf<HeroActor>(first);
        auto* ball = actorOf<BoxActor>(second);
        if (hero != nullptr && ball != nullptr) {
            hero->attacked(ball->getBoxActorData().getRangle() + 1);
        }
        return;
    }
    if (matchPair(a, b, PhysicsCategory::Hero, PhysicsCategory::Boss, first, second)) {
        if (auto* hero = actorOf<HeroActor>(first)) {
            hero->attacked(4);
        }
        return;
    }
    if (matchPair(a, b, PhysicsCategory::Hero, PhysicsCategory::Prop, first, second)) {
        auto* prop = actorOf<PropActor>(second);
        if (prop != nullptr && !prop->getIsDead()) {
            prop->collionProp();
        }
    }
}

void GamePhysical::draw(engine::Renderer& renderer, const engine::Mat4& transform, std::uint32_t flags)
{
    if (!m_bIsDebug) {
        return;
    }
    renderer.addCustomCommand(getGlobalZOrder(), [this, transform, flags]() { onDraw(transform, flags); });
}

void GamePhysical::onDraw(const engine::Mat4& transform, std::uint32_t)
{
    if (!m_pWorld) {
        return;
    }
    engine::gl::enableVertexAttributes(engine::kVertexAttribFlagPosition);
    engine::MatrixStack::instance().pushModelView(transform);
    m_pWorld->DebugDraw();
    engine::MatrixStack::instance().popModelView();
}
