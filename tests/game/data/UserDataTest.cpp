#include "game/data/UserData.h"

#include "engine/host/AssetFiles.h"
#include "engine/host/SettingsStore.h"
#include "game/data/JsonText.h"
#include "tests/game/data/ShippedData.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// The save text of a record without its login stamp, which is the time of writing.
Json::Value savedFields(UserData& user)
{
    // Parsed JSON is compared rather than text, so a failed comparison is about members. The stamp
    // has to go because two records written at different moments would otherwise differ.
    Json::Value fields;
    EXPECT_TRUE(JsonText::parse(user.toJsonString(), fields));
    fields.removeMember("m_cLastLoginTime");
    return fields;
}

class SavedProgress : public ::testing::Test {
protected:
    void SetUp() override
    {
        velmora_test::shippedGameData();
        // The store is one instance shared by the tests, so a record saved by an earlier test
        // would otherwise be read here.
        engine::SettingsStore::instance().setStringForKey("userdata", "");
        // The first callback reads the language when it is called, so a test may change
        // m_systemLanguage after SetUp and before the read.
        UserData::setEnvironment({[this] { return m_systemLanguage; }, [this] { ++m_musicMuted; },
            [this] { ++m_soundMuted; }});
    }
    // The callbacks capture this fixture and would dangle once it is destroyed.
    void TearDown() override { UserData::setEnvironment({}); }

    std::string m_systemLanguage = "en_US";
    int m_musicMuted = 0;
    int m_soundMuted = 0;
};

TEST_F(SavedProgress, AFirstStartHasTheDefaults)
{
    UserData user;
    user.readSave();
    EXPECT_EQ(user.getCurrentCoin(), 100);
    EXPECT_EQ(user.getCurrentDiamond(), 100);
    EXPECT_EQ(user.getCurrentGeneralStage(), 1);
    EXPECT_EQ(user.getCurrentEndlessStage(), 1);
    EXPECT_EQ(user.getHaveCars(), std::vector<int>{0});
    // A negative progress marks a map or vehicle as unlocked; zero or more is progress still being
    // counted.
    EXPECT_LT(user.getSceneUnlockPro(0).m_nProgress, 0);
    EXPECT_TRUE(user.getIsPlayMusic());
    EXPECT_TRUE(user.getIsPlaySound());
    EXPECT_TRUE(user.getIsFirstGotoGame());
    EXPECT_EQ(user.getSelectLanagerName(), "en");
}

TEST_F(SavedProgress, TheLanguageFollowsTheSystemLanguageOnlyWhenNoneIsChosen)
{
    struct Case {
        const char* system;
        const char* chosen;
    };
    // Letter case is ignored, but the bare "Zh" without a region or script part gives "en".
    for (const Case& c : {Case{"zh_CN", "scn"}, Case{"ZH-hans", "scn"}, Case{"en-GB", "en"}, Case{"", "en"},
             Case{"Zh", "en"}}) {
        EXPECT_EQ(UserData::chooseLanguage(c.system), c.chosen) << c.system;
    }
    m_systemLanguage = "zh_TW";
    UserData fresh;
    fresh.readSave();
    EXPECT_EQ(fresh.getSelectLanagerName(), "scn");

    UserData chosen;
    // The system still reports zh_TW here, so following it would give "scn".
    chosen.toDataByJsonString("{\"m_sSelectLanagerName\": \"en\"}");
    EXPECT_EQ(chosen.getSelectLanagerName(), "en") << "a saved choice wins over the system";
}

TEST_F(SavedProgress, ARoundTripKeepsEveryField)
{
    UserData before;
    // The four levels get different values so that two members swapped in writing or reading would
    // show.
    before.setFireSpeedLevel(7);
    before.setFirePowerLevel(8);
    before.setCoinLevel(9);
    before.setOfflineCoinLevel(10);
    before.setCurrentGeneralStage(123);
    before.setCurrentEndlessStage(45);
    for (int i = 0; i < 3; ++i) {
        // Three additions to the starting 100 give 6442451041, which a 32-bit balance could not
        // hold.
        before.addCurrentCoin(INT_MAX); // beyond 32 bits
    }
    before.addCurrentDiamond(-150);
    before.setHeightScore(98765);
    before.setCarUnlockPro(3);
    // The entry is changed through the returned reference. Its progress of 2 is not negative, so
    // vehicle 5 must stay out of getHaveCars() below.
    before.getCarUnlockPro(5) = UnlockPro(2, 7);
    // Has to follow setCurrentGeneralStage(): it carries stage 123 into the map entries, which is
    // why map 6 later reads "123,150,100,150".
    before.upSceneUnLockProgress();
    before.setCurrentSelectSceneID(1);
    before.setCurrentSelectCarID(3);
    before.setSelectLanagerName("scn");
    ruvo::MyTime signIn;
    signIn.m_nMonth = 4;
    signIn.m_nDay = 17;
    before.sginDaily(signIn);
    before.setIsPlayMusic(false);
    before.setIsPlaySound(false);
    before.setIsShowPlaneDay2(false);
    before.setIsShowPlaneDay5(false);
    before.save();

    UserData after;
    after.readSave();
    // savedFields() drops the login stamp, so its hour and minute are compared separately.
    EXPECT_EQ(after.getLastLoginTime().m_nHour, before.getLastLoginTime().m_nHour);
    EXPECT_EQ(after.getLastLoginTime().m_nMinute, before.getLastLoginTime().m_nMinute);
    // Covers the members without an expectation of their own, such as the score and the selected
    // map and vehicle.
    EXPECT_EQ(savedFields(after), savedFields(before));
    EXPECT_EQ(after.getCurrentCoin(), 100 + 3LL * INT_MAX);
    EXPECT_EQ(after.getCurrentDiamond(), -50);
    EXPECT_EQ(after.getHaveCars(), (std::vector<int>{0, 3}));
    EXPECT_EQ(after.getCarUnlockPro(5).toString(), "2,7,0,0");
    EXPECT_EQ(after.getSceneUnlockPro(6).toString(), "123,150,100,150");
    EXPECT_EQ(after.getLastDaily().m_nMonth, 4);
    EXPECT_EQ(after.getLastDaily().m_nDay, 17);
    EXPECT_EQ(after.getCurrentDaily(), 1);
    EXPECT_FALSE(after.getIsFirstGotoGame());
    EXPECT_FALSE(after.getIsPlayMusic());
    // Counted over both records: switching the music off in one and reading it back in the other
    // makes one call in total.
    EXPECT_EQ(m_musicMuted, 1);
    EXPECT_EQ(m_soundMuted, 1);
}

TEST_F(SavedProgress, TheSaveTextIsOneCompactLineOrderedByName)
{
    UserData user;
    const std::string text = user.toJsonString();
    // Without this check an empty text would pass the next one, as npos equals size() - 1 when the
    // size is zero.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_LT(text.find("\"m_bIsFristGoToGame\":false"), text.find("\"m_cLastDaily\""));
    Json::Value parsed;
    ASSERT_TRUE(JsonText::parse(text, parsed));
    // The login stamp is included in this count. A member added to the save has to raise the
    // number.
    EXPECT_EQ(parsed.getMemberNames().size(), 23u);
    EXPECT_EQ(parsed["m_mapCarPro"]["0"].asString(), "-1,100,0,0");
}

TEST_F(SavedProgress, MembersOfTheWrongTypeOrValueKeepTheRest)
{
    UserData user;
    // Mixes bad members with good ones: 42, 4 and false must be taken although their neighbours
    // have a wrong type or lie out of range. A refused member keeps its default, so stage 0
    // becomes 1 and level -3 becomes 0.
    user.toDataByJsonString(R"({
        "m_nCurrentCoin": "500", "m_nCurrentDiamond": 42, "m_nFireSpeedLevel": -3,
        "m_nFirePowerLevel": 4, "m_nCurrentGeneralStage": 0, "m_nCurrentDaily": 9,
        "m_mapCarPro": {"3": "-1,100", "4": 12, "x": "5,5", "-2": "-1,100", "6": "-1,abc"},
        "m_mapScenePro": [1, 2], "m_cLastLoginTime": "3,4", "m_cLastDaily": "5,6",
        "m_bIsPlayMusic": 0, "m_bIsPlaySound": false, "m_sSelectLanagerName": 7
    })");
    EXPECT_EQ(user.getCurrentCoin(), 100) << "a text, even of digits, is no count";
    EXPECT_EQ(user.getCurrentDiamond(), 42);
    EXPECT_EQ(user.getFireSpeedLevel(), 0);
    EXPECT_EQ(user.getFirePowerLevel(), 4);
    EXPECT_EQ(user.getCurrentGeneralStage(), 1);
    EXPECT_EQ(user.getCurrentDaily(), 0);
    // Two numbers are enough for entry "3". The keys "x" and "-2" name no vehicle and add nothing.
    EXPECT_EQ(user.getHaveCars(), (std::vector<int>{0, 3})) << "vehicle 0 stays owned, 3 joins";
    EXPECT_EQ(user.getCarUnlockPro(4).toString(), "0,100,0,0");
    // "-1,abc" is dropped as a whole; taking its first number alone would have handed out vehicle
    // 6.
    EXPECT_EQ(user.getCarUnlockPro(6).toString(), "0,100,0,0");
    EXPECT_EQ(user.getLastLoginTime().m_nMonth, 0) << "two numbers are not a login time";
    // The daily date needs just month and day, so the two numbers that are too few for a login
    // time are enough here.
    EXPECT_EQ(user.getLastDaily().m_nMonth, 5);
    EXPECT_EQ(user.getLastDaily().m_nDay, 6);
    EXPECT_TRUE(user.getIsPlayMusic());
    EXPECT_FALSE(user.getIsPlaySound());
    // The 0 given for the music is not a boolean, so the music stays on and no mute is called.
    EXPECT_EQ(m_musicMuted, 0);
    EXPECT_EQ(m_soundMuted, 1);
    EXPECT_EQ(user.getSelectLanagerName(), "en");
}

TEST_F(SavedProgress, TextsThatAreNoSaveChangeNothing)
{
    UserData fresh;
    const Json::Value defaults = savedFields(fresh);
    // Covers torn JSON as well as valid JSON whose top level is not an object.
    for (const char* text : {"", "{\"m_nCurrentCoin\": 5", "[1, 2, 3]", "17", "\"text\"", "null"}) {
        UserData user;
        user.toDataByJsonString(text);
        EXPECT_EQ(user.getCurrentCoin(), 100) << text;
        EXPECT_EQ(user.getSelectLanagerName(), "en") << text;
        // Reading picks a language even when the text is refused, while `fresh` was not read at
        // all. The name is reset so that the remaining members can be compared.
        user.setSelectLanagerName("");
        EXPECT_EQ(savedFields(user), defaults) << text;
    }
}

/// The path a log line gives after "kept as ", or empty.
std::string keptAs(const velmora_test::ConsoleCapture& console)
{
    // The first matching line wins, and the rest of that line is taken as the path, ready for
    // readFile().
    for (const std::string& line : console.lines()) {
        const std::size_t at = line.find("is kept as ");
        if (at != std::string::npos) {
            return line.substr(at + std::string("is kept as ").size());
        }
    }
    return std::string();
}

TEST_F(SavedProgress, ARecordThatCannotBeReadWholeIsKeptAsideBeforeItIsSavedOver)
{
    // The main menu saves as soon as it opens: a record read as defaults lost the player's coins,
    // stages and vehicles with no copy kept.
    const std::string deep = R"({"m_nCurrentCoin": 90000, "x": )" + std::string(1001, '[') + std::string(1001, ']') + "}";
    struct Case
    {
        const char* what;
        std::string record;
        // The start of the first unread entry. "the record: " stands for a text that failed as a
        // whole; otherwise the entry is a member name, or a path such as "m_mapCarPro/3" for one
        // map entry.
        const char* unread;
    };
    const Case cases[] = {
        {"not an object", R"([{"m_nCurrentCoin": 90000}])", "the record: not a JSON object"},
        {"nested past the reader's limit", deep, "the record: nested deeper than 256 levels"},
        {"torn", R"({"m_nCurrentCoin": 90000, "m_mapCarPro": {"3": "-1,1)", "the record: * Line 1"},
        {"a member of the wrong type", R"({"m_nCurrentCoin": 90000, "m_mapScenePro": [1, 2]})", "m_mapScenePro"},
        {"an unknown member", R"({"m_nCurrentCoin": 90000, "m_nGems": 12})", "m_nGems"},
        {"a vehicle entry that is no entry", R"({"m_mapCarPro": {"3": "owned"}})", "m_mapCarPro/3"},
    };
    for (const Case& c : cases) {
        engine::SettingsStore::instance().setStringForKey("userdata", c.record);
        // Capturing starts before the read, so the log line is found whether reading or saving
        // writes it.
        velmora_test::ConsoleCapture console;
        UserData user;
        user.readSave();
        ASSERT_FALSE(user.getUnreadMembers().empty()) << c.what;
        // rfind() at position 0 is a starts-with test; it leaves the end of the parser's message
        // open.
        EXPECT_EQ(user.getUnreadMembers().front().rfind(c.unread, 0), 0u) << c.what << ": " << user.getUnreadMembers().front();
        user.save();
        const std::string aside = keptAs(console);
        ASSERT_FALSE(aside.empty()) << c.what;
        std::string kept;
        std::string reason;
        ASSERT_TRUE(engine::AssetFiles::readFile(aside, kept, reason)) << c.what << ": " << reason;
        // The copy must be the stored text itself, not a record written out again from what was
        // understood.
        EXPECT_EQ(kept, c.record) << c.what;
        std::remove(aside.c_str());
    }
}

TEST_F(SavedProgress, ARecordReadWholeIsNotCopied)
{
    UserData first;
    first.addCurrentCoin(5000);
    first.setCurrentGeneralStage(7);
    first.save();
    // Starts after the first save, so just the second record's messages are searched.
    velmora_test::ConsoleCapture console;
    UserData second;
    second.readSave();
    EXPECT_TRUE(second.getUnreadMembers().empty());
    EXPECT_EQ(second.getCurrentCoin(), 5100);
    EXPECT_EQ(keptAs(console), "");
}

TEST_F(SavedProgress, BalancesAndStagesStopAtTheirCaps)
{
    // A large balance plus an offline reward wrapped to a huge negative number, saved and shown.
    UserData user;
    // The score is the largest unsigned 64-bit number, which no signed 64-bit integer can hold; it
    // must end at the cap rather than turn negative.
    user.toDataByJsonString(R"({"m_nCurrentCoin": 9223372036854775000, "m_nCurrentDiamond": -9223372036854775807,
        "m_nCurrentHeightScore": 18446744073709551615, "m_nCurrentGeneralStage": 2147483647})");
    EXPECT_EQ(user.getCurrentCoin(), UserData::kMaxBalance);
    EXPECT_EQ(user.getCurrentDiamond(), -UserData::kMaxBalance);
    EXPECT_EQ(user.getHeightScore(), UserData::kMaxBalance);
    EXPECT_EQ(user.getCurrentGeneralStage(), UserData::kMaxStage);
    // A capped value counts as unread, because saving it would lose the original number. The list
    // does not follow the order of the text: the stage comes first here although it is written
    // last.
    EXPECT_EQ(user.getUnreadMembers(), (std::vector<std::string>{"m_nCurrentGeneralStage", "m_nCurrentCoin",
                                            "m_nCurrentDiamond", "m_nCurrentHeightScore"}));

    user.addCurrentCoin(INT_MAX);
    user.addCurrentDiamond(INT_MIN);
    EXPECT_EQ(user.getCurrentCoin(), UserData::kMaxBalance);
    EXPECT_EQ(user.getCurrentDiamond(), -UserData::kMaxBalance);
    // A balance at its cap is not stuck; it moves down by exactly the amount taken.
    user.addCurrentCoin(-1);
    EXPECT_EQ(user.getCurrentCoin(), UserData::kMaxBalance - 1);
    user.setCurrentEndlessStage(INT_MAX);
    EXPECT_EQ(user.getCurrentEndlessStage(), UserData::kMaxStage);
    EXPECT_EQ(savedFields(user)["m_nCurrentCoin"].asInt64(), UserData::kMaxBalance - 1);
    EXPECT_EQ(user.getCurrentCoinStr(), "100000000.0KM");
}

TEST_F(SavedProgress, UpgradesStopAtTheLastRowOfTheirTable)
{
    UserData user;
    user.setFireSpeedLevel(98);
    EXPECT_EQ(user.getNextFireSpeedLevel(), 99);
    // 98 + 5 would be 103. At the last level the next level is the level itself, so a table lookup
    // with it still finds a row.
    user.addFireSpeedLevel(5);
    EXPECT_EQ(user.getFireSpeedLevel(), 100) << "the shipped tables end at level 100";
    EXPECT_EQ(user.getNextFireSpeedLevel(), 100);
    user.addOfflineCoinLevel(INT_MAX);
    EXPECT_EQ(user.getOfflineCoinLevel(), 100);
}

TEST_F(SavedProgress, SigningInEightTimesClosesTheCycle)
{
    UserData user;
    for (int day = 1; day <= 8; ++day) {
        // The same blank date is passed eight times, so the count moves with the calls and not
        // with a change of date.
        user.sginDaily(ruvo::MyTime());
    }
    EXPECT_EQ(user.getCurrentDaily(), 0);
}

TEST_F(SavedProgress, MapsUnlockWithTheGeneralStage)
{
    UserData user;
    user.setCurrentGeneralStage(5);
    user.upSceneUnLockProgress();
    EXPECT_LT(user.getSceneUnlockPro(0).m_nProgress, 0);
    // Reaching the limit of 5 is not enough: map 1 opens when the stage passes it, at 6 below. The
    // third number is the limit of the map before, as in "6,10,5,10" for map 2.
    EXPECT_EQ(user.getSceneUnlockPro(1).toString(), "5,5,0,5");

    user.setCurrentGeneralStage(6);
    user.upSceneUnLockProgress();
    EXPECT_LT(user.getSceneUnlockPro(1).m_nProgress, 0);
    EXPECT_EQ(user.getSceneUnlockPro(2).toString(), "6,10,5,10");
    EXPECT_EQ(user.getSceneUnlockPro(10).toString(), "6,100000,300,100000");

    // Map 10 starts from 300, the limit of map 9, so stage 301 opens map 9 and leaves map 10
    // counting.
    user.setCurrentGeneralStage(301);
    user.upSceneUnLockProgress();
    EXPECT_LT(user.getSceneUnlockPro(9).m_nProgress, 0);
    EXPECT_EQ(user.getSceneUnlockPro(10).m_nProgress, 301);
}

TEST(CountText, ShortensLargeCounts)
{
    struct Case {
        long count;
        const char* text;
    };
    // Below 10000, and for the negative count, the number is shown as it is. The decimal is cut,
    // not rounded: 999999 gives 999.9K. The divisors are 1000 for K, 10000 for M (1234567 gives
    // 123.4M) and 10000000 for KM.
    for (const Case& c : {Case{9999, "9999"}, Case{-123456, "-123456"}, Case{10000, "10.0K"},
             Case{12345, "12.3K"}, Case{999999, "999.9K"}, Case{1000000, "100.0M"},
             Case{1234567, "123.4M"}, Case{1000000000, "100.0KM"}, Case{9000000000000L, "900000.0KM"}}) {
        EXPECT_EQ(UserData::getNumtoValueString(c.count), c.text) << c.count;
    }
}

} // namespace
