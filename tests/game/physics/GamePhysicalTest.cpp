/*
 * Checks the physics node that owns the Box2D world: its walls, its fixed time step, the copying
 * between bodies and nodes, and which bodies collide. The `PhysicsWorld` fixture fills the world
 * with circles whose filter and speed each test picks, then steps it and reads the velocities.
 * These circles have no gravity, so a changed velocity points to a contact. The last fixture
 * renders real frames to check the debug drawing.
 */
#include "game/physics/GamePhysical.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "game/physics/PhysicsCategory.h"
#include "tests/game/physics/CircleBodyInfo.h"
#include "tests/support/OffscreenGL.h"

namespace {

using velmora_test::CircleBodyInfo;

// The play layer's walled area: from the floor line at 355 to the top of a 1536 x 2048 screen.
constexpr engine::Vec2 kOrigin{0.0f, 355.0f};
// The height is what is left above the floor line: 2048 - 355 = 1693.
constexpr engine::Size kArea{1536.0f, 1693.0f};
constexpr float kLeft = 0.0f;
// Box2D sees metres, at 32 units each: the area is 48 m wide and its ceiling lies at 64 m.
constexpr float kRight = 1536.0f / 32.0f;
constexpr float kFloor = 355.0f / 32.0f;
constexpr float kCeiling = 2048.0f / 32.0f;
constexpr std::uint16_t kBall = PhysicsCategory::Ball;
constexpr std::uint16_t kFree = PhysicsCategory::BallFreeMoveMask;
constexpr std::uint16_t kMove = PhysicsCategory::BallMoveMask;

/// A physics node with actor-like bodies: each body has a node, and the test steps the world.
class PhysicsWorld : public velmora_test::PoolDrainingTest
{
protected:
    void SetUp() override
    {
        m_pPhysical = GamePhysical::create(nullptr, kOrigin, kArea);
        ASSERT_NE(m_pPhysical, nullptr);
        m_pPhysical->retain();
    }

    void TearDown() override
    {
        // The links go first, while their nodes and the world still exist, because each one takes
        // its body out of the world. The nodes follow, and the node that owns the world comes
        // last.
        m_vecBodies.clear();
        for (engine::Node* node : m_vecNodes) {
            node->release();
        }
        m_pPhysical->release();
        PoolDrainingTest::TearDown();
    }

    /// A body of `category` and `mask` at `position` (design units), moving at `velocity` (metres
    /// per second); its node follows it.
    CircleBodyInfo* addBody(std::uint16_t category, std::uint16_t mask, engine::Vec2 position, b2Vec2 velocity,
                            float restitution = 1.0f)
    {
        auto* node = engine::make<engine::Node>();
        node->retain();
        node->setPosition(position);
        m_vecNodes.push_back(node);
        m_vecBodies.push_back(std::make_unique<CircleBodyInfo>(node, category, mask, 32.0f, restitution));
        CircleBodyInfo* info = m_vecBodies.back().get();
        info->initB2Body(m_pPhysical->getPhysicalWorld(), position);
        // The body leads and the node follows. Tests that want the other direction, or no copying,
        // change this afterwards.
        info->setUpType(UpType::BodyDrivesNode);
        info->getB2Body()->SetLinearVelocity(velocity);
        return info;
    }

    void step(int frames, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < frames; ++i) {
            m_pPhysical->upGamePhysical(dt);
        }
    }

    GamePhysical* m_pPhysical = nullptr;
    std::vector<engine::Node*> m_vecNodes;
    std::vector<std::unique_ptr<CircleBodyInfo>> m_vecBodies;
};

// All four edges belong to one static body. It has no `BodyInfo`, so `fromBody` gives null for a
// wall, and code that handles contacts has to expect that.
TEST_F(PhysicsWorld, IsWalledByFloorCeilingAndSidesWithTheirOwnBounce)
{
    std::shared_ptr<b2World> world = m_pPhysical->getPhysicalWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_FLOAT_EQ(world->GetGravity().y, -50.0f);
    ASSERT_EQ(world->GetBodyCount(), 1);
    b2Body* frame = world->GetBodyList();
    EXPECT_EQ(frame->GetType(), b2_staticBody);
    EXPECT_EQ(BodyInfo::fromBody(frame), nullptr);

    struct Expected
    {
        b2Vec2 from, to;
        std::uint16_t category;
        float restitution;
    };
    // Listed in the order in which the edges were made: floor, ceiling, left, right. The check
    // goes by index, so the order matters here.
    const std::vector<Expected> expected = {
        {{kLeft, kFloor}, {kRight, kFloor}, 4, 0.4f},
        {{kLeft, kCeiling}, {kRight, kCeiling}, 8, 1.0f},
        {{kLeft, kCeiling}, {kLeft, kFloor}, 8, 0.1f},
        {{kRight, kCeiling}, {kRight, kFloor}, 8, 0.1f},
    };
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = frame->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        fixtures.insert(fixtures.begin(), f); // Box2D lists the newest fixture first
    }
    ASSERT_EQ(fixtures.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* edge = static_cast<const b2EdgeShape*>(fixtures[i]->GetShape());
        EXPECT_NEAR(edge->m_vertex1.x, expected[i].from.x, 1e-4f);
        EXPECT_NEAR(edge->m_vertex1.y, expected[i].from.y, 1e-4f);
        EXPECT_NEAR(edge->m_vertex2.x, expected[i].to.x, 1e-4f);
        EXPECT_NEAR(edge->m_vertex2.y, expected[i].to.y, 1e-4f);
        EXPECT_EQ(fixtures[i]->GetFilterData().categoryBits, expected[i].category);
        EXPECT_EQ(fixtures[i]->GetFilterData().maskBits, 323);
        EXPECT_FLOAT_EQ(fixtures[i]->GetRestitution(), expected[i].restitution);
        EXPECT_FLOAT_EQ(fixtures[i]->GetFriction(), 0.0f);
    }
}

TEST_F(PhysicsWorld, StepsOneFrameIntervalHoweverLongTheFrameTook)
{
    CircleBodyInfo* ball = addBody(kBall, kFree, {768, 1200}, {0, 0});
    // The test circle is made without gravity, so it is switched on here to make the length of the
    // step visible in the speed.
    ball->getB2Body()->SetGravityScale(1.0f);
    step(1, 0.5f);
    // One step of 1/60 s gives -50 / 60, about -0.83 m/s. Using the passed half second would give
    // -25.
    EXPECT_NEAR(ball->getB2Body()->GetLinearVelocity().y, -50.0f / 60.0f, 1e-4f);
}

TEST_F(PhysicsWorld, CopiesBodiesToNodesAndNodesToBodiesOfItsOwnWorldOnly)
{
    CircleBodyInfo* flying = addBody(kBall, kFree, {768, 1200}, {6, 0});
    CircleBodyInfo* driven = addBody(PhysicsCategory::Boss, PhysicsCategory::BossMask, {300, 1500}, {0, 0});
    driven->setUpType(UpType::NodeDrivesBody);
    CircleBodyInfo* still = addBody(PhysicsCategory::Prop, PhysicsCategory::PropInitMask, {900, 900}, {6, 0});
    still->setUpType(UpType::None);

    auto otherWorld = std::make_shared<b2World>(b2Vec2(0.0f, -50.0f));
    // Shares the node of `driven`. If the step handled this link too, its body would be moved to
    // 10 m instead of staying at 64 / 32 = 2 m.
    CircleBodyInfo foreign(m_vecNodes[1], PhysicsCategory::Boss, PhysicsCategory::BossMask);
    foreign.initB2Body(otherWorld, {64, 64});
    foreign.setUpType(UpType::NodeDrivesBody);

    driven->getNode()->setPosition({320.0f, 1600.0f});
    step(1);
    // 6 m/s for 1/60 s is 0.1 m or 3.2 units, so the node should be at about 771.2.
    EXPECT_NEAR(flying->getNode()->getPosition().x, 768.0f + 6.0f * 32.0f / 60.0f, 1e-2f);
    EXPECT_FLOAT_EQ(driven->getB2Body()->GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(driven->getB2Body()->GetPosition().y, 50.0f);
    EXPECT_EQ(still->getNode()->getPosition(), engine::Vec2(900.0f, 900.0f)) << "UpType 0 copies nothing";
    EXPECT_FLOAT_EQ(foreign.getB2Body()->GetPosition().x, 2.0f) << "a body of another world is not moved";
}

// One flight toward an edge: `start` is in design units, `velocity` in metres per second, and
// `bounces` says whether the mask lets that edge stop the body.
struct FrameCase
{
    const char* name;
    std::uint16_t category;
    std::uint16_t mask;
    engine::Vec2 start;
    b2Vec2 velocity;
    bool bounces;
};

class FrameContacts : public PhysicsWorld, public ::testing::WithParamInterface<FrameCase>
{
};

// At 20 m/s a body crosses 24 m of the screen in well under two seconds.
TEST_P(FrameContacts, BallsBounceOnlyOffTheEdgesTheirMaskHolds)
{
    const FrameCase& c = GetParam();
    CircleBodyInfo* body = addBody(c.category, c.mask, c.start, c.velocity);
    const b2Vec2 startVelocity = body->getB2Body()->GetLinearVelocity();
    // Two seconds at 20 m/s cover 40 m, enough for one bounce but not for a second. From 300
    // units, or 9.4 m, a ball of 1 m radius flies 8.4 m to the left wall and about 31.6 m back,
    // still short of the right wall.
    step(120);
    const b2Vec2 v = body->getB2Body()->GetLinearVelocity();
    const float speedBefore = startVelocity.Length();
    if (c.bounces) {
        EXPECT_LT(b2Dot(v, startVelocity), 0.0f) << "turned back";
        // The side walls have a bounce of just 0.1, but Box2D takes the larger value of the two
        // fixtures, and the ball's is 1.
        EXPECT_NEAR(v.Length(), speedBefore, 0.01f * speedBefore) << "no loss of speed";
    } else {
        // Without gravity or contact nothing alters the speed, so the body flies out of the area
        // unchanged.
        EXPECT_FLOAT_EQ(v.x, startVelocity.x);
        EXPECT_FLOAT_EQ(v.y, startVelocity.y);
    }
}

// The cases show that the free-move mask meets all four edges, the move mask meets the floor but
// neither the left wall nor the ceiling, and the init mask meets neither wall nor floor. Each name
// becomes part of the test name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Masks, FrameContacts,
    ::testing::Values(
        FrameCase{"FreeMoveLeftWall", kBall, kFree, {300, 1200}, {-20, 0}, true},
        FrameCase{"FreeMoveRightWall", kBall, kFree, {1200, 1200}, {20, 0}, true},
        FrameCase{"FreeMoveCeiling", kBall, kFree, {768, 1700}, {0, 20}, true},
        FrameCase{"FreeMoveFloor", kBall, kFree, {768, 700}, {0, -20}, true},
        FrameCase{"MoveFloor", kBall, kMove, {768, 700}, {0, -20}, true},
        FrameCase{"MoveLeftWall", kBall, kMove, {300, 1200}, {-20, 0}, false},
        FrameCase{"MoveCeiling", kBall, kMove, {768, 1700}, {0, 20}, false},
        FrameCase{"InitMoveWall", PhysicsCategory::Inert, PhysicsCategory::BallInitMask, {300, 1200}, {-20, 0}, false},
        FrameCase{"InitMoveFloor", PhysicsCategory::Inert, PhysicsCategory::BallInitMask, {768, 700}, {0, -20}, false}),
    [](const ::testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

TEST_F(PhysicsWorld, PropsLoseSpeedOffTheFloor)
{
    CircleBodyInfo* prop =
        addBody(PhysicsCategory::Prop, PhysicsCategory::PropMoveMask, {768, 700}, {0, -20}, 0.0f);
    step(60);
    // The prop's own bounce is 0 and the floor's is 0.4; the larger one counts, so 20 m/s come
    // back as about 8 m/s upward.
    EXPECT_NEAR(prop->getB2Body()->GetLinearVelocity().y, 0.4f * 20.0f, 0.5f);
}

TEST_F(PhysicsWorld, ActorBodiesNeverPushEachOther)
{
    // Balls cross balls; a bullet overlapping a ball meets it, but the contact is switched off.
    CircleBodyInfo* ball = addBody(kBall, kFree, {600, 1200}, {10, 0});
    CircleBodyInfo* other = addBody(kBall, kFree, {900, 1200}, {-10, 0});
    CircleBodyInfo* bullet = addBody(PhysicsCategory::Bullet, PhysicsCategory::BulletMask, {600, 1200}, {0, 1});
    step(3);
    int touching = 0;
    for (b2Contact* c = m_pPhysical->getPhysicalWorld()->GetContactList(); c != nullptr; c = c->GetNext()) {
        if (c->IsTouching()) {
            ++touching;
            // Box2D enables a touching contact anew in every step, so it has to be switched off in
            // each step and not just when the touch begins.
            EXPECT_FALSE(c->IsEnabled());
        }
    }
    EXPECT_EQ(touching, 1) << "only the bullet and the ball meet";
    // Together with the first three frames this makes one second: the ball covers 10 m or 320
    // units, from 600 to 920, past where the other one started.
    step(57);
    EXPECT_FLOAT_EQ(ball->getB2Body()->GetLinearVelocity().x, 10.0f);
    EXPECT_FLOAT_EQ(other->getB2Body()->GetLinearVelocity().x, -10.0f);
    EXPECT_FLOAT_EQ(bullet->getB2Body()->GetLinearVelocity().y, 1.0f);
    EXPECT_GT(ball->getNode()->getPosition().x, 900.0f) << "passed through";
}

// A shared pointer can keep the world alive after its physics node is released. Its contact
// callbacks must be detached by then, or the next contact would call into an object that is gone.
TEST_F(PhysicsWorld, AWorldKeptPastItsNodeCallsItNoMore)
{
    CircleBodyInfo* ball = addBody(kBall, kFree, {768, 700}, {0, -20});
    std::shared_ptr<b2World> kept = m_pPhysical->getPhysicalWorld();
    m_pPhysical->release();
    // Replaces the released node, so that `TearDown` has a valid one to release.
    m_pPhysical = GamePhysical::create(nullptr, kOrigin, kArea);
    m_pPhysical->retain();
    // The old world, still held, no longer calls the released node's contact rules.
    for (int i = 0; i < 60; ++i) {
        // The ball reaches the floor after about 9.8 m, roughly half a second, so these 60 steps
        // include a real contact.
        kept->Step(1.0f / 60.0f, 8, 10);
    }
    step(1);
    EXPECT_NE(ball->getB2Body(), nullptr);
}

} // namespace

namespace {

// Renders to a real surface and reads pixels back, as the debug lines can be seen only in the
// drawn frame.
class PhysicsDebugDrawing : public velmora_test::DirectorFrameTest
{
protected:
    /// The greenest pixel on a short vertical line through `point` (the frame draws thin lines).
    int greenestAround(engine::Vec2 point) const
    {
        int best = 0;
        // Nine samples from 8 units below to 8 above the point, so a thin line is still found when
        // rounding shifts it by a pixel or so.
        for (float dy = -8.0f; dy <= 8.0f; dy += 2.0f) {
            best = std::max<int>(best, pixelAt(point + engine::Vec2(0.0f, dy)).g);
        }
        return best;
    }
};

TEST_F(PhysicsDebugDrawing, ShowsTheFrameOnlyWhileSwitchedOn)
{
    engine::Scene* scene = newScene();
    GamePhysical* physical = GamePhysical::create(nullptr, kOrigin, kArea);
    ASSERT_NE(physical, nullptr);
    scene->addChild(physical, 2000);

    showScene(scene);
    captureFrame();
    EXPECT_EQ(greenestAround({768.0f, 355.0f}), 0) << "off by default";

    physical->setIsDebug(true);
    // The switch shows only in a newly drawn frame, so one is stepped before the capture.
    stepFrames(1);
    captureFrame();
    saveCapture();
    EXPECT_GT(greenestAround({768.0f, 355.0f}), 100) << "the floor line";
    EXPECT_EQ(greenestAround({768.0f, 1000.0f}), 0) << "nothing inside the frame";
}

} // namespace
