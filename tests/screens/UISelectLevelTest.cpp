// The main menu on a real scene: the pager over the owned vehicles, the upgrade panel and its
// purchases, the delayed save, the endless lock, the offline reward and the refresh notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"
#include "engine/host/SettingsStore.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "framework/audio/MusicManager.h"
#include "framework/scene/UIScene.h"
#include "framework/tools/Singleton.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/data/GamePlayData.h"
#include "game/play/GamePlayLayer.h"
#include "platform/JniAdAbout.h"
#include "screens/UIBuyPlane.h"
#include "screens/UIDailyGifts.h"
#include "screens/UIOfflineReward.h"
#include "screens/UISelectLevel.h"
#include "screens/UISelectMap.h"
#include "screens/UISetting.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/ScreenOnShow.h"
#include "tests/support/WaitUntil.h"

using engine::ui::Button;
using engine::ui::Text;
using engine::ui::TextAtlas;
using velmora_test::screenOnShow;

namespace {

// Shorthand for the progress singleton. It returns a reference, so SetUp can assign a new value
// over it and the menu sees the change.
UserData& progress()
{
    return *ruvo::Singleton<UserData>::getIntance();
}

// Gives each test a new progress in English and an emptied save. openMenu() builds the menu from
// that progress, so a test prepares the progress first, opens the menu next and then reads its
// widgets by name.
class MainMenu : public velmora_test::GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        // Stored text and live object are both reset, so that no purchase or save of another test
        // shows up here.
        engine::SettingsStore::instance().setStringForKey("userdata", "");
        progress() = UserData();
        // The expected texts below are the English ones.
        progress().setSelectLanagerName("en");
    }

    // Null is reported and handed back without being shown, so callers stop with an assertion of
    // their own. A menu that was made is put on show, and the pointer returned is a borrowed one.
    UISelectLevel* openMenu()
    {
        UISelectLevel* menu = UISelectLevel::create();
        EXPECT_NE(menu, nullptr);
        if (menu != nullptr) {
            openLayer(menu);
        }
        return menu;
    }
    static std::string textOf(UISelectLevel* menu, const char* name)
    {
        auto* text = widgetIn<Text>(menu, name);
        return text == nullptr ? "<none>" : text->getText();
    }
    static std::string atlasOf(UISelectLevel* menu, const char* name)
    {
        auto* atlas = widgetIn<TextAtlas>(menu, name);
        return atlas == nullptr ? "<none>" : atlas->getString();
    }
    static bool shown(UISelectLevel* menu, const char* name)
    {
        engine::ui::Widget* widget = widgetIn(menu, name);
        // A widget that cannot be found counts as not shown.
        return widget != nullptr && widget->isVisible();
    }
    // Sets the balance by adding the difference: from 100 to 4321 it adds 4221, and a lower target
    // adds a negative amount.
    static void setCoins(int coins) { progress().addCurrentCoin(coins - static_cast<int>(progress().getCurrentCoin())); }
    static std::string storedProgress()
    {
        return engine::SettingsStore::instance().getStringForKey("userdata", "");
    }
    // Prices come from the table that is handed in, so the expectations follow its data and not
    // numbers copied into the tests.
    static int priceOf(ruvo::ConfigFile* table, int level) { return table->getInt(level, "coins", -65534); }
    static GameData& gameData() { return *ruvo::Singleton<GameData>::getIntance(); }
};

TEST_F(MainMenu, AFreshProgressShowsOnePageWithoutArrowsAndTheFirstVehiclesInfo)
{
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPageCount(), 1);
    EXPECT_EQ(menu->getChariotShows().size(), 1u);
    // Despite its name, Button_Life is the arrow to the previous page. With a single page both
    // arrows are hidden.
    EXPECT_FALSE(shown(menu, "Button_Life"));
    EXPECT_FALSE(shown(menu, "Button_Right"));
    // One character a page, where 0 marks the page on show and 1 the others, so a lone page reads
    // "0".
    EXPECT_EQ(atlasOf(menu, "AtlasLabel_PlaneNum"), "0");
    // CarList row 0: star level 1, shape level 3, gold level 3.
    EXPECT_EQ(atlasOf(menu, "AtlasLabel_Start"), "01111");
    EXPECT_EQ(textOf(menu, "Label_life_title"), "Survival: 3");
    EXPECT_EQ(textOf(menu, "Label_coin_title"), "Coins: 3");
    // Shape level 3 fills 30 percent of the bar.
    EXPECT_FLOAT_EQ(widgetIn<engine::ui::LoadingBar>(menu, "ProgressBar_Life")->getPercent(), 30.0f);
    EXPECT_EQ(textOf(menu, "Label_Coin"), "100");
    EXPECT_EQ(textOf(menu, "Label_Up_Title"), "Fire Rate");
    // The label counts from 1 while the saved level counts from 0.
    EXPECT_EQ(textOf(menu, "Label_Up_Level"), "LV.1");
    EXPECT_NE(storedProgress(), "") << "building the menu saves";
}

TEST_F(MainMenu, TheVehiclesScreensPicturesComeWhileTheMenuShowsAndTheScreenDrawsThem)
{
    engine::TextureCache& textures = engine::TextureCache::instance();
    // With an empty cache, a picture found later must have been loaded since this point.
    textures.removeAllTextures();
    ASSERT_NE(openMenu(), nullptr);
    const std::vector<std::string> pictures = {UIBuyPlane::frameOf(0), UIBuyPlane::frameOf(5), UIBuyPlane::pictureOf(9)};
    // Looked up right after the menu was made, so that a picture loaded during its creation would
    // be caught.
    for (const std::string& picture : pictures) {
        EXPECT_EQ(textures.getTextureForKey(picture), nullptr) << picture << ": not while the menu is being made";
    }
    velmora_test::stepFrames(30);
    std::vector<engine::Texture2D*> early;
    for (const std::string& picture : pictures) {
        early.push_back(textures.getTextureForKey(picture));
        ASSERT_NE(early.back(), nullptr) << picture << ": not on its way while the menu shows";
        // Frames alone do not settle when a picture's data is ready, so this waits for it. The
        // lambda keeps its own copy of the pointer.
        EXPECT_TRUE(velmora_test::waitUntil([texture = early.back()] { return texture->isReadyToUpload(); }))
            << picture;
    }

    openLayer(UIBuyPlane::create());
    ASSERT_NE(screenOnShow<UIBuyPlane>(), nullptr);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Comparing pointers shows that the screen took the very textures loaded ahead; a second
        // load would give other objects.
        EXPECT_EQ(textures.getTextureForKey(pictures[i]), early[i]) << pictures[i] << ": the screen uses what came ahead";
    }
}

TEST_F(MainMenu, TheVehiclesScreensPicturesRestWhileARunPlaysAndComeBackWithTheMenu)
{
    engine::TextureCache& textures = engine::TextureCache::instance();
    textures.removeAllTextures();
    ASSERT_NE(openMenu(), nullptr);
    velmora_test::stepFrames(30);
    // The selected vehicle's picture is kept out of the list below, because the run draws that one
    // and it must stay in use.
    const std::string runsVehicle = UIBuyPlane::pictureOf(progress().getCurrentSelectCarID());
    const std::vector<std::string> others = {UIBuyPlane::frameOf(0), UIBuyPlane::frameOf(5),
                                             UIBuyPlane::pictureOf(9)};
    for (const std::string& picture : others) {
        // Makes sure that the pictures were loaded before the run starts; otherwise the later
        // checks would have nothing to ask.
        ASSERT_NE(textures.getTextureForKey(picture), nullptr) << picture;
    }

    ruvo::Singleton<GamePlayData>::getIntance()->init(GamePlayData::General);
    openLayer(GamePlayLayer::create());
    ASSERT_NE(screenOnShow<GamePlayLayer>(), nullptr);
    velmora_test::stepFrames(30);
    for (const std::string& picture : others) {
        // A resting picture is still found in the cache, so resting is a state of the entry and
        // not its removal.
        EXPECT_TRUE(textures.getTextureForKey(picture)->isResting()) << picture << ": the run does not show it";
    }
    EXPECT_FALSE(textures.getTextureForKey(runsVehicle)->isResting()) << "the run's vehicle is drawn from it";

    // A second menu, built after the run, has to wake the same pictures.
    ASSERT_NE(openMenu(), nullptr);
    velmora_test::stepFrames(30);
    for (const std::string& picture : others) {
        EXPECT_FALSE(textures.getTextureForKey(picture)->isResting()) << picture << ": on its way again";
    }
}

TEST_F(MainMenu, TheLockedEndlessButtonTakesItsStageWithoutATranslationAsFormat)
{
    Json::Value& language = gameData().getLanguageJson();
    const Json::Value shipped = language;
    // The text holds a %s for which no argument exists. As a printf format it would read the stage
    // as a string pointer; only the %d may be replaced.
    language["endlessOpen"] = "%s opens at %d";
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The title is copied out before the language table is put back, so the check does not depend
    // on the table any more.
    const std::string title = widgetIn<engine::ui::Button>(menu, "Button_Select_Endless")->getTitleText();
    language = shipped;
    // rfind with position 0 matches only at the very start, so this checks the prefix and leaves
    // the stage number open.
    EXPECT_EQ(title.rfind("%s opens at ", 0), 0u) << title;
}

TEST_F(MainMenu, AProgressThatOwnsNoVehicleFallsBackToTheStarter)
{
    // A damaged save the reader accepts: vehicle 0 only counting toward its unlock.
    progress().toDataByJsonString("{\"m_mapCarPro\": {\"0\": \"5,100\"}, \"m_nCurrentSelectCarID\": 2}");
    // Vehicle 0 stands at 5 of 100 and the selected vehicle 2 is not owned either, so the menu has
    // neither a page nor a selection to start from.
    ASSERT_TRUE(progress().getHaveCars().empty());
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getHaveCars(), std::vector<int>{0});
    // The saved selection is corrected too, not just the list that the menu shows.
    EXPECT_EQ(progress().getCurrentSelectCarID(), 0);
    // Starting a run takes the vehicle from the current page, which must exist even for this
    // progress.
    tap(widgetIn(menu, "Button_Select_General"));
    velmora_test::stepFrames(2);
    EXPECT_EQ(progress().getCurrentSelectCarID(), 0);
}

TEST_F(MainMenu, TheUpgradeBuyButtonPlaysNoTapWhileTheKindButtonsDo)
{
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->initMusicData("Text/Music.dat", "Music");
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Audio ids count up by one a play: a probe play on either side shows how many came between.
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // The probe plays at volume 0: only the id it returns matters.
    const auto probe = [&audio] { return audio.play2d("Music/tap.wav", false, 0.0f); };
    const int before = probe();
    // A negative id would mean that nothing played, and the differences below would say nothing.
    ASSERT_GE(before, 0);
    tap(widgetIn(menu, "Button_Up"));
    const int afterBuy = probe();
    // With a first probe of 4, a silent purchase makes this one 5.
    EXPECT_EQ(afterBuy, before + 1) << "buying an upgrade played a sound";
    tap(widgetIn(menu, "Button_Power"));
    // The tap takes the id between the two probes: after 5 it gets 6 and the probe gets 7.
    EXPECT_EQ(probe(), afterBuy + 2) << "a kind button plays its tap";
    audio.stopAll();
}

TEST_F(MainMenu, ThePagerStartsOnTheSelectedVehicleAndTheArrowsMoveTheSelection)
{
    // With the starter this makes three owned vehicles, and so the pages 0, 1 and 2.
    progress().setCarUnlockPro(1);
    progress().setCarUnlockPro(2);
    progress().setCurrentSelectCarID(1);
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPageIndex(), 1);
    // The 0 in the middle marks the second of three pages; one page further it moves to the end
    // and gives "110".
    EXPECT_EQ(atlasOf(menu, "AtlasLabel_PlaneNum"), "101");
    EXPECT_TRUE(shown(menu, "Button_Life"));
    EXPECT_TRUE(shown(menu, "Button_Right"));

    tap(widgetIn(menu, "Button_Right"));
    EXPECT_EQ(menu->getPageIndex(), 2);
    // Turning a page also writes the selection into the progress, without a separate confirmation.
    EXPECT_EQ(progress().getCurrentSelectCarID(), 2);
    EXPECT_EQ(atlasOf(menu, "AtlasLabel_PlaneNum"), "110");
    // The last page has nothing after it, so its arrow goes away; page 0 does the same with the
    // other arrow.
    EXPECT_FALSE(shown(menu, "Button_Right"));

    tap(widgetIn(menu, "Button_Life"));
    tap(widgetIn(menu, "Button_Life"));
    EXPECT_EQ(menu->getPageIndex(), 0);
    EXPECT_EQ(progress().getCurrentSelectCarID(), 0);
    EXPECT_FALSE(shown(menu, "Button_Life"));
    EXPECT_EQ(atlasOf(menu, "AtlasLabel_Start"), "01111");
}

TEST_F(MainMenu, ASelectedVehicleThatIsNotOwnedShowsTheFirstPage)
{
    progress().setCarUnlockPro(3);
    // Only the vehicles 0 and 3 are owned. The selection of 7 matches no page, so the first page
    // is shown and its vehicle becomes the selected one.
    progress().setCurrentSelectCarID(7);
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPageIndex(), 0);
    EXPECT_EQ(progress().getCurrentSelectCarID(), 0);
}

TEST_F(MainMenu, BuyingWithExactlyThePriceLeavesNoCoinsAndTooFewCoinsOnlyToast)
{
    // The price belongs to the next level, the one that a tap would buy.
    const int price = priceOf(gameData().getFireSpeedConfig(), progress().getNextFireSpeedLevel());
    ASSERT_GT(price, 0);
    // Exactly the price is the smallest balance that may buy, which catches a comparison that asks
    // for more.
    setCoins(price);
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textOf(menu, "Label_Up_Value"), std::to_string(price));

    tap(widgetIn(menu, "Button_Up"));
    EXPECT_EQ(progress().getCurrentCoin(), 0);
    EXPECT_EQ(progress().getFireSpeedLevel(), 1);
    EXPECT_EQ(textOf(menu, "Label_Coin"), "0");
    EXPECT_EQ(textOf(menu, "Label_Up_Level"), "LV.2");
    // The label now shows the price of the following level, in red because no coins are left for
    // it.
    EXPECT_EQ(widgetIn<Text>(menu, "Label_Up_Value")->getTextColor(), engine::Color4B(255, 0, 0, 168));
    // A purchase does not save at once but starts this countdown of half a second.
    EXPECT_FLOAT_EQ(menu->getSaveCountdown(), 0.5f);

    // With 0 coins the second tap may only show the toast; level and balance keep their values.
    tap(widgetIn(menu, "Button_Up"));
    EXPECT_TRUE(manager().getIsShowToast());
    EXPECT_EQ(manager().getToasContent(), "Not enough coins");
    EXPECT_EQ(progress().getFireSpeedLevel(), 1);
    EXPECT_EQ(progress().getCurrentCoin(), 0);
}

TEST_F(MainMenu, ThreePurchasesBeforeTheHalfSecondUpdateAreSavedOnceByIt)
{
    setCoins(100000);
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Building the menu already saves, so the text at this point is the baseline that must stay
    // unchanged until the countdown runs out.
    const std::string builtSave = storedProgress();
    for (int i = 0; i < 3; ++i) {
        tap(widgetIn(menu, "Button_Up"));
    }
    EXPECT_EQ(progress().getFireSpeedLevel(), 3);
    EXPECT_EQ(storedProgress(), builtSave) << "no save before the countdown's update";

    // The countdown standing at 0 tells that the delayed save has been made.
    ASSERT_TRUE(velmora_test::stepUntil([menu] { return menu->getSaveCountdown() == 0.0f; }, 60));
    // The one save carries the result of all three purchases.
    EXPECT_NE(storedProgress().find("\"m_nFireSpeedLevel\":3"), std::string::npos);
}

TEST_F(MainMenu, EachKindShowsItsOwnPriceInRedOnlyWhenTheBalanceIsShort)
{
    const int speedPrice = priceOf(gameData().getFireSpeedConfig(), progress().getNextFireSpeedLevel());
    const int powerPrice = priceOf(gameData().getFirePowerConfig(), progress().getNextFirePowerLevel());
    // The test needs this order: a balance equal to the lower price buys the one upgrade and falls
    // short of the other.
    ASSERT_LT(speedPrice, powerPrice);
    setCoins(speedPrice);
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    auto* price = widgetIn<Text>(menu, "Label_Up_Value");
    EXPECT_EQ(price->getTextColor(), engine::Color4B(255, 255, 255, 255));
    // The prompt goes with an upgrade that can be paid, so it shows for the fire rate and
    // disappears for the fire power below.
    EXPECT_TRUE(shown(menu, "Image_Prompt"));

    tap(widgetIn(menu, "Button_Power"));
    // The menu keeps one price label for the kinds and fills it anew, so the pointer taken above
    // still reads the current price.
    EXPECT_EQ(menu->getUpLevelType(), UISelectLevel::UpFirePower);
    EXPECT_EQ(price->getText(), std::to_string(powerPrice));
    EXPECT_EQ(price->getTextColor(), engine::Color4B(255, 0, 0, 168));
    EXPECT_EQ(textOf(menu, "Label_Up_Title"), "Fire Power");
    EXPECT_FALSE(shown(menu, "Image_Prompt"));
    // The chosen kind's button is enlarged and the one chosen before returns to its normal size.
    EXPECT_FLOAT_EQ(widgetIn(menu, "Button_Power")->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(widgetIn(menu, "Button_Speed")->getScale(), 1.0f);
}

TEST_F(MainMenu, TheLastLevelSellsNothingMore)
{
    progress().addFireSpeedLevel(100000);
    // With this many coins, a lack of money cannot be the reason that nothing is sold.
    setCoins(100000);
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The level is read back after the large addition, so the test holds for whatever level the
    // progress stops at.
    const int level = progress().getFireSpeedLevel();
    tap(widgetIn(menu, "Button_Up"));
    EXPECT_EQ(progress().getFireSpeedLevel(), level);
    EXPECT_EQ(progress().getCurrentCoin(), 100000);
    EXPECT_EQ(textOf(menu, "Label_Up_Value"), "MAX");
}

// One row of the endless-mode table: a stage and a language go in, the look and behaviour of the
// two mode buttons are expected out.
struct EndlessCase
{
    int stage;
    const char* language;
    // Null leaves the text unchecked, so that row tests only the sizes and the touch state.
    const char* title;
    float titleSize;
    bool touchable;
    float generalTitleSize;
};

TEST_F(MainMenu, TheEndlessModeOpensAtStageFifteenAndTheTitlesFollowTheLanguage)
{
    // Stages 14 and 15 lie on either side of the opening. The third row keeps stage 15 and changes
    // the language, which changes the general button's size from 80 to 110.
    const EndlessCase cases[] = {
        {14, "en", "Endless opens at stage 15", 70.0f, false, 80.0f},
        {15, "en", "Endless", 110.0f, true, 80.0f},
        {15, "scn", nullptr, 110.0f, true, 110.0f},
    };
    for (const EndlessCase& c : cases) {
        // Stage and language are set before the menu is made, and each case gets a new menu, since
        // its titles are chosen from them.
        progress().setCurrentGeneralStage(c.stage);
        progress().setSelectLanagerName(c.language);
        UISelectLevel* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        auto* endless = widgetIn<Button>(menu, "Button_Select_Endless");
        if (c.title != nullptr) {
            EXPECT_EQ(endless->getTitleText(), c.title) << c.stage;
        }
        EXPECT_FLOAT_EQ(endless->getTitleFontSize(), c.titleSize) << c.stage << c.language;
        EXPECT_EQ(endless->isTouchEnabled(), c.touchable) << c.stage;
        // The locked button has no click listener either, so a touch has nothing to call.
        EXPECT_EQ(endless->hasClickListener(), c.touchable) << c.stage;
        EXPECT_FLOAT_EQ(widgetIn<Button>(menu, "Button_Select_General")->getTitleFontSize(), c.generalTitleSize)
            << c.language;
    }
}

TEST_F(MainMenu, WaitingOfflineMinutesOpenTheRewardOnceATenthOfASecondLater)
{
    // Offline level 0 pays 1.1 coins a minute.
    progress().setOffineTime(100);
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ruvo::UIScene* scene = manager().getNowScene();
    // The reward does not come with the menu itself but a few frames later, so at first no dialog
    // stands.
    EXPECT_EQ(scene->getDialogSize(), 0);
    velmora_test::stepFrames(6);
    ASSERT_EQ(scene->getDialogSize(), 1);
    auto* reward = dynamic_cast<UIOfflineReward*>(scene->getDialogStack().back().get());
    ASSERT_NE(reward, nullptr);
    // 100 minutes at 1.1 coins make 110.
    EXPECT_EQ(reward->getCoins(), 110);
    // The minutes are used up when the dialog opens, so a menu opened again would not offer them a
    // second time.
    EXPECT_EQ(progress().getOffineTime(), 0);
}

TEST_F(MainMenu, CollectingTheOfflineRewardRefreshesTheMenusBalance)
{
    progress().setOffineTime(100);
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    velmora_test::stepFrames(6);
    ruvo::UIScene* scene = manager().getNowScene();
    ASSERT_EQ(scene->getDialogSize(), 1);
    tap(widgetIn(scene->getDialogStack().back().get(), "Button_Continue"));
    velmora_test::stepFrames(2);
    // The 100 coins of a fresh progress and the reward of 110 make 210.
    EXPECT_EQ(progress().getCurrentCoin(), 210);
    // The open menu shows the new balance without having been built again.
    EXPECT_EQ(textOf(menu, "Label_Coin"), "210");
}

TEST_F(MainMenu, NoOfflineMinutesOpenNoDialog)
{
    openMenu();
    // Five times the six frames after which a waiting reward appears, so a late dialog would be
    // seen.
    velmora_test::stepFrames(30);
    EXPECT_EQ(manager().getNowScene()->getDialogSize(), 0);
}

TEST_F(MainMenu, TheRefreshNotificationReachesTheMenuOnlyWhileItIsInTheScene)
{
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    setCoins(4321);
    engine::NotificationCenter::instance().postNotification("upCoinAndDiamondUI");
    // Read without stepping a frame: the post reaches the observer before it returns.
    EXPECT_EQ(textOf(menu, "Label_Coin"), "4321");

    // Once another screen replaces it, a post must not reach it: held here so that a post that did
    // would show in its counter rather than in freed memory.
    engine::RefPtr<UISelectLevel> held(menu);
    openLayer(ruvo::UILayer::create());
    velmora_test::stepFrames(1);
    ASSERT_EQ(menu->getParent(), nullptr) << "the menu left the scene";
    EXPECT_FALSE(engine::NotificationCenter::instance().hasObserver(menu, "upCoinAndDiamondUI"));
    setCoins(1234);
    engine::NotificationCenter::instance().postNotification("upCoinAndDiamondUI");
    // The balance is 1234 by now, so a label still at 4321 shows that the post did not reach the
    // menu.
    EXPECT_EQ(textOf(menu, "Label_Coin"), "4321");
}

TEST_F(MainMenu, ARunStartsWithTheVehicleOnShowInTheModeOfTheTappedButton)
{
    progress().setCarUnlockPro(1);
    // Stage 15 unlocks the endless button, which would ignore the tap below it.
    progress().setCurrentGeneralStage(15);
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap(widgetIn(menu, "Button_Right"));
    tap(widgetIn(menu, "Button_Select_Endless"));
    velmora_test::stepFrames(1);
    auto& run = *ruvo::Singleton<GamePlayData>::getIntance();
    EXPECT_EQ(run.getCurrentMode(), GamePlayData::Endless);
    // The run takes vehicle 1 because the arrow tap moved the selection there from the starter.
    EXPECT_EQ(run.getCurrentCarID(), 1);
    EXPECT_NE(screenOnShow<GamePlayLayer>(), nullptr);

    // The old menu was replaced by the run, so the pointer is set to a new one before it is used
    // again.
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPageIndex(), 1) << "the vehicle of the last run stays selected";
    tap(widgetIn(menu, "Button_Select_General"));
    velmora_test::stepFrames(1);
    EXPECT_EQ(run.getCurrentMode(), GamePlayData::General);
    EXPECT_NE(screenOnShow<GamePlayLayer>(), nullptr);
}

TEST_F(MainMenu, TheMenuButtonsOpenTheirScreens)
{
    const char* buttons[] = {"Button_Air", "Button_Map", "Button_Setting", "Button_Sign"};
    for (const char* button : buttons) {
        // A tap replaces the menu with another screen, so each button needs a new one.
        UISelectLevel* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        tap(widgetIn(menu, button));
        velmora_test::stepFrames(1);
        const std::string name = button;
        // All four screens are checked after each tap, so a wrong screen fails as well as a
        // missing one: after Button_Map only the map screen may be on show.
        EXPECT_EQ(screenOnShow<UIBuyPlane>() != nullptr, name == "Button_Air");
        EXPECT_EQ(screenOnShow<UISelectMap>() != nullptr, name == "Button_Map");
        EXPECT_EQ(screenOnShow<UISetting>() != nullptr, name == "Button_Setting");
        EXPECT_EQ(screenOnShow<UIDailyGifts>() != nullptr, name == "Button_Sign");
    }
}

TEST_F(MainMenu, TheBackKeyAsksThePlatformToExit)
{
    UISelectLevel* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The bridge is shared and may already hold commands, so only the growth of its queue is
    // compared.
    const std::size_t queued = ruvo::JniAdAbout::getIntance()->getQueuedCommandCount();
    backKey();
    EXPECT_EQ(ruvo::JniAdAbout::getIntance()->getQueuedCommandCount(), queued + 1);
    // Another key goes straight to the menu's handler and must leave the queue as it was.
    menu->keyOnRelease(ruvo::KEY_OK);
    EXPECT_EQ(ruvo::JniAdAbout::getIntance()->getQueuedCommandCount(), queued + 1);
}

} // namespace
