/*
 * Starts the game once on an offscreen view, then lets a tour drive it shot by shot: frames are
 * stepped by hand, touches go through the director's input queue, and the drawn frame is saved as
 * a PNG. A successful open must come before begin, which hands the view to the director and resets
 * the singletons that shots share. The current language then picks the suffix of the file names.
 * Problems met during a shot are counted and logged, not thrown, so the tour carries on and the
 * caller reads the total at the end.
 */
#include "app/screentour/TourStage.h"

#include <filesystem>
#include <iostream>

#include "engine/events/InputQueue.h"
#include "engine/events/NotificationCenter.h"
#include "engine/host/AssetFiles.h"
#include "engine/host/SettingsStore.h"
#include "engine/render/TextureArchiveKey.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "framework/audio/MusicManager.h"
#include "framework/scene/UIManager.h"
#include "framework/scene/UIScene.h"
#include "framework/tools/MathTools.h"
#include "framework/tools/Singleton.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "platform/AnalyticsManager.h"
#include "platform/JniAbout.h"
#include "platform/JniAdAbout.h"
#include "screens/GameScreensProvider.h"
#include "app/screentour/ContactSheet.h"

namespace tour {

namespace {

constexpr float kDesignWidth = 1536.0f;
constexpr float kDesignHeight = 2048.0f;
constexpr int kThumbnailWidth = 192;
// Every shot starts from the same random draws, so each tour shows the same pictures.
constexpr unsigned kRandomSeed = 20240601u;
constexpr int kFingerId = 1;

engine::Director& director()
{
    return engine::Director::instance();
}

GameData& gameData()
{
    return *ruvo::Singleton<GameData>::getIntance();
}

const char* suffixOf(Language language)
{
    return language == Language::English ? "en" : "zh";
}

} // namespace

bool TourStage::open(const std::string& outFolder)
{
    // The error_code overload reports a bad folder through the return value instead of an
    // exception. A folder that already exists is not an error.
    std::error_code error;
    std::filesystem::create_directories(outFolder, error);
    if (error) {
        std::cerr << "screentour: cannot make " << outFolder << ": " << error.message() << '\n';
        return false;
    }
    m_out = outFolder;
    m_view = engine::OffscreenGLView::create("Velmora", kFrameWidth, kFrameHeight);
    if (!m_view) {
        std::cerr << "screentour: no offscreen GL view\n";
        return false;
    }
    // The design size is twice the frame on both axes (1536 to 768, 2048 to 1024), so both scale
    // by 0.5 and NoBorder has no excess to crop.
    m_view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NoBorder);
    // What the game's launch sets up before its loading scene (without a platform side, every
    // platform call gives its default, as on a desktop without Java).
    engine::TextureCache::instance().setArchiveKey(engine::kTextureArchiveKey);
    engine::AssetFiles::instance().addSearchPath("game");
    ruvo::JniAdAbout::getIntance()->init();
    ruvo::JniAbout::getIntance()->init();
    ruvo::AnalyticsManager::getIntance()->init();
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->initMusicData("Text/Music.dat", "Music");
    provideGameScreens();
    gameData().initWithAsyn(nullptr, nullptr);
    return true;
}

UserData& TourStage::progress()
{
    return *ruvo::Singleton<UserData>::getIntance();
}

// The old scenes go first, and the view, frame interval and fixed step are set on the director
// again after its shutdown. Progress and texts follow, once nothing of the previous shot is left
// running.
void TourStage::begin(Language language)
{
    m_language = language;
    director().shutdown();
    engine::NotificationCenter::instance().clear();
    engine::AutoreleasePool::instance().drain();
    ruvo::UIManager::getIntance()->reset();
    director().setOpenGLView(m_view.get());
    director().setFrameInterval(1.0f / 60.0f);
    director().setFixedFrameStep(true);

    progress() = UserData();
    engine::SettingsStore::instance().setStringForKey("userdata", "");
    progress().readSave();
    // The texts use "scn" for Chinese while the picture files use "zh" from suffixOf, so the two
    // codes are not interchangeable.
    const char* code = language == Language::English ? "en" : "scn";
    // Set after readSave, so that loading the record cannot replace the language chosen for this
    // shot.
    progress().setSelectLanagerName(code);
    gameData().setLanguage(std::string("Text/lan/") + code + ".txt");
    // Seeding comes last, so random draws made by the setup above cannot shift the sequence the
    // shot sees.
    ruvo::MathTools::setTimeSeed(kRandomSeed);
}

// With 30 frames, 29 run undrawn and the last is drawn; zero or a negative count does nothing.
void TourStage::stepFrames(int frames)
{
    // Only the last frame of a step is drawn: it is the one a screenshot of the run (the pause
    // and revive backgrounds) or a capture shows, and drawing the others would triple the time.
    if (frames > 1) {
        stepUndrawn(frames - 1);
    }
    if (frames > 0) {
        director().mainLoop();
    }
}

void TourStage::stepUndrawn(int frames)
{
    director().setDrawsFrames(false);
    for (int i = 0; i < frames; ++i) {
        director().mainLoop();
    }
    // Drawing is switched on again here because stepFrames relies on it for its final frame.
    director().setDrawsFrames(true);
}

// Accepts the result of find directly: null counts as a failure and the tour goes on. The centre
// is worked out once, before the press, so the release lands on the same point even if the widget
// moves in between.
void TourStage::tap(engine::ui::Widget* widget)
{
    if (widget == nullptr) {
        fail("a tap on a widget that is not there");
        return;
    }
    const engine::Size size = widget->getContentSize();
    const engine::Vec2 at = widget->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    touchDown(at.x, at.y);
    touchUp(at.x, at.y);
}

void TourStage::touchDown(float x, float y)
{
    // The event is queued before the frame is stepped, so that frame can handle it. One frame per
    // event also keeps a press and its release in separate frames.
    director().getInputQueue().pushTouch(engine::TouchPhase::Began, kFingerId, engine::Vec2(x, y));
    stepUndrawn(1);
}

void TourStage::touchMove(float x, float y)
{
    director().getInputQueue().pushTouch(engine::TouchPhase::Moved, kFingerId, engine::Vec2(x, y));
    stepUndrawn(1);
}

void TourStage::touchUp(float x, float y)
{
    director().getInputQueue().pushTouch(engine::TouchPhase::Ended, kFingerId, engine::Vec2(x, y));
    stepUndrawn(1);
}

engine::ui::Widget* TourStage::find(const std::string& name)
{
    ruvo::UIScene* scene = ruvo::UIManager::getIntance()->getNowScene();
    return scene != nullptr ? engine::ui::findWidget(scene, name) : nullptr;
}

// Advances the game by one frame before reading the picture, so the image is drawn even after
// undrawn steps. A capture named "menu" in Chinese is saved as menu-zh.png.
void TourStage::capture(const std::string& name)
{
    stepFrames(1);
    const engine::Image frame = m_view->captureFrame();
    const std::string file = name + "-" + suffixOf(m_language);
    if (frame.empty() || !frame.savePng((std::filesystem::path(m_out) / (file + ".png")).string())) {
        fail("the frame of " + file + " could not be written");
        return;
    }
    // Reached only after the PNG is written, so the contact sheet and the shot count leave out
    // failed captures.
    m_shots.push_back(Shot{file, scaledToWidth(frame, kThumbnailWidth)});
}

bool TourStage::writeContactSheet(const std::string& file) const
{
    // The namespace must be spelled out: inside the class the plain name finds this member and
    // hides the free function.
    return tour::writeContactSheet(m_shots, file);
}

void TourStage::fail(const std::string& what)
{
    ++m_failures;
    std::cerr << "screentour: " << what << '\n';
}

} // namespace tour
