// A real window under a virtual X server: the application launches into it, frames are drawn
// and paced, the window's mouse, keys, focus and minimising reach the game, and closing ends the
// run after the background step.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/events/EventListener.h"
#include "engine/host/Application.h"
#include "engine/host/WindowGLView.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace engine {
namespace {

/// Reads the frame's centre pixel once everything else of the frame is drawn.
class CentreProbe : public Node
{
public:
    // Queues the read instead of doing it at once, since the renderer runs its commands later. The
    // high order value puts it behind the rest of the scene. The command keeps a pointer to this
    // node, which must still exist when it runs.
    void draw(Renderer& renderer, const Mat4&, std::uint32_t) override
    {
        renderer.addCustomCommand(1000.0f, [this] {
            GLView* view = Director::instance().getOpenGLView();
            const Size frame = view->getFrameSize();
            glReadPixels(static_cast<GLint>(frame.width / 2), static_cast<GLint>(frame.height / 2), 1, 1, GL_RGBA,
                         GL_UNSIGNED_BYTE, centre);
        });
    }
    // Starts at zero, so a probe that never ran fails the green and blue checks.
    std::uint8_t centre[4] = {0, 0, 0, 0};
};

// Plays a script driven by the frame counter: onFrame pushes SDL events at set frames, the
// listeners and the background and foreground calls record what arrives, and the test reads the
// fields once the run has returned.
class SmokeApplication : public Application
{
public:
    bool applicationDidFinishLaunching() override
    {
        Director& director = Director::instance();
        WindowGLView* view = WindowGLView::create("Velmora", 300, 400);
        if (view == nullptr) {
            return false;
        }
        director.setOpenGLView(view);
        // Window and design size are both 3:4, so the scale is an even 5.12 design units per pixel
        // and nothing is cropped. The click at (150, 200) therefore lands on (768, 1024).
        view->setDesignResolutionSize(1536, 2048, ResolutionPolicy::NoBorder);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(0, 128, 255, 255)));
        Label* title = Label::createWithSystemFont("Velmora 欢迎", "", 120);
        // Placed well above the design centre, so the text does not cover the pixel that is read
        // there.
        title->setPosition(768, 1600);
        scene->addChild(title);
        probe = make<CentreProbe>();
        scene->addChild(probe);
        TouchListener* touches = TouchListener::create();
        touches->onBegan = [this](Touch* touch, Event*) {
            // The later drag starts at the same point as the click, so overwriting the value does
            // not change the expected result.
            touchedAt = touch->getLocation();
            return true;
        };
        touches->onEnded = [this](Touch*, Event*) { ++touchesEnded; };
        director.getEventDispatcher().addListener(touches, scene);
        KeyListener* keys = KeyListener::create();
        keys->onReleased = [this](KeyCode key, Event*) { released = key; };
        director.getEventDispatcher().addListener(keys, scene);
        scene->schedule([this](float) { onFrame(); }, "smoke");
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override
    {
        ++backgrounds;
        Director::instance().stopFrameLoop();
    }
    void applicationWillEnterForeground() override
    {
        ++foregrounds;
        // Without this the frame counter would stand still after the restore and not reach the
        // frame that closes the window.
        Director::instance().startFrameLoop();
    }

    // Pushing an event only queues it. The steps lie a few frames apart so that one step's events
    // are handled before the next step looks at their effect.
    void onFrame()
    {
        ++frames;
        if (frames == 5) {
            pushMouseClick(150, 200);
            pushKey(SDLK_ESCAPE);
        }
        if (frames == 8) {
            // Between frames, as the pause screenshot does it: the last frame is still there.
            GLView* view = Director::instance().getOpenGLView();
            const std::vector<std::uint8_t> pixels = view->readFramePixels();
            const Size frame = view->getFrameSize();
            // Four bytes per pixel, row after row. In a 300 by 400 frame the centre is pixel 200 *
            // 300 + 150 = 60150, at byte 240600.
            const std::size_t centre =
                (static_cast<std::size_t>(frame.height / 2) * static_cast<std::size_t>(frame.width) +
                 static_cast<std::size_t>(frame.width / 2)) * 4;
            betweenFrames.assign(pixels.begin() + static_cast<long>(centre), pixels.begin() + static_cast<long>(centre) + 4);
        }
        if (frames == 10) {
            // A drag that the other window takes over ends with the focus; the game plays on.
            pushMouseButton(SDL_MOUSEBUTTONDOWN, 150, 200);
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        }
        if (frames == 12) {
            // Taken before the minimise event is pushed, because that one does count as a trip to
            // the background.
            backgroundsAfterFocusLoss = backgrounds;
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
            pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        }
        if (frames == 20) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    static void pushMouseClick(int x, int y)
    {
        pushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
        pushMouseButton(SDL_MOUSEBUTTONUP, x, y);
    }
    static void pushMouseButton(Uint32 type, int x, int y)
    {
        // Zeroed first, so the fields not set here hold no stray values.
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    static void pushKey(SDL_Keycode key)
    {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            SDL_PushEvent(&event);
        }
    }
    static void pushWindowEvent(Uint8 windowEvent)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
    }

    CentreProbe* probe = nullptr;
    std::vector<std::uint8_t> betweenFrames;
    int frames = 0;
    int backgrounds = 0;
    // Starts at -1, so a run that ends before frame 12 is not mistaken for the expected 0.
    int backgroundsAfterFocusLoss = -1;
    int foregrounds = 0;
    int touchesEnded = 0;
    Vec2 touchedAt{-1, -1};
    KeyCode released = KeyCode::Unknown;
};

TEST(WindowSmoke, RunsFramesTakesInputAndClosesThroughTheBackgroundStep)
{
    int result = -1;
    // Copied out of the block, since the second count is checked after the application is gone.
    int backgrounds = 0;
    {
        SmokeApplication application;
        RunOptions options;
        // A ceiling in case closing is ignored; the check for fewer than 100 frames tells that
        // case from a proper close.
        options.frameLimit = 600;
        application.setRunOptions(options);
        result = application.run();
        // Quitting is asked for at frame 20, and a few more frames may pass before it is handled.
        EXPECT_GE(application.frames, 20);
        EXPECT_LT(application.frames, 100) << "closing the window ends the run";
        // The tolerance of 8 design units is about one and a half window pixels.
        EXPECT_NEAR(application.touchedAt.x, 768, 8) << "the window centre is the design centre";
        EXPECT_NEAR(application.touchedAt.y, 1024, 8);
        EXPECT_EQ(application.released, KeyCode::Escape);
        EXPECT_EQ(application.touchesEnded, 2) << "the click, then the drag cut short by the focus loss";
        EXPECT_EQ(application.backgroundsAfterFocusLoss, 0) << "losing the focus is no trip to the background";
        EXPECT_EQ(application.foregrounds, 1);
        backgrounds = application.backgrounds;
        ASSERT_NE(application.probe, nullptr);
        EXPECT_EQ(application.probe->centre[0], 0);
        EXPECT_EQ(application.probe->centre[1], 128);
        EXPECT_EQ(application.probe->centre[2], 255);
        EXPECT_EQ(application.betweenFrames, (std::vector<std::uint8_t>{0, 128, 255, 255}));
        // The scene's callbacks point into the application, so the director is shut down while the
        // application still exists.
        Director::instance().shutdown();
        Director::instance().setOpenGLView(nullptr);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(backgrounds, 2) << "minimised, then the close";
}

TEST(WindowSmoke, SdlKeysMapToTheEngineKeysTheGameReads)
{
    // Tab stands for the keys without a counterpart, which must give Unknown rather than some
    // other key.
    const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Back},   {SDLK_MENU, KeyCode::Menu},
        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_F1, KeyCode::F1},         {SDLK_F12, KeyCode::F12},
        {SDLK_9, KeyCode::Digit9},       {SDLK_a, KeyCode::A},           {SDLK_b, KeyCode::B},
        {SDLK_m, KeyCode::M},            {SDLK_RETURN, KeyCode::Enter},  {SDLK_AUDIOPLAY, KeyCode::MediaPlayPause},
        {SDLK_TAB, KeyCode::Unknown},
    };
    for (const auto& [sdl, engineKey] : table) {
        EXPECT_EQ(keyCodeFromSdl(sdl), engineKey) << SDL_GetKeyName(sdl);
    }
}

} // namespace
} // namespace engine
