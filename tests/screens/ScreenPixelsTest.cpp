// The game's screens drawn offscreen with the built pictures and read back: what the screens mean
// by a star, a page dot, a switch or a solid panel must be what the player sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/AssetFiles.h"
#include "engine/host/SettingsStore.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextAtlas.h"
#include "framework/audio/MusicManager.h"
#include "framework/scene/UIDialog.h"
#include "framework/tools/Singleton.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "screens/UIBuyPlane.h"
#include "screens/UIGameOver.h"
#include "screens/UIGamePause.h"
#include "screens/UINextLevel.h"
#include "screens/UIOfflineReward.h"
#include "screens/UISelectLevel.h"
#include "screens/ScreenKit.h"
#include "screens/UISetting.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/TempFolder.h"

using engine::ui::TextAtlas;
using engine::ui::Widget;

namespace {

UserData& progress()
{
    return *ruvo::Singleton<UserData>::getIntance();
}

/// A gold pixel: a full star or the current page's dot.
bool isGold(engine::Color4B c)
{
    return c.r > 200 && c.g > 140 && c.b < 120;
}

int channelDifference(engine::Color4B a, engine::Color4B b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class ScreenPixels : public velmora_test::GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        m_view = velmora_test::sharedOffscreenView();
        ASSERT_NE(m_view, nullptr);
        m_view->setDesignResolutionSize(1536.0f, 2048.0f, engine::ResolutionPolicy::NoBorder);
        director().setOpenGLView(m_view);
        // The toast takes its place and size from the visible area when the manager is made.
        manager().reset();
        progress() = UserData();
        engine::SettingsStore::instance().setStringForKey("userdata", "");
        progress().readSave();
        sounds().setMusicVolume(1.0f);
        sounds().setEffectVolume(1.0f);
    }
    void TearDown() override
    {
        director().setOpenGLView(nullptr);
        GameScreenTest::TearDown();
    }

    static ruvo::MusicManager& sounds() { return *ruvo::Singleton<ruvo::MusicManager>::getIntance(); }

    /// Draws a frame and keeps it for pixelAt.
    void drawFrame()
    {
        velmora_test::stepFrames(1);
        m_frame = m_view->captureFrame();
    }
    /// The vehicles screen, opened; its list, or null.
    engine::ui::ListView* openVehicleList()
    {
        UIBuyPlane* list = UIBuyPlane::create();
        if (list == nullptr) {
            return nullptr;
        }
        openLayer(list);
        return widgetIn<engine::ui::ListView>(list, "ListView_Conten");
    }
    /// The scroll offset that has the list's row at its top, where the row is drawn whole.
    static float rowAtTop(engine::ui::ListView* rows, std::size_t index)
    {
        return static_cast<float>(index) * (rows->getItem(0)->getContentSize().height + rows->getItemSpacing());
    }
    /// Draws a frame, then one with the image's picture replaced by the whole picture it is
    /// stretched to across (each column between its caps the first one repeated, no caps at the
    /// sides): the two must be the same, and the picture must keep the repeated columns once.
    void expectDrawnAsTheWholePicture(engine::ui::ImageView* image)
    {
        // Both drawn at the same moment: what moves around them (the menu under a dialog) stands still.
        drawStill();
        const engine::Image shipped = m_frame;
        const std::string file = image->getPictureFile();
        engine::AssetFiles& files = engine::AssetFiles::instance();
        const std::optional<engine::Image> picture =
            engine::Image::decode(files.getDataFromFile(files.fullPathForFilename(file)), file);
        ASSERT_TRUE(picture) << file;
        const int wholeWidth = static_cast<int>(image->getContentSize().width);
        EXPECT_LT(picture->width(), wholeWidth / 2) << file << ": its repeated columns are kept once";

        const engine::ui::Caps caps = image->getCaps();
        const auto leftCap = static_cast<int>(caps.left);
        const int rightStart = wholeWidth - static_cast<int>(caps.right);
        engine::Image whole(wholeWidth, picture->height());
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < wholeWidth; ++x) {
                const int from = x < leftCap ? x : x >= rightStart ? x - (wholeWidth - picture->width()) : leftCap;
                std::copy_n(picture->pixelAt(from, y), 4, whole.pixelAt(x, y));
            }
        }
        const velmora_test::TempFolder folder;
        ASSERT_TRUE(whole.savePng(folder.path() + "whole.png"));
        // Stretched up and down as before.
        image->setCaps(engine::ui::Caps{0.0f, 0.0f, caps.top, caps.bottom});
        ASSERT_TRUE(image->loadPicture(folder.path() + "whole.png"));
        drawStill();
        int differing = 0;
        int worst = 0;
        for (int y = 0; y < m_frame.height(); ++y) {
            for (int x = 0; x < m_frame.width(); ++x) {
                const int difference = channelDifference(velmora_test::pixelOf(m_frame, x, y), velmora_test::pixelOf(shipped, x, y));
                differing += difference > 0 ? 1 : 0;
                worst = std::max(worst, difference);
            }
        }
        EXPECT_EQ(differing, 0) << file << " draws otherwise than the whole frame, by up to " << worst << " levels";
    }
    /// Draws the scene as it stands, without a frame going by, and keeps it for pixelAt.
    void drawStill()
    {
        director().drawSceneAhead();
        m_frame = m_view->captureFrame();
    }
    /// The drawn pixel at a point of the widget's own box, (0, 0) its lower-left corner.
    engine::Color4B pixelIn(Widget* widget, engine::Vec2 local) const
    {
        const engine::Vec2 world = widget->convertToWorldSpace(local);
        const engine::Rect viewPort = m_view->getViewPortRect();
        const int x = static_cast<int>(viewPort.origin.x + world.x * m_view->getScaleX());
        const int y = static_cast<int>(viewPort.origin.y + world.y * m_view->getScaleY());
        return velmora_test::pixelOf(m_frame, x, m_frame.height() - 1 - y);
    }
    /// The glyphs of a text atlas that show gold at their centres, as a text of 'g' and '-'.
    std::string goldGlyphs(TextAtlas* atlas) const
    {
        std::string shown;
        const int count = static_cast<int>(atlas->getString().size());
        const engine::Size size = atlas->getContentSize();
        for (int i = 0; i < count; ++i) {
            const engine::Vec2 centre((static_cast<float>(i) + 0.5f) * size.width / static_cast<float>(count),
                                      size.height / 2.0f);
            shown += isGold(pixelIn(atlas, centre)) ? 'g' : '-';
        }
        return shown;
    }

    /// The drawn pixels of the widget's box on a grid of `step` design units, leaving out a rim
    /// of `inset` units where its rounded corners and edges let the background show.
    std::vector<engine::Color4B> pixelsInside(Widget* widget, float inset, float step) const
    {
        std::vector<engine::Color4B> pixels;
        const engine::Size size = widget->getContentSize();
        for (float y = inset; y <= size.height - inset; y += step) {
            for (float x = inset; x <= size.width - inset; x += step) {
                pixels.push_back(pixelIn(widget, engine::Vec2(x, y)));
            }
        }
        return pixels;
    }

    engine::OffscreenGLView* m_view = nullptr;
    engine::Image m_frame;
};

TEST_F(ScreenPixels, EveryVehicleRowShowsAsManyFullStarsAsItsStarLevel)
{
    engine::ui::ListView* rows = openVehicleList();
    ASSERT_NE(rows, nullptr);
    ruvo::ConfigFile* cars = ruvo::Singleton<GameData>::getIntance()->getCarInfoConfig();
    ASSERT_NE(cars, nullptr);
    for (std::size_t index = 0; index < rows->getItemCount() && index < 4; ++index) {
        rows->setScrollOffset(rowAtTop(rows, index));
        drawFrame();
        const int stars = cars->getInt(static_cast<int>(index), "star_level", 0);
        auto* atlas = rows->getItem(index)->findWidgetAs<TextAtlas>("AtlasLabel_Start");
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(goldGlyphs(atlas), std::string(static_cast<std::size_t>(stars), 'g') +
                                         std::string(static_cast<std::size_t>(5 - stars), '-'))
            << "vehicle " << index << " of star level " << stars;
    }
}

// Row and dialog frames are stretched as nine-slices: between their caps the whole frame repeats
// one column, so the picture keeps a few of them, and draws as the whole frame would.
TEST_F(ScreenPixels, FramesKeepTheirRepeatedColumnsOnceAndDrawAsTheWholeFrame)
{
    engine::ui::ListView* rows = openVehicleList();
    ASSERT_NE(rows, nullptr);
    for (std::size_t index = 0; index < rows->getItemCount() && index < 6; ++index) {
        auto* frame = rows->getItem(index)->findWidgetAs<engine::ui::ImageView>("Image_item_bg");
        ASSERT_NE(frame, nullptr);
        rows->setScrollOffset(rowAtTop(rows, index));
        expectDrawnAsTheWholePicture(frame);
    }

    const std::pair<const char*, std::function<ruvo::UIDialog*()>> dialogs[] = {
        {"the pause dialog", [] { return UIGamePause::create(); }},
        {"the offline reward", [] { return UIOfflineReward::create(1200); }},
    };
    for (const auto& [what, make] : dialogs) {
        openLayer(UISelectLevel::create());
        manager().showDialog(make(), false, engine::Color4B(0, 0, 0, 200));
        velmora_test::stepFrames(60);
        auto* frame = widgetIn<engine::ui::ImageView>(manager().getNowScene(), "Image_Frame");
        ASSERT_NE(frame, nullptr) << what;
        expectDrawnAsTheWholePicture(frame);
    }
}

TEST_F(ScreenPixels, TheMainMenuShowsTheSelectedVehiclesStarsAndItsPageAsTheLitDot)
{
    for (int vehicle : {1, 2}) {
        progress().setCarUnlockPro(vehicle);
    }
    UISelectLevel* menu = UISelectLevel::create();
    ASSERT_NE(menu, nullptr);
    openLayer(menu);
    drawFrame();
    EXPECT_EQ(goldGlyphs(widgetIn<TextAtlas>(menu, "AtlasLabel_Start")), "g----") << "the starter vehicle: one star";
    EXPECT_EQ(goldGlyphs(widgetIn<TextAtlas>(menu, "AtlasLabel_PlaneNum")), "g--") << "on the first of three pages";

    tap(widgetIn(menu, "Button_Right"));
    velmora_test::stepFrames(30);
    drawFrame();
    EXPECT_EQ(goldGlyphs(widgetIn<TextAtlas>(menu, "AtlasLabel_PlaneNum")), "-g-");
    EXPECT_EQ(goldGlyphs(widgetIn<TextAtlas>(menu, "AtlasLabel_Start")), "gg---") << "vehicle 1: two stars";
}

TEST_F(ScreenPixels, TheMusicAndSoundSwitchesShowWhetherTheyAreOn)
{
    UISetting* settings = UISetting::create();
    ASSERT_NE(settings, nullptr);
    openLayer(settings);
    const auto isGreen = [](engine::Color4B c) { return c.g > 150 && c.r < 120 && c.b < 120; };
    const auto isGrey = [](engine::Color4B c) {
        return c.r > 100 && c.r < 170 && std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 30;
    };
    for (const char* name : {"Button_Music", "Button_Sound"}) {
        auto* toggle = widgetIn<engine::ui::Button>(settings, name);
        ASSERT_NE(toggle, nullptr) << name;
        const engine::Size size = toggle->getContentSize();
        const engine::Vec2 middle(size.width / 2.0f, size.height / 2.0f);
        drawFrame();
        EXPECT_TRUE(isGreen(pixelIn(toggle, middle))) << name << " on";
        tap(toggle);
        drawFrame();
        EXPECT_TRUE(isGrey(pixelIn(toggle, middle))) << name << " off";
        tap(toggle);
        drawFrame();
        EXPECT_TRUE(isGreen(pixelIn(toggle, middle))) << name << " on again";
    }
}

/// A solid band or panel: what the screens open over a run or the menu, and the widget in it that
/// must hide what lies beneath.
struct SolidPanel
{
    const char* what;
    const char* widget;
    float secondsToRest; ///< until the widget stands still at its resting place
    /// Opens the screen over a backdrop of the colour, in the place of what lies beneath it.
    std::function<void(engine::Color4B backdrop)> open;
};

ruvo::UILayer* screenOf(engine::Color4B colour)
{
    ruvo::UILayer* screen = ruvo::UILayer::create();
    screen->addChild(engine::LayerColor::create(colour));
    return screen;
}

TEST_F(ScreenPixels, SolidPanelsHideWhatLiesBeneathThem)
{
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("texiao/coin.plist"));
    const engine::Color4B dim(0, 0, 0, 200);
    const SolidPanel panels[] = {
        {"the game-over dialog's coin bar", "Panel_Top", 1.0f,
         [dim](engine::Color4B backdrop) {
             openLayer(screenOf(backdrop));
             manager().showDialog(UIGameOver::create(false), true, dim);
         }},
        {"the level-complete dialog's coin bar", "Panel_Top", 4.0f,
         [dim](engine::Color4B backdrop) {
             openLayer(screenOf(backdrop));
             manager().showDialog(UINextLevel::create(), false, dim);
         }},
        {"the main menu's vehicle panel", "Panel_PageViewBg", 0.5f,
         [](engine::Color4B backdrop) {
             // The backdrop takes the map's place, between the map and the menu's layout.
             UISelectLevel* menu = UISelectLevel::create();
             menu->addChild(engine::LayerColor::create(backdrop), 0);
             openLayer(menu);
         }},
    };
    for (const SolidPanel& panel : panels) {
        std::vector<engine::Color4B> over[2];
        const engine::Color4B backdrops[2] = {engine::Color4B(0, 0, 0, 255), engine::Color4B(255, 255, 255, 255)};
        for (int i = 0; i < 2; ++i) {
            ruvo::Singleton<GamePlayData>::getIntance()->init(GamePlayData::General);
            panel.open(backdrops[i]);
            velmora_test::stepFrames(static_cast<int>(panel.secondsToRest * 60.0f));
            drawFrame();
            Widget* widget = widgetIn(manager().getNowScene(), panel.widget);
            ASSERT_NE(widget, nullptr) << panel.what;
            over[i] = pixelsInside(widget, 24.0f, 6.0f);
        }
        ASSERT_EQ(over[0].size(), over[1].size());
        int worst = 0;
        for (std::size_t k = 0; k < over[0].size(); ++k) {
            worst = std::max(worst, channelDifference(over[0][k], over[1][k]));
        }
        EXPECT_LE(worst, 1) << panel.what << " differs by up to " << worst << " levels over black and over white";
    }
}

/// The box of the frame's pixels that pass the test, as {left, top, right, bottom}; all -1 when none.
template <class Test>
std::array<int, 4> boxOf(const engine::Image& frame, Test passes)
{
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (!passes(velmora_test::pixelOf(frame, x, y))) {
                continue;
            }
            if (box[0] < 0) {
                box = {x, y, x, y};
            }
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        }
    }
    return box;
}

TEST_F(ScreenPixels, EveryToastsTextLiesOnItsBand)
{
    const std::pair<const char*, const char*> languages[] = {{"English", "Text/lan/en.txt"},
                                                             {"Chinese", "Text/lan/scn.txt"}};
    for (const auto& [language, file] : languages) {
        ruvo::Singleton<GameData>::getIntance()->setLanguage(file);
        for (const char* key : {"coin_inadequate", "diamond_inadequate"}) {
            // A grey screen, so the dark band shows and the white letters stand out from both.
            ruvo::UILayer* screen = ruvo::UILayer::create();
            screen->addChild(engine::LayerColor::create(engine::Color4B(128, 128, 128, 255)));
            openLayer(screen);
            const std::string text = ScreenKit::text(key);
            manager().showToast(text, 0);
            velmora_test::stepFrames(30); // past the fade-in
            drawFrame();
            const auto band = boxOf(m_frame, [](engine::Color4B c) { return c.r < 110; });
            const auto letters = boxOf(m_frame, [](engine::Color4B c) { return c.r > 170; });
            ASSERT_GE(band[0], 0) << language << " " << text << ": no band";
            ASSERT_GE(letters[0], 0) << language << " " << text << ": no letters";
            EXPECT_TRUE(letters[0] >= band[0] && letters[2] <= band[2] && letters[1] >= band[1] &&
                        letters[3] <= band[3])
                << language << " \"" << text << "\": letters from " << letters[0] << "," << letters[1] << " to "
                << letters[2] << "," << letters[3] << ", band from " << band[0] << "," << band[1] << " to "
                << band[2] << "," << band[3];
            velmora_test::stepFrames(150); // the toast ends before the next one
        }
    }
}

} // namespace
