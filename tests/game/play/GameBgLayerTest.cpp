/*
 * Checks where the two background pieces rest and how they bounce, by stepping frames and sampling
 * sprite positions. The fixture puts a layer for map 1 into a running scene; the bounce tests
 * start a shake on it and then follow one piece frame by frame. Shaking down dips the bottom
 * piece, shaking up lifts the top piece, and a piece has to finish its bounce before it takes
 * another.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/scene/UILayer.h"
#include "game/play/GameBgLayer.h"
#include "tests/support/EngineTest.h"

namespace {

constexpr float kWindowHeight = 2048.0f;

class GameBgLayerTest : public velmora_test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The window size comes before the layer, whose top piece is expected at the window
        // height. A fatal failure further down keeps the test body from running with a null layer.
        director().setWinSize(engine::Size(1536.0f, kWindowHeight));
        engine::Scene* scene = runNewScene();
        m_pLayer = GameBgLayer::create(nullptr, 1);
        ASSERT_NE(m_pLayer, nullptr);
        scene->addChild(m_pLayer);
    }

    /// The lowest and highest y a piece reaches over a second of frames, and where it rests.
    struct Travel
    {
        float lowest;
        float highest;
        float rest;
    };
    // Samples after each single frame, with the starting position included. The last sample counts
    // as the rest position, so the frames must outlast the bounce.
    static Travel travelOf(engine::Sprite* piece, int frames = 60)
    {
        Travel travel{piece->getPosition().y, piece->getPosition().y, 0.0f};
        for (int frame = 0; frame < frames; ++frame) {
            velmora_test::stepFrames(1);
            travel.lowest = std::min(travel.lowest, piece->getPosition().y);
            travel.highest = std::max(travel.highest, piece->getPosition().y);
        }
        travel.rest = piece->getPosition().y;
        return travel;
    }

    GameBgLayer* m_pLayer = nullptr;
};

TEST_F(GameBgLayerTest, TopPieceHangsFromTheWindowTopAndTheBottomPieceCoversIt)
{
    engine::Sprite* top = m_pLayer->getTopSprite();
    engine::Sprite* bottom = m_pLayer->getBottomSprite();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    // With its anchor on its upper edge, the top piece hangs from y 2048 whatever the height of
    // its picture.
    EXPECT_EQ(top->getAnchorPoint(), engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(top->getPosition(), engine::Vec2(0.0f, kWindowHeight));
    EXPECT_EQ(bottom->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(bottom->getPosition(), engine::Vec2(0.0f, 0.0f));
    EXPECT_LT(top->getLocalZOrder(), bottom->getLocalZOrder());
    EXPECT_GT(top->getContentSize().height, 0.0f) << "the map picture was not found";
    EXPECT_GT(bottom->getContentSize().height, 0.0f) << "the floor picture was not found";
}

// This layer joins no scene and no frame is stepped, so the shakes only have to cope with pieces
// of zero size.
TEST_F(GameBgLayerTest, AMapWithoutPicturesGivesEmptyPiecesNotACrash)
{
    GameBgLayer* missing = GameBgLayer::create(nullptr, 9999);
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(missing->getTopSprite(), nullptr);
    EXPECT_EQ(missing->getTopSprite()->getContentSize().height, 0.0f);
    missing->shakeDown(2);
    missing->shakeUp(2);
}

TEST_F(GameBgLayerTest, BouncesGrowWithTheSizeClassAndComeBackToRest)
{
    struct Case
    {
        int sizeClass;
        float amplitude;
    };
    // Both cases fit 10 units plus 5 per size class. For class 0 the dip must end in -12 < y <=
    // -10, and the lift in 2058 <= y < 2060.
    for (const Case& c : {Case{0, 10.0f}, Case{3, 25.0f}}) {
        SCOPED_TRACE(c.sizeClass);
        m_pLayer->shakeDown(c.sizeClass);
        const Travel down = travelOf(m_pLayer->getBottomSprite());
        // The back-out curve overshoots a little before it settles at the dip.
        EXPECT_LE(down.lowest, -c.amplitude);
        EXPECT_GT(down.lowest, -c.amplitude * 1.2f);
        EXPECT_EQ(down.rest, 0.0f);

        // The pieces bounce independently, and travelOf has already let the dip finish, so the
        // next pass can shake the bottom piece again.
        m_pLayer->shakeUp(c.sizeClass);
        const Travel up = travelOf(m_pLayer->getTopSprite());
        EXPECT_GE(up.highest, kWindowHeight + c.amplitude);
        EXPECT_LT(up.highest, kWindowHeight + c.amplitude * 1.2f);
        EXPECT_EQ(up.rest, kWindowHeight);
    }
}

TEST_F(GameBgLayerTest, ABounceInProgressDropsNewBouncesOfThatPieceOnly)
{
    m_pLayer->shakeDown(0);
    velmora_test::stepFrames(2);
    m_pLayer->shakeDown(10);
    m_pLayer->shakeUp(0);
    velmora_test::stepFrames(2);
    EXPECT_GT(m_pLayer->getTopSprite()->getPosition().y, kWindowHeight) << "the top piece did not bounce";
    const Travel down = travelOf(m_pLayer->getBottomSprite());
    // Size class 0 dips 10 units and may overshoot to just under 12, so reaching -12 would mean
    // the size class 10 shake took effect.
    EXPECT_GT(down.lowest, -12.0f) << "a second floor contact started a deeper bounce";
    EXPECT_EQ(down.rest, 0.0f);

    m_pLayer->shakeDown(3);
    EXPECT_LE(travelOf(m_pLayer->getBottomSprite()).lowest, -25.0f) << "a finished bounce still blocks the next";
}

// The owner and the map number can be read back straight after creation, without a scene or a
// frame.
TEST_F(GameBgLayerTest, KeepsItsOwnerAndMap)
{
    ruvo::UILayer* owner = ruvo::UILayer::create();
    GameBgLayer* layer = GameBgLayer::create(owner, 3);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getGamePlayLayer(), owner);
    EXPECT_EQ(layer->getSceneID(), 3);
}

} // namespace
