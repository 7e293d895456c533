#pragma once
// Offscreen GL for tests: one EGL view per test program (made on first use), and a fixture that
// draws into it and reads pixels back in design units.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/host/OffscreenGLView.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"

namespace velmora_test {

using engine::Color4B;
using engine::Image;
using engine::OffscreenGLView;
using engine::Scene;
using engine::Vec2;

/// The frame of the shared view: a quarter of the game's design resolution on each axis.
inline constexpr int kFrameWidth = 384;
inline constexpr int kFrameHeight = 512;

/// The shared view; the test fails at once if no offscreen context can be made.
OffscreenGLView* sharedOffscreenView();

/// A picture's pixel as a colour; (x, y) counted from the top-left corner.
Color4B pixelOf(const Image& image, int x, int y);

/// Drains the autorelease pool after each test, as the director does after each frame.
class PoolDrainingTest : public ::testing::Test
{
protected:
    void TearDown() override;
};

class OffscreenGLTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    OffscreenGLView& view() { return *m_view; }
    /// Sets the design resolution (no-border) of the shared view; the default is 1536 x 2048.
    void useDesignResolution(float width, float height);
    /// Reads the frame buffer back (remembered for pixelAt and for the picture of a failed test).
    const Image& captureFrame();
    /// The captured frame's pixel that shows the given design point.
    Color4B pixelAt(Vec2 designPoint) const;
    /// The captured frame's pixel in frame pixels from the top-left corner.
    Color4B framePixel(int x, int y) const { return pixelOf(m_frame, x, y); }
    /// Writes the captured frame under the test's name into the artefact folder, for looking at.
    void saveCapture(const std::string& suffix = "") const;

private:
    OffscreenGLView* m_view = nullptr;
    Image m_frame;
};

/// Frames drawn by the director into the shared view: a scene is run and stepped with the
/// fixed frame interval; the director is shut down again after each test.
class DirectorFrameTest : public OffscreenGLTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    /// Runs (or replaces with) the scene and draws one frame.
    void showScene(Scene* scene);
    void stepFrames(int count);
    /// A scene the size of the window, made for the test.
    Scene* newScene();
};

} // namespace velmora_test
