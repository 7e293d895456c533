// The screens the main menu opens: plane list, map choice, settings, daily gifts, offline reward.
#include <gtest/gtest.h>

#include "engine/events/NotificationCenter.h"
#include "engine/host/SettingsStore.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/audio/MusicManager.h"
#include "framework/config/ConfigFile.h"
#include "framework/tools/Singleton.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "platform/JniAdAbout.h"
#include "screens/UIBuyPlane.h"
#include "screens/UIDailyGifts.h"
#include "screens/UIOfflineReward.h"
#include "screens/UISelectLevel.h"
#include "screens/UISelectMap.h"
#include "screens/UISetting.h"
#include "tests/support/GameScreenTest.h"

using engine::ui::Button;
using engine::ui::Text;
using engine::ui::Widget;

namespace {

// Opens the menu's screens against the real UserData and GameData singletons, drives them by taps
// or direct calls, and checks both the widgets and the record behind them. A fixture test usually
// writes the record first, then creates the screen, because the rows are built from what the
// record and the config hold at that moment. Changes made later need the screen's own refresh
// call, such as upListView() or initInfo(). The record is renewed before each fixture test, but
// GameData is shared by the whole program, so edits to its prices or texts can reach later tests.
// The rule tests call static functions and need no screen.
UserData& progress()
{
    return *ruvo::Singleton<UserData>::getIntance();
}

// Rows are addressed by list name and zero-based index, and the tests use that index as the
// vehicle or map number. In the gift list, index 0 is day 1. Throughout these tests a negative
// m_nProgress means owned or unlocked, and zero or more means still locked.
class MenuScreens : public velmora_test::GameScreenTest
{
protected:
    // The record is assigned in place, so references to the singleton stay valid. The stored
    // "userdata" must be overwritten before readSave(), or a save written by an earlier test, such
    // as the one that claims a gift, would be read straight back into the new record.
    void SetUp() override
    {
        GameScreenTest::SetUp();
        // A fresh progress record, whatever earlier tests of this program left in the singleton.
        progress() = UserData();
        engine::SettingsStore::instance().setStringForKey("userdata", "");
        progress().readSave();
        // The volumes live in another singleton that the record's reset does not touch. The music
        // test leaves 0.5 behind, so both are put back to full here.
        sounds().setMusicVolume(1.0f);
        sounds().setEffectVolume(1.0f);
    }

    static ruvo::MusicManager& sounds() { return *ruvo::Singleton<ruvo::MusicManager>::getIntance(); }

    // Gives null when the list is not found, so tests that may meet a missing row assert on the
    // result before using it.
    static Widget* rowOf(engine::Node* screen, const char* list, std::size_t index)
    {
        auto* view = widgetIn<engine::ui::ListView>(screen, list);
        return view == nullptr ? nullptr : view->getItem(index);
    }
    // A missing widget counts as not shown, so an EXPECT_FALSE on this helper passes both for a
    // hidden widget and for an absent one. It asks the widget itself and does not look at its
    // parents.
    static bool shown(Widget* row, const char* name)
    {
        Widget* widget = row->findWidget(name);
        return widget != nullptr && widget->isVisible();
    }
    static std::string textOf(Widget* row, const char* name)
    {
        auto* text = row->findWidgetAs<Text>(name);
        return text == nullptr ? std::string("<none>") : text->getText();
    }
};

// -- Plane list -----------------------------------------------------------------------------------

TEST_F(MenuScreens, AFreshProgressOwnsVehicleZeroAndNamesTheGiftConditions)
{
    UIBuyPlane* list = UIBuyPlane::create();
    ASSERT_NE(list, nullptr);
    openLayer(list);

    Widget* owned = rowOf(list, "ListView_Conten", 0);
    ASSERT_NE(owned, nullptr);
    EXPECT_FALSE(shown(owned, "Button_Buy"));
    EXPECT_FALSE(shown(owned, "Label_Condition_Name"));
    EXPECT_TRUE(shown(owned, "Label_Life_Value"));

    // Vehicles 1 and 3 are won as gifts, so their rows name the condition where a row for sale has
    // its buy button, and they leave out the life label.
    for (std::size_t gift : {1u, 3u}) {
        Widget* row = rowOf(list, "ListView_Conten", gift);
        EXPECT_TRUE(shown(row, "Label_Condition_Name")) << gift;
        EXPECT_FALSE(shown(row, "Button_Buy")) << gift;
        EXPECT_FALSE(shown(row, "Label_Life_Name")) << gift;
    }
    Widget* forSale = rowOf(list, "ListView_Conten", 2);
    EXPECT_TRUE(shown(forSale, "Button_Buy"));
    EXPECT_EQ(forSale->findWidget("Button_Buy")->getTag(), 1002);
}

// Translations are outside text: a stray conversion in one is shown, never handed to printf.
TEST_F(MenuScreens, CountedTextsTakeTheirNumberWithoutBeingUsedAsFormats)
{
    // This is a reference to the live texts, so an edit here shows up in screens created
    // afterwards. The next line takes a full copy to restore from.
    Json::Value& language = ruvo::Singleton<GameData>::getIntance()->getLanguageJson();
    const Json::Value shipped = language;
    // The expected result fixes the rule: "%d" becomes the day, "%%" becomes "%", and "%s" stays
    // as plain characters, giving "%s Day 1, 100%". Passed to printf, the "%s" would read an
    // argument that was never given, and the "%n" in the text below would write to memory.
    language["day"] = "%s Day %d, 100%%";
    language["buy_plane_des"] = "%s%s%n gift %d";

    UIDailyGifts* gifts = UIDailyGifts::create();
    ASSERT_NE(gifts, nullptr);
    openLayer(gifts);
    EXPECT_EQ(textOf(rowOf(gifts, "ListView_Content", 0), "Label_Day"), "%s Day 1, 100%");

    UIBuyPlane* list = UIBuyPlane::create();
    ASSERT_NE(list, nullptr);
    openLayer(list);
    const std::string condition = textOf(rowOf(list, "ListView_Conten", 1), "Label_Condition_Name");
    // The texts go back before the last checks. condition is a string copy, so restoring them does
    // not alter it.
    language = shipped;
    EXPECT_EQ(condition.rfind("%s%s%n gift ", 0), 0u) << condition;
    // The prefix check proves that the conversions survived untouched. Here it is enough that some
    // digit replaced "%d", so the test does not depend on the shipped gift day.
    EXPECT_NE(condition.find_first_of("0123456789"), std::string::npos) << condition;
}

// Guards the purchase against a bad config value. Subtracting a price of -50 without a check would
// add 50 diamonds to the balance and hand out the vehicle as well.
TEST_F(MenuScreens, ANegativePriceSellsNothingAndPaysNothing)
{
    ruvo::ConfigFile* cars = ruvo::Singleton<GameData>::getIntance()->getCarInfoConfig();
    const int shippedPrice = cars->getInt(2, "parm1", 0);
    // Must be set before create(), because the row takes its price from the config when it is
    // built.
    cars->setInt(2, "parm1", -50);
    UIBuyPlane* list = UIBuyPlane::create();
    openLayer(list);
    const std::int64_t diamonds = progress().getCurrentDiamond();
    tap(rowOf(list, "ListView_Conten", 2)->findWidgetAs<Button>("Button_Buy"));
    // Restored before the checks, since the car config outlives this test and later ones read the
    // same price.
    cars->setInt(2, "parm1", shippedPrice);
    EXPECT_EQ(progress().getCurrentDiamond(), diamonds);
    EXPECT_GE(progress().getCarUnlockPro(2).m_nProgress, 0) << "the vehicle was handed out";
}

// Walks the balance across the edge of the price: one diamond short must refuse, the exact amount
// must sell. The price is read from the button, so the test holds when the shipped price changes.
TEST_F(MenuScreens, BuyingWithExactlyThePriceLeavesNoDiamondsAndOwnsTheVehicle)
{
    UIBuyPlane* list = UIBuyPlane::create();
    openLayer(list);
    Widget* row = rowOf(list, "ListView_Conten", 2);
    auto* buy = row->findWidgetAs<Button>("Button_Buy");
    const int price = static_cast<int>(buy->getUserNumber());
    ASSERT_GT(price, 0);

    // addCurrentDiamond() takes a difference, not a new balance. With a price of 300 and 20
    // diamonds in hand it adds 279, which leaves 299.
    progress().addCurrentDiamond(price - 1 - static_cast<int>(progress().getCurrentDiamond()));
    // The balance changed behind the screen's back, so the rows have to be refreshed before the
    // price colour can be judged. Red at half opacity marks a price the player cannot pay.
    list->upListView();
    EXPECT_EQ(buy->findWidgetAs<Text>("Label_Price")->getTextColor(), engine::Color4B(255, 0, 0, 128));
    // Calls the purchase directly instead of tapping, so the refusal is shown to come from
    // buyPlane() itself and not from a button that ignores the tap.
    list->buyPlane(2, price);
    EXPECT_GE(progress().getCarUnlockPro(2).m_nProgress, 0) << "one diamond short buys nothing";
    EXPECT_EQ(progress().getCurrentDiamond(), price - 1);

    // Now the balance equals the price exactly. The comparison must accept equality, and the sale
    // must leave 0.
    progress().addCurrentDiamond(1);
    list->upListView();
    EXPECT_EQ(buy->findWidgetAs<Text>("Label_Price")->getTextColor(), engine::Color4B(178, 145, 146, 255));
    tap(buy);
    EXPECT_EQ(progress().getCurrentDiamond(), 0);
    EXPECT_LT(progress().getCarUnlockPro(2).m_nProgress, 0);
    EXPECT_FALSE(shown(row, "Button_Buy"));
}

// Level 6 is the last with the orange frame and 7 is the first with the yellow one; a negative
// level falls back to orange. In the star text the level is the number of leading zeros, so level
// 2 gives "00111" and level 5 gives "00000". A negative level also gives five zeros.
TEST(PlaneListRules, FramesAndStars)
{
    EXPECT_EQ(UIBuyPlane::frameOf(6), "ui/ui3/common_orange.png");
    EXPECT_EQ(UIBuyPlane::frameOf(7), "ui/ui3/common_yellow.png");
    EXPECT_EQ(UIBuyPlane::frameOf(-1), "ui/ui3/common_orange.png");
    const char* const stars[] = {"11111", "01111", "00111", "00011", "00001", "00000"};
    for (int level = 0; level < 6; ++level) {
        EXPECT_EQ(UIBuyPlane::starText(level), stars[level]);
    }
    EXPECT_EQ(UIBuyPlane::starText(-3), "00000");
}

// -- Map choice -----------------------------------------------------------------------------------

TEST_F(MenuScreens, ALockedMapShowsHowFarTheUnlockingStageIs)
{
    // A reference into the record, so the assignment below changes what the screen will read. The
    // threshold is set after it, because assigning a whole UnlockPro replaces the field too.
    UnlockPro& map2 = progress().getSceneUnlockPro(2);
    map2 = UnlockPro(7, 10);
    map2.m_nThreshold = 10;
    UISelectMap* maps = UISelectMap::create();
    ASSERT_NE(maps, nullptr);
    openLayer(maps);

    Widget* row = rowOf(maps, "ListView_Content", 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf(row, "Label_Unlock_Pro"), "7/10");
    // The 7 counts what is still to go, so the bar shows the part already done: (10 - 7) / 10 is
    // 30 percent.
    EXPECT_FLOAT_EQ(row->findWidgetAs<engine::ui::LoadingBar>("ProgressBar_pro")->getPercent(), 30.0f);
    EXPECT_TRUE(shown(row, "Image_Lock"));
    EXPECT_NE(textOf(row, "Label_Content").find("10"), std::string::npos);
    EXPECT_EQ(textOf(row, "Label_Content").find('@'), std::string::npos);
}

TEST_F(MenuScreens, TappingAnUnlockedMapMovesTheMarkAndALockedOneDoesNot)
{
    // Maps 0 and 1 are opened with -1 and map 2 stays locked at 3 of 10. Map 0 is selected before
    // create(), so the mark has a known starting row.
    progress().getSceneUnlockPro(0).m_nProgress = -1;
    progress().getSceneUnlockPro(1).m_nProgress = -1;
    progress().getSceneUnlockPro(2) = UnlockPro(3, 10);
    progress().setCurrentSelectSceneID(0);
    UISelectMap* maps = UISelectMap::create();
    openLayer(maps);
    Widget* first = rowOf(maps, "ListView_Content", 0);
    Widget* second = rowOf(maps, "ListView_Content", 1);
    Widget* locked = rowOf(maps, "ListView_Content", 2);
    EXPECT_TRUE(shown(first, "Label_Select"));

    // The locked row is tapped first, while map 0 is still selected, so an unchanged 0 shows that
    // the tap was refused. The second tap then has to move both the saved choice and the visible
    // mark.
    tap(locked->findWidget("Image_bg"));
    EXPECT_EQ(progress().getCurrentSelectSceneID(), 0);
    tap(second->findWidget("Image_bg"));
    EXPECT_EQ(progress().getCurrentSelectSceneID(), 1);
    EXPECT_FALSE(shown(first, "Label_Select"));
    EXPECT_TRUE(shown(second, "Label_Select"));
}

TEST_F(MenuScreens, TheMapRowsPicturesAreDecodedSideBySideNotOneAfterAnotherWhileTheScreenIsMade)
{
    engine::TextureCache& textures = engine::TextureCache::instance();
    // A picture left in the cache by an earlier test would already be decoded and make the check
    // below fail, so the cache is emptied first.
    textures.removeAllTextures();
    progress().getSceneUnlockPro(1).m_nProgress = -1;
    UISelectMap* maps = UISelectMap::create();
    ASSERT_NE(maps, nullptr);
    // Looked at straight after create(), with the screen not yet opened. Running frames in between
    // could let the decoding finish, and the test could no longer tell it from decoding inside
    // create().
    for (const char* picture : {"ui/ui4/choose_map1.png", "ui/ui4/choose_map2.png", "ui/ui4/choose_map11.png",
                                "ui/ui4/littlemap2.png"}) {
        engine::Texture2D* texture = textures.getTextureForKey(picture);
        ASSERT_NE(texture, nullptr) << picture;
        EXPECT_TRUE(texture->isDecoding()) << picture << " was decoded before the screen was made";
    }
}

// -- Settings -------------------------------------------------------------------------------------

TEST_F(MenuScreens, TheMusicSwitchMutesSilentlyAndRestoresWithATap)
{
    // The slider works as a two-position switch: 80 stands for on and 20 for off, whatever the
    // volume itself is. changeMusicVolume() flips between volume 0 and 1 and keeps the slider, the
    // label and the record's flag in step.
    UISetting* settings = UISetting::create();
    ASSERT_NE(settings, nullptr);
    openLayer(settings);
    auto* slider = widgetIn<engine::ui::Slider>(settings, "Slider_Music");
    EXPECT_FLOAT_EQ(slider->getPercent(), 80.0f);

    settings->changeMusicVolume();
    EXPECT_FLOAT_EQ(sounds().getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(slider->getPercent(), 20.0f);
    EXPECT_FALSE(progress().getIsPlayMusic());
    EXPECT_TRUE(widgetIn(settings, "Label_MusicClose")->isVisible());

    settings->changeMusicVolume();
    EXPECT_FLOAT_EQ(sounds().getMusicVolume(), 1.0f);
    EXPECT_TRUE(progress().getIsPlayMusic());

    // Sets the volume past the screen, then lets upMusicVolume() derive the flag from it. On
    // therefore needs a volume above 0.5.
    sounds().setMusicVolume(0.5f);
    settings->upMusicVolume();
    EXPECT_FALSE(progress().getIsPlayMusic()) << "exactly 0.5 counts as off";
}

TEST_F(MenuScreens, TheCarouselRelabelsAtOnceAndLeavingAppliesTheLanguage)
{
    // The language is chosen before create(), so the carousel opens at index 0, the first entry,
    // where there is nothing to go back to and Button_Before is hidden.
    progress().setSelectLanagerName("en");
    UISetting* settings = UISetting::create();
    openLayer(settings);
    const std::string englishTitle = widgetIn<Text>(settings, "Label_Title")->getText();
    EXPECT_EQ(settings->getCarouselIndex(), 0);
    EXPECT_FALSE(widgetIn(settings, "Button_Before")->isVisible());

    // One step reaches "scn", the last entry, so Button_Next disappears. The title and the record
    // change with the tap itself, before setLanague() is called.
    tap(widgetIn(settings, "Button_Next"));
    EXPECT_EQ(progress().getSelectLanagerName(), "scn");
    EXPECT_NE(widgetIn<Text>(settings, "Label_Title")->getText(), englishTitle);
    EXPECT_FALSE(widgetIn(settings, "Button_Next")->isVisible());

    // This is the step done on leaving the screen. After it the shared language texts are the
    // Chinese ones.
    settings->setLanague();
    auto& language = ruvo::Singleton<GameData>::getIntance()->getLanguageJson();
    EXPECT_NE(language.get("claim", "").asString(), "Claim") << "the Chinese texts are loaded";
}

TEST_F(MenuScreens, BackAtTheOpeningLanguageReloadsNothing)
{
    progress().setSelectLanagerName("en");
    UISetting* settings = UISetting::create();
    openLayer(settings);
    tap(widgetIn(settings, "Button_Next"));
    tap(widgetIn(settings, "Button_Before"));
    // A reload would replace this entry with the shipped text, so finding "marker" afterwards
    // proves that setLanague() left the texts alone. It is planted after both taps, so that only
    // the call below is under test.
    ruvo::Singleton<GameData>::getIntance()->getLanguageJson()["claim"] = "marker";
    settings->setLanague();
    EXPECT_EQ(ruvo::Singleton<GameData>::getIntance()->getLanguageJson()["claim"].asString(), "marker");
}

// -- Daily gifts ----------------------------------------------------------------------------------

TEST(DailyGiftRules, BaseRewardsAndAmounts)
{
    // The base reward rises with the argument and stops at a ceiling: 480 and 100000 both give
    // 12664000.
    EXPECT_EQ(UIDailyGifts::baseRewardFor(1), 1000);
    EXPECT_EQ(UIDailyGifts::baseRewardFor(47), 3000);
    EXPECT_EQ(UIDailyGifts::baseRewardFor(480), 12664000);
    EXPECT_EQ(UIDailyGifts::baseRewardFor(100000), 12664000);
    // Index 0 pays the base itself, index 2 one and a half times it (4500) and index 3 twice it
    // (6000). Index 7 lies past the seven gifts and yields 0.
    const std::int64_t amounts[] = {3000, 100, 4500, 6000, 150, 200, 250, 0};
    for (int item = 0; item < 8; ++item) {
        EXPECT_EQ(UIDailyGifts::amountOf(item, 3000), amounts[item]) << item;
    }
}

// The year is fixed, so two dates made here differ by month and day alone.
ruvo::MyTime dayOf(int month, int day)
{
    ruvo::MyTime time;
    time.m_nYear = 2026;
    time.m_nMonth = month;
    time.m_nDay = day;
    return time;
}

TEST_F(MenuScreens, DayOneIsClaimedOnceForItsCoinsAndSaved)
{
    UIDailyGifts* gifts = UIDailyGifts::create();
    ASSERT_NE(gifts, nullptr);
    // The date is injected and initInfo() run again below, because the refresh inside create()
    // used the real clock. Without the second refresh the result would depend on the day the test
    // runs.
    gifts->setScreenTime(dayOf(3, 10));
    openLayer(gifts);
    gifts->initInfo();
    Widget* day1 = rowOf(gifts, "ListView_Content", 0);
    Widget* day2 = rowOf(gifts, "ListView_Content", 1);
    EXPECT_TRUE(gifts->isClaimableToday());
    EXPECT_TRUE(shown(day2, "Image_value")) << "day 2 shows its vehicle";

    const std::int64_t coins = progress().getCurrentCoin();
    auto* claim = day1->findWidgetAs<Button>("Button_Click");
    ASSERT_TRUE(claim->isVisible());
    tap(claim);
    EXPECT_EQ(progress().getCurrentCoin(), coins + 1000);
    EXPECT_EQ(progress().getCurrentDaily(), 1);
    EXPECT_NE(engine::SettingsStore::instance().getStringForKey("userdata", ""), "") << "claiming saves";

    // Taps the same button pointer again. The first tap raised the daily count to 1, and the coins
    // must stay at the balance that tap produced.
    tap(claim);
    EXPECT_EQ(progress().getCurrentCoin(), coins + 1000) << "a second tap takes nothing";
    gifts->initInfo();
    EXPECT_FALSE(gifts->isClaimableToday());
    EXPECT_TRUE(shown(day1, "Image_Iden"));
}

// Covers a streak of three gifts, the last one taken on 10 May, seen from four different days. The
// same day and the following day keep the index at 3, a gap inside the month resets it to 0, and a
// change of month keeps it.
TEST_F(MenuScreens, TheStreakFollowsTheDaysOfOneMonth)
{
    struct Case
    {
        ruvo::MyTime screen;
        int expectedIndex;
        bool claimable;
    };
    const Case cases[] = {
        {dayOf(5, 12), 0, true},  // a day skipped: the cycle starts again
        {dayOf(5, 11), 3, true},  // the next day continues it
        {dayOf(5, 10), 3, false}, // today's gift is taken
        {dayOf(7, 1), 3, true},   // another month keeps it, whatever the gap
    };
    for (const Case& c : cases) {
        // Built first: its own refresh at init looks at today's real date.
        UIDailyGifts* gifts = UIDailyGifts::create();
        // Signs in once before looking at the index, so that at least one sign-in carries the date
        // 10 May even if the previous case left the index at 3. The loop then goes on until the
        // index comes round to 3.
        progress().sginDaily(dayOf(5, 10));
        while (progress().getCurrentDaily() != 3) {
            progress().sginDaily(dayOf(5, 10));
        }
        gifts->setScreenTime(c.screen);
        gifts->initInfo();
        EXPECT_EQ(progress().getCurrentDaily(), c.expectedIndex) << c.screen.m_nMonth << "/" << c.screen.m_nDay;
        EXPECT_EQ(gifts->isClaimableToday(), c.claimable) << c.screen.m_nMonth << "/" << c.screen.m_nDay;
    }
}

// A full week behaves differently from a broken streak: once all seven gifts are taken, any later
// day starts again at 0, a new month included, whereas a count of 3 survives the change of month.
TEST_F(MenuScreens, AFinishedWeekStartsANewOneTheNextDay)
{
    struct Case
    {
        ruvo::MyTime screen;
        bool claimable;
        int expectedIndex;
    };
    const Case cases[] = {
        {dayOf(5, 7), false, 7}, // the seventh gift was taken today
        {dayOf(5, 8), true, 0},  // the next day opens a new week
        {dayOf(5, 20), true, 0}, // so does a later day
        {dayOf(6, 1), true, 0},  // and another month
    };
    for (const Case& c : cases) {
        UIDailyGifts* gifts = UIDailyGifts::create();
        // Starts from zero in each case, so that seven sign-ins on 1 to 7 May end at exactly 7.
        progress().clearCurrenDaily();
        for (int day = 1; day <= 7; ++day) {
            progress().sginDaily(dayOf(5, day));
        }
        gifts->setScreenTime(c.screen);
        gifts->initInfo();
        EXPECT_EQ(gifts->isClaimableToday(), c.claimable) << c.screen.m_nMonth << "/" << c.screen.m_nDay;
        EXPECT_EQ(progress().getCurrentDaily(), c.expectedIndex) << c.screen.m_nMonth << "/" << c.screen.m_nDay;
        if (c.claimable) {
            EXPECT_TRUE(shown(rowOf(gifts, "ListView_Content", 0), "Button_Click")) << "day 1 of the new week";
        }
    }
}

TEST_F(MenuScreens, DayTwoGivesItsVehicleThenDiamondsOnceOwned)
{
    UIDailyGifts* gifts = UIDailyGifts::create();
    // Day one is signed on 1 April, which makes 2 April the second day of the streak and its row
    // the claimable one.
    progress().sginDaily(dayOf(4, 1));
    gifts->setScreenTime(dayOf(4, 2));
    openLayer(gifts);
    gifts->initInfo();
    const std::int64_t diamonds = progress().getCurrentDiamond();
    tap(rowOf(gifts, "ListView_Content", 1)->findWidget("Button_Click"));
    // The fresh record does not own vehicle 1, so the gift is the vehicle itself and the diamonds
    // stay as they were.
    EXPECT_LT(progress().getCarUnlockPro(1).m_nProgress, 0);
    EXPECT_EQ(progress().getCurrentDiamond(), diamonds);
}

// -- Offline reward -------------------------------------------------------------------------------

class OfflineReward : public MenuScreens
{
protected:
    // The counter is registered before any dialog exists, so no refresh can be missed. The plain
    // layer opened last provides the scene that the dialogs are stacked on.
    void SetUp() override
    {
        MenuScreens::SetUp();
        engine::NotificationCenter::instance().addObserver(
            &m_observer, [this](void*) { ++m_refreshes; }, UIOfflineReward::g_sNotificationUpCoinAndDiamondUI);
        openLayer(ruvo::UILayer::create());
    }
    // The callback captures this fixture, while the notification centre lives on. The observer has
    // to be removed here, or a later post would call into a destroyed object.
    void TearDown() override
    {
        engine::NotificationCenter::instance().removeAllObservers(&m_observer);
        MenuScreens::TearDown();
    }
    // Lets 30 frames pass before returning, so that tests do not tap the dialog in the same frame
    // it was added.
    UIOfflineReward* show(int coins)
    {
        UIOfflineReward* dialog = UIOfflineReward::create(coins);
        manager().showDialog(dialog, true, engine::Color4B(0, 0, 0, 200));
        velmora_test::stepFrames(30);
        return dialog;
    }

    // Has no behaviour of its own. Its address is the key under which the callback is added and
    // later removed.
    struct Observer : engine::Ref
    {
    } m_observer;
    int m_refreshes = 0;
};

TEST_F(OfflineReward, EveryWayOutCollectsOnceAndTellsTheMenu)
{
    // Balance and count are read afresh for each button, since the 120 coins from the previous
    // round stay in the record. One refresh and an empty dialog stack show that closing does not
    // collect a second time.
    for (const char* way : {"Button_Continue", "Button_Close"}) {
        const std::int64_t coins = progress().getCurrentCoin();
        const int refreshes = m_refreshes;
        UIOfflineReward* dialog = show(120);
        tap(widgetIn(dialog, way));
        EXPECT_EQ(progress().getCurrentCoin(), coins + 120) << way;
        EXPECT_EQ(m_refreshes, refreshes + 1) << way;
        EXPECT_EQ(manager().getNowScene()->getDialogSize(), 0) << way;
    }
}

TEST_F(OfflineReward, AWatchedVideoCollectsThreeTimesWithoutATap)
{
    const std::int64_t coins = progress().getCurrentCoin();
    UIOfflineReward* dialog = show(50);
    // The notification carries a pointer to an int: -1 for a video that was not watched, 1 for one
    // that was. The first must leave the dialog open.
    int notWatched = -1;
    engine::NotificationCenter::instance().postNotification(ruvo::JniAdAbout::g_sNotificationShowRewardComplete,
                                                            &notWatched);
    EXPECT_EQ(manager().getNowScene()->getDialogSize(), 1);
    int watched = 1;
    engine::NotificationCenter::instance().postNotification(ruvo::JniAdAbout::g_sNotificationShowRewardComplete,
                                                            &watched);
    (void)dialog;
    // Three times 50 is 150. The total also shows that the unwatched result before it paid
    // nothing.
    EXPECT_EQ(progress().getCurrentCoin(), coins + 150);
    EXPECT_EQ(manager().getNowScene()->getDialogSize(), 0);
    // Repeats the result after the dialog has closed. If it were still listening, another 150
    // coins would be added.
    engine::NotificationCenter::instance().postNotification(ruvo::JniAdAbout::g_sNotificationShowRewardComplete,
                                                            &watched);
    EXPECT_EQ(progress().getCurrentCoin(), coins + 150) << "a closed dialog hears no more videos";
}

} // namespace
