/*
 * Renders the buff layer offscreen to check what only drawn frames can show: that no text is
 * rasterised after the layer first appears, and that the screen edges light up while the ice and
 * mad buffs are on. Both tests get their layer from one helper that prepares the data and shows
 * the scene. They then advance the layer by hand, calling upBufferUI before each stepped frame to
 * move the countdowns.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/FontRasterizer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/tools/Singleton.h"
#include "game/data/GameData.h"
#include "game/data/GamePlayData.h"
#include "game/play/UIGameBuff.h"
#include "game/play/UIGameBuffNode.h"
#include "tests/support/OffscreenGL.h"

namespace {

class UIGameBuffDrawing : public velmora_test::DirectorFrameTest
{
protected:
    // Tables, language and mode are set before create, because the layer takes its captions and
    // durations from them.
    UIGameBuff* showLayer()
    {
        ruvo::Singleton<GameData>::getIntance()->initConfig();
        ruvo::Singleton<GameData>::getIntance()->setLanguage("Text/lan/en.txt");
        ruvo::Singleton<GamePlayData>::getIntance()->init(GamePlayData::General);
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
        for (int sheet = 0; sheet <= 4; ++sheet) {
            cache.addSpriteFramesWithFile("texiao/fire_mad-" + std::to_string(sheet) + ".plist");
        }
        engine::Scene* scene = newScene();
        UIGameBuff* layer = UIGameBuff::create(nullptr);
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer, 101);
        showScene(scene);
        return layer;
    }

    static int brightness(engine::Color4B colour) { return colour.r + colour.g + colour.b; }
};

TEST_F(UIGameBuffDrawing, NoCaptionIsRasterisedInTheRunOnceTheLayerIsShown)
{
    // Each caption first flies in many frames into a run; rasterising it then would be a hitch.
    UIGameBuff* layer = showLayer();
    // The baseline is taken after the scene is shown, so captions rasterised by then are allowed
    // and a single later one breaks the equality.
    const std::uint64_t shown = engine::FontRasterizer::instance().getRenderCount();
    const auto flyIn = [&] {
        // 57 frames at 1/60 s make 0.95 s, just past the 0.9 s fly-in.
        for (int frame = 0; frame < 57; ++frame) {
            layer->upBufferUI(1.0f / 60.0f);
            stepFrames(1);
        }
    };
    layer->setIce();
    layer->setMad();
    layer->setCoinDouble();
    flyIn();
    EXPECT_EQ(engine::FontRasterizer::instance().getRenderCount(), shown) << "the buffs' captions";
    for (int skill = 0; skill < 6; ++skill) {
        layer->setBossBuff(skill, 1);
        flyIn();
        EXPECT_EQ(engine::FontRasterizer::instance().getRenderCount(), shown) << "boss skill " << skill;
    }
}

TEST_F(UIGameBuffDrawing, FrostAndFireFrameTheScreenWhileTheirBuffsAreOn)
{
    UIGameBuff* layer = showLayer();
    const engine::Vec2 nearLeftEdge(20.0f, 1024.0f);
    const engine::Vec2 nearBottom(768.0f, 20.0f);
    const engine::Vec2 middle(768.0f, 1024.0f);
    captureFrame();
    const int leftOff = brightness(pixelAt(nearLeftEdge));
    const int bottomOff = brightness(pixelAt(nearBottom));

    // No upBufferUI call follows here, so the edges must light up during the fly-in, before any
    // countdown runs.
    layer->setIce();
    layer->setMad();
    stepFrames(2);
    captureFrame();
    saveCapture("flying");
    // The sum of three channels runs from 0 to 765, so a margin of 60 is well above a slight
    // colour change.
    EXPECT_GT(brightness(pixelAt(nearLeftEdge)), leftOff + 60) << "frost or fire on the left edge";
    EXPECT_GT(brightness(pixelAt(nearBottom)), bottomOff + 60) << "fire along the bottom";

    for (int frame = 0; frame < 60; ++frame) {
        layer->upBufferUI(1.0f / 60.0f);
        stepFrames(1);
    }
    captureFrame();
    saveCapture("running");
    EXPECT_TRUE(layer->getIceBuff()->getIsRunning());
    // Black sums to 0, so even a faint tint from an overlay fails this.
    EXPECT_EQ(brightness(pixelAt(middle)), brightness(engine::Color4B(0, 0, 0, 255))) << "the middle stays clear";
}

} // namespace
