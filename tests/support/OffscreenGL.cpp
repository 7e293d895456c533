/*
 * Draws and reads back frames through one GL view that all tests of a program share, so per-test
 * state is set up and undone around it. The base fixture makes the view current, restores the
 * design resolution, and keeps the last captured frame for pixel checks and for the picture of a
 * failed test. The director fixture attaches its director to that view after the base set-up and
 * detaches it before the base tear-down.
 */
#include "tests/support/OffscreenGL.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"

namespace velmora_test {

using namespace engine;

OffscreenGLView* sharedOffscreenView()
{
    // Made once; the static reference keeps the view alive across the pool drains between tests. A
    // failed creation is not retried, so later calls return null too.
    static RefPtr<OffscreenGLView> view(OffscreenGLView::create("Velmora", kFrameWidth, kFrameHeight));
    return view.get();
}

Color4B pixelOf(const Image& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
        // Marks the test as failed but lets it go on, with transparent black as the pixel.
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") lies outside the " << image.width() << " x "
                      << image.height() << " picture";
        return Color4B(0, 0, 0, 0);
    }
    const std::uint8_t* p = image.pixelAt(x, y);
    return Color4B(p[0], p[1], p[2], p[3]);
}

void PoolDrainingTest::TearDown()
{
    AutoreleasePool::instance().drain();
}

void OffscreenGLTest::SetUp()
{
    m_view = sharedOffscreenView();
    ASSERT_NE(m_view, nullptr) << "no offscreen GL context (EGL surfaceless) on this machine";
    m_view->makeCurrent();
    // The view outlives the test, so a resolution chosen by an earlier test must be replaced here.
    useDesignResolution(1536, 2048);
}

void OffscreenGLTest::TearDown()
{
    if (HasFailure() && !m_frame.empty()) {
        saveCapture("-failed");
    }
    AutoreleasePool::instance().drain();
}

void OffscreenGLTest::useDesignResolution(float width, float height)
{
    m_view->setDesignResolutionSize(width, height, ResolutionPolicy::NoBorder);
}

const Image& OffscreenGLTest::captureFrame()
{
    m_frame = m_view->captureFrame();
    return m_frame;
}

Color4B OffscreenGLTest::pixelAt(Vec2 designPoint) const
{
    const Rect viewPort = m_view->getViewPortRect();
    const float glX = viewPort.origin.x + designPoint.x * m_view->getScaleX();
    const float glY = viewPort.origin.y + designPoint.y * m_view->getScaleY();
    // GL counts rows from the bottom, the picture from the top. With a viewport at (0, 0) and
    // scale 0.25, design point (768, 1024) gives GL (192, 256), and in a 512-row picture that is
    // row 512 - 1 - 256 = 255.
    return pixelOf(m_frame, static_cast<int>(glX), m_frame.height() - 1 - static_cast<int>(glY));
}

void OffscreenGLTest::saveCapture(const std::string& suffix) const
{
    namespace fs = std::filesystem;
    const char* folder = std::getenv("VELMORA_TEST_ARTIFACTS");
    const fs::path base = folder != nullptr ? fs::path(folder) : fs::temp_directory_path() / "velmora-frames";
    std::error_code ignored;
    fs::create_directories(base, ignored);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "frame";
    (void)m_frame.savePng((base / (name + suffix + ".png")).string());
}

void DirectorFrameTest::SetUp()
{
    OffscreenGLTest::SetUp();
    Director::instance().setOpenGLView(&view());
}

void DirectorFrameTest::TearDown()
{
    Director& director = Director::instance();
    director.shutdown();
    director.setOpenGLView(nullptr);
    director.setRenderer(nullptr);
    OffscreenGLTest::TearDown();
}

void DirectorFrameTest::showScene(Scene* scene)
{
    Director::instance().runWithScene(scene);
    Director::instance().mainLoop();
}

void DirectorFrameTest::stepFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        Director::instance().mainLoop();
    }
}

Scene* DirectorFrameTest::newScene()
{
    return Scene::create();
}

} // namespace velmora_test
