// The loading scene: the offline minutes, the language code of a saved language, and the real
// scene stepped frame by frame from its first tick to the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/host/SettingsStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/TimeTools.h"
#include "game/app/HelloWorld.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "screens/UISelectLevel.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/ScreenOnShow.h"

namespace {

// Seconds are not set here. The year comes last so that cases within one year can leave it out.
ruvo::MyTime timeOf(int month, int day, int hour, int minute, int year = 2026)
{
    ruvo::MyTime time;
    time.m_nYear = year;
    time.m_nMonth = month;
    time.m_nDay = day;
    time.m_nHour = hour;
    time.m_nMinute = minute;
    return time;
}

struct OfflineCase
{
    const char* what;
    ruvo::MyTime lastLogin;
    ruvo::MyTime now;
    long minutes;
};

// Within the same month number, fewer than six minutes or a negative span give 0 and longer ones
// stop at 360. A different month number gives 360 whatever the real span: May 31, 23:00 to June 1,
// 00:30 is 90 minutes, yet the result is 360. The year plays no part, so three minutes past the
// same time a year later count as three minutes and give 0.
TEST(HelloWorldOfflineMinutes, CountOnlyWithinOneMonthBetweenSixAndThreeHundredSixty)
{
    const OfflineCase cases[] = {
        {"five minutes are a restart", timeOf(5, 10, 10, 0), timeOf(5, 10, 10, 5), 0},
        {"six minutes count", timeOf(5, 10, 10, 0), timeOf(5, 10, 10, 6), 6},
        {"twelve hours stop at six", timeOf(5, 3, 8, 0), timeOf(5, 3, 20, 0), 360},
        {"a clock set back", timeOf(5, 10, 10, 0), timeOf(5, 9, 10, 0), 0},
        {"the 31st to the 1st of the next month", timeOf(5, 31, 23, 0), timeOf(6, 1, 0, 30), 360},
        {"December to January", timeOf(12, 20, 8, 0), timeOf(1, 2, 8, 0, 2027), 360},
        {"the same month a year later", timeOf(5, 10, 12, 0), timeOf(5, 10, 12, 3, 2027), 0},
        {"a later month back to an earlier one", timeOf(7, 1, 0, 0), timeOf(6, 1, 0, 0), 360},
    };
    for (const OfflineCase& c : cases) {
        // The call takes the present time first, the reverse of the order in the case table.
        EXPECT_EQ(HelloWorld::computeOfflineMinutes(c.now, c.lastLogin), c.minutes) << c.what;
    }
}

UserData& progress()
{
    return *ruvo::Singleton<UserData>::getIntance();
}

GameData& gameData()
{
    return *ruvo::Singleton<GameData>::getIntance();
}

// Gives a test the loading scene with no saved progress. The progress, the settings store and the
// sprite frame cache are shared by the whole process, so they are emptied before a test begins.
class LoadingScene : public velmora_test::GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        progress() = UserData();
        engine::SettingsStore::instance().setStringForKey("userdata", "");
        // Sheets left from an earlier test would make the checks that a frame has not arrived yet
        // fail.
        engine::SpriteFrameCache::instance().removeSpriteFrames();
    }

    /// Stores a saved progress that has been played before, with these extra members.
    static void storeSave(const std::string& members)
    {
        // The members come without a leading comma, which is added here when there are some. With
        // none, the stored text is just {"m_bIsFristGoToGame":false}. The false flag marks a game
        // played before, which the offline time depends on.
        engine::SettingsStore::instance().setStringForKey(
            "userdata", "{\"m_bIsFristGoToGame\":false" + (members.empty() ? "" : "," + members) + "}");
    }
    /// Builds the loading scene, opens it and steps until it has left for the main menu.
    static void loadToMenu()
    {
        // The reference keeps the scene alive after the menu has replaced it, so getIsLeft can
        // still be asked.
        engine::RefPtr<HelloWorld> loading = HelloWorld::create();
        ASSERT_NE(loading.get(), nullptr);
        openLayer(loading.get());
        // The way to the menu takes about 120 frames, so 200 is a limit that ends a stuck load
        // with a failure.
        EXPECT_TRUE(velmora_test::stepUntil([&loading] { return loading->getIsLeft(); }, 200));
    }
};

TEST_F(LoadingScene, TheTablesAreLoadedWhenInitReturns)
{
    HelloWorld* loading = HelloWorld::create();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLoadProgress(), 100);
    EXPECT_TRUE(loading->getIsLoadDone());
    EXPECT_NE(gameData().getLanguageConfig(), nullptr);
    // The tables are ready, but the label and bar have not moved: the ticks of the opened scene
    // drive them, not the loading itself.
    EXPECT_EQ(widgetIn<engine::ui::Text>(loading, "Label_Pro")->getText(), "");
    EXPECT_EQ(widgetIn<engine::ui::LoadingBar>(loading, "ProgressLv")->getPercent(), 0.0f);
}

// A tick adds 5 to the step, and the shown percentage is 30 + 0.7 * step: step 5 gives 33.5, step
// 10 gives 37, and step 100 gives 100 on the twentieth tick.
TEST_F(LoadingScene, TheBarRisesEachTickAndTheMenuOpensOnTheTwentiethTick)
{
    engine::RefPtr<HelloWorld> kept = HelloWorld::create();
    HelloWorld* loading = kept.get();
    ASSERT_NE(loading, nullptr);
    openLayer(loading);
    // Taken once the scene is open, so the count covers the ticks and not the building of the
    // scene.
    const std::uint64_t opened = director().getFrameCount();
    auto* text = widgetIn<engine::ui::Text>(loading, "Label_Pro");
    auto* bar = widgetIn<engine::ui::LoadingBar>(loading, "ProgressLv");

    ASSERT_TRUE(velmora_test::stepUntil([loading] { return loading->getStep() == 5; }));
    EXPECT_EQ(text->getText(), "33.50%");
    EXPECT_FLOAT_EQ(bar->getPercent(), 33.5f);
    ASSERT_TRUE(velmora_test::stepUntil([loading] { return loading->getStep() == 10; }));
    EXPECT_EQ(text->getText(), "37.00%");
    // Step 95 is the nineteenth tick, the last one at which the loading scene must still be on
    // show.
    ASSERT_TRUE(velmora_test::stepUntil([loading] { return loading->getStep() == 95; }));
    EXPECT_FALSE(loading->getIsLeft());
    EXPECT_EQ(velmora_test::screenOnShow<UISelectLevel>(), nullptr);

    ASSERT_TRUE(velmora_test::stepUntil([loading] { return loading->getIsLeft(); }));
    EXPECT_EQ(text->getText(), "100.00%");
    const std::uint64_t frames = director().getFrameCount() - opened;
    EXPECT_NEAR(static_cast<double>(frames), 120.0, 1.0) << "twenty ticks of 0.1 s at 60 frames a second";
    // The change of scene takes effect in the next frame, so the menu is looked for after one
    // more.
    velmora_test::stepFrames(1);
    EXPECT_NE(velmora_test::screenOnShow<UISelectLevel>(), nullptr);
    EXPECT_EQ(velmora_test::screenOnShow<HelloWorld>(), nullptr);
}

TEST_F(LoadingScene, TheEffectSheetsOfStepFifteenArriveOnTheThirdTick)
{
    HelloWorld* loading = HelloWorld::create();
    ASSERT_NE(loading, nullptr);
    openLayer(loading);
    auto& sheets = engine::SpriteFrameCache::instance();
    ASSERT_TRUE(velmora_test::stepUntil([loading] { return loading->getStep() == 5; }));
    EXPECT_NE(sheets.getSpriteFrameByName("fire_down0.png"), nullptr);
    // Step 10 is checked as well as 15, because finding the frame at 15 alone would not show that
    // it came no earlier. The same pairing at 15 and 20 covers the special balls.
    ASSERT_TRUE(velmora_test::stepUntil([loading] { return loading->getStep() == 10; }));
    EXPECT_EQ(sheets.getSpriteFrameByName("warning01.png"), nullptr);
    ASSERT_TRUE(velmora_test::stepUntil([loading] { return loading->getStep() == 15; }));
    EXPECT_NE(sheets.getSpriteFrameByName("warning01.png"), nullptr);
    EXPECT_NE(sheets.getSpriteFrameByName("element_bomb_0.png"), nullptr);
    EXPECT_EQ(sheets.getSpriteFrameByName("specialball_ice.png"), nullptr);
    ASSERT_TRUE(velmora_test::stepUntil([loading] { return loading->getStep() == 20; }));
    EXPECT_NE(sheets.getSpriteFrameByName("specialball_ice.png"), nullptr);
}

TEST_F(LoadingScene, TheSheetsPicturesAreSizedBeforeTheFirstTickAndRestUndecodedThroughTheMenu)
{
    engine::TextureCache& textures = engine::TextureCache::instance();
    // With the cache empty, the textures found below must come from building this scene and not
    // from an earlier test.
    textures.removeAllTextures();
    engine::RefPtr<HelloWorld> loading = HelloWorld::create();
    ASSERT_NE(loading.get(), nullptr);
    struct Sheet
    {
        const char* picture;
        const char* frame;
    };
    const std::vector<Sheet> sheets = {{"texiao/fire_mad-0.png", "fire_down0.png"},
                                       {"texiao/warning.png", "warning01.png"},
                                       {"ui/ball/ball_special.png", "specialball_ice.png"}};
    // These pointers are compared with the textures of the finished sprite frames, which shows
    // that the sheets use the early textures instead of loading second copies.
    std::vector<engine::Texture2D*> early;
    for (const Sheet& sheet : sheets) {
        early.push_back(textures.getTextureForKey(sheet.picture));
        ASSERT_NE(early.back(), nullptr) << sheet.picture;
        EXPECT_GT(early.back()->getPixelsWide(), 0) << sheet.picture;
        EXPECT_TRUE(early.back()->isResting()) << sheet.picture << ": only runs draw it";
    }
    EXPECT_FALSE(engine::SpriteFrameCache::instance().isSpriteFramesWithFileLoaded("texiao/fire_mad-0.plist"))
        << "the sheet itself comes at its step";

    openLayer(loading.get());
    ASSERT_TRUE(velmora_test::stepUntil([&loading] { return loading->getIsLeft(); }, 200));
    // Thirty frames of the menu are played so that a picture it draws would have stopped resting.
    velmora_test::stepFrames(30);
    ASSERT_NE(velmora_test::screenOnShow<UISelectLevel>(), nullptr);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(sheets[i].frame);
        ASSERT_NE(frame, nullptr) << sheets[i].frame;
        EXPECT_EQ(frame->getTexture(), early[i]) << sheets[i].frame;
        EXPECT_TRUE(early[i]->isResting()) << sheets[i].picture << ": the menu does not draw it";
    }
}

TEST_F(LoadingScene, AFirstStartStoresNoOfflineTime)
{
    loadToMenu();
    EXPECT_TRUE(progress().getIsFirstGotoGame());
    EXPECT_EQ(progress().getOffineTime(), 0);
}

TEST_F(LoadingScene, ALastLoginInAnotherMonthGivesSixHoursAway)
{
    const ruvo::MyTime now = ruvo::TimeTools::getNowTime();
    // This gives a month other than the present one: 5 becomes 6, and 12 wraps round to 1.
    const int otherMonth = now.m_nMonth % 12 + 1;
    storeSave("\"m_cLastLoginTime\":\"" + std::to_string(otherMonth) + ",1,0,0\"");
    loadToMenu();
    EXPECT_FALSE(progress().getIsFirstGotoGame());
    // Read straight after the scene has left, with no further frames, since the reward would clear
    // the value.
    EXPECT_EQ(progress().getOffineTime(), 360) << "set when the menu opens, cleared by its reward 0.1 s later";
}

// The title serves as a switch: null expects the text of the Chinese file, anything else the text
// of the English one.
struct LanguageCase
{
    const char* saved;
    const char* expectedTitle;
};

TEST_F(LoadingScene, TheSavedLanguagePicksTheLanguageFileAndAnUnknownOneGivesEnglish)
{
    const LanguageCase cases[] = {{"en", "Stages"}, {"scn", nullptr}, {"xx", "Stages"}};
    gameData().setLanguage("Text/lan/en.txt");
    const std::string english = gameData().getLanguageJson()["modeLevel"].asString();
    gameData().setLanguage("Text/lan/scn.txt");
    const std::string chinese = gameData().getLanguageJson()["modeLevel"].asString();
    // If both files had the same title, the comparisons in the loop could not tell which one was
    // loaded.
    ASSERT_NE(english, chinese);
    for (const LanguageCase& c : cases) {
        progress() = UserData();
        storeSave(std::string("\"m_sSelectLanagerName\":\"") + c.saved + "\"");
        // The other language first, so the one the loading scene loads shows.
        gameData().setLanguage(c.expectedTitle != nullptr ? "Text/lan/scn.txt" : "Text/lan/en.txt");
        loadToMenu();
        EXPECT_EQ(gameData().getLanguageJson()["modeLevel"].asString(), c.expectedTitle != nullptr ? english : chinese)
            << c.saved;
        // The next pass opens the loading scene again, so the engine and the screen manager are
        // put back to their starting state first.
        velmora_test::resetEngine();
        manager().reset();
    }
    EXPECT_EQ(HelloWorld::languageCodeOf("scn"), "scn");
    EXPECT_EQ(HelloWorld::languageCodeOf("xx"), "en");
}

} // namespace
