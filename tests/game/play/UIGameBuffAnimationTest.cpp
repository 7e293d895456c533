/*
 * Checks a buff overlay made of four animated sprites, one on each edge of the visible area. The
 * overlay finds its frames by name in the shared sprite frame cache, so the sheets must be loaded
 * before it is created; without frames it is still created, but has no sprites.
 */
#include "game/play/UIGameBuffAnimation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/EngineTest.h"

namespace {

class UIGameBuffAnimationTest : public velmora_test::EngineTest
{
protected:
    // Loads sheets 0 to 4. A failed ASSERT leaves only this helper, so the calling test goes on
    // and fails at its own checks.
    static void loadMadSheets()
    {
        for (int sheet = 0; sheet <= 4; ++sheet) {
            ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
                "texiao/fire_mad-" + std::to_string(sheet) + ".plist"));
        }
    }
};

TEST_F(UIGameBuffAnimationTest, FourEdgesSitOnTheVisibleAreaAndAnimate)
{
    loadMadSheets();
    engine::Scene* scene = runNewScene();
    // The name pattern takes the edge and then the frame number, so "down" and 0 give
    // "fire_down0.png".
    UIGameBuffAnimation* layer = UIGameBuffAnimation::create("texiao/fire_mad-%d.plist", "fire_%s%d.png");
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);

    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    struct Edge
    {
        engine::Sprite* sprite;
        engine::Vec2 anchor;
        engine::Vec2 position;
    };
    // Each anchor lies on the side of the sprite that touches its screen edge, so the picture
    // extends inwards from there.
    const Edge edges[] = {
        {layer->getDownSprite(), {0.5f, 0.0f}, {origin.x + visible.width / 2, origin.y}},
        {layer->getLeftSprite(), {0.0f, 0.5f}, {origin.x, origin.y + visible.height / 2}},
        {layer->getRightSprite(), {1.0f, 0.5f}, {origin.x + visible.width, origin.y + visible.height / 2}},
        {layer->getUpSprite(), {0.5f, 1.0f}, {origin.x + visible.width / 2, origin.y + visible.height}},
    };
    for (const Edge& edge : edges) {
        ASSERT_NE(edge.sprite, nullptr);
        EXPECT_EQ(edge.sprite->getAnchorPoint(), edge.anchor);
        EXPECT_EQ(edge.sprite->getPosition(), edge.position);
        // The single running action is the frame animation.
        EXPECT_EQ(edge.sprite->getNumberOfRunningActions(), 1u);
    }

    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    EXPECT_EQ(layer->getDownSprite()->getSpriteFrame(), cache.getSpriteFrameByName("fire_down0.png"));
    layer->setVisible(false);
    // By the fourth step frame 1 must have replaced frame 0, and frame 2 must not have come yet.
    velmora_test::stepFrames(4);
    EXPECT_EQ(layer->getDownSprite()->getSpriteFrame(), cache.getSpriteFrameByName("fire_down1.png"))
        << "a hidden layer keeps animating, so it comes back in step";
}

TEST_F(UIGameBuffAnimationTest, FramesNotLoadedLeaveTheEdgesEmpty)
{
    engine::Scene* scene = runNewScene();
    // These names match nothing in the mad sheets, so the result holds even if those are still in
    // the cache.
    UIGameBuffAnimation* layer = UIGameBuffAnimation::create("texiao/none.plist", "nothing_%s%d.png");
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    EXPECT_EQ(layer->getDownSprite(), nullptr);
    EXPECT_EQ(layer->getUpSprite(), nullptr);
    // The child count also covers the left and right edges, which are not queried here.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

} // namespace
