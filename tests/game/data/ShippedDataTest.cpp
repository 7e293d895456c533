// Every shipped table and language file holds what the code reads from it.
#include "engine/host/AssetFiles.h"
#include "game/data/JsonText.h"
#include "game/data/LanguageTexts.h"
#include "tests/game/data/ShippedData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using Columns = std::vector<std::string>;

// Agreed with the picture generator: vehicles 0..9, maps 0..10, boss pictures 0..6 (ids 1..7).
constexpr int kVehicles = 10;
// Scene ids run from 0 to 10; the SceneList rows may hold them in any order, which the set in the
// map test allows for.
constexpr int kMaps = 11;
constexpr int kBossKinds = 7;

GameData& data()
{
    return velmora_test::shippedGameData();
}

// strtod stops at the first character it cannot use, so the text is a number only if that is its
// end: "3x" stops at the x. Empty text is refused separately, as strtod stops at its end too.
// Exponents and nan pass.
bool isNumber(const std::string& text)
{
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// Gives 0 for a missing cell or one that is no number, so expectNumericRows should have checked
// the table first.
double number(ruvo::ConfigFile* table, int key, const char* column)
{
    return std::strtod(table->getString(std::to_string(key), column, "").c_str(), nullptr);
}

/// Rows keyed first .. first + count - 1 without gaps, each holding every column as a number.
void expectNumericRows(const char* name, ruvo::ConfigFile* table, int first, const Columns& columns)
{
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(table, nullptr) << name;
    ASSERT_GT(table->size(), 0) << name;
    // The row count sets the range, so a gap also betrays a key outside it: four rows keyed 1, 2,
    // 3 and 5 fail at 4.
    for (int key = first; key < first + table->size(); ++key) {
        ruvo::ConfigTable* row = table->getTable(key);
        ASSERT_NE(row, nullptr) << name << " has no row " << key;
        for (const std::string& column : columns) {
            // The empty default makes a missing column fail like an empty cell.
            EXPECT_TRUE(isNumber(row->getString(column, ""))) << name << " row " << key << " " << column;
        }
    }
}

TEST(ShippedTables, UpgradeCurvesGrowOverAHundredLevels)
{
    struct Upgrade {
        const char* name;
        ruvo::ConfigFile* table;
        const char* effect;
    };
    for (const Upgrade& u : {Upgrade{"FireSpeed", data().getFireSpeedConfig(), "firespeed"},
             Upgrade{"FirePower", data().getFirePowerConfig(), "firepower"},
             Upgrade{"CoinsUpgrade", data().getCoinConfig(), "bonus"},
             Upgrade{"OfflineCoins", data().getOfflineCoinConfig(), "bonus"}}) {
        expectNumericRows(u.name, u.table, 0, {u.effect, "coins"});
        // 101 rows are levels 0 to 100.
        ASSERT_GE(u.table->size(), 101) << u.name;
        // Starts at 1, since each level is compared with the one before.
        for (int level = 1; level < u.table->size(); ++level) {
            EXPECT_GT(number(u.table, level, u.effect), number(u.table, level - 1, u.effect)) << u.name << level;
            // The price of level 0 is not compared: level 1 only has to cost more than 0, and from
            // level 2 on each price must beat the one before.
            EXPECT_GT(number(u.table, level, "coins"), level > 1 ? number(u.table, level - 1, "coins") : 0.0)
                << u.name << " price of level " << level;
        }
    }
    // The tests of the run rules build on these two values: 10 x (2 + 4) x 0.5 gives their damage
    // of 30.
    EXPECT_EQ(data().getFireSpeedConfig()->getInt(0, "firespeed", 0), 2);
    EXPECT_EQ(data().getFirePowerConfig()->getInt(0, "firepower", 0), 10);
}

TEST(ShippedTables, GeneralStagesRotateEveryBossAndRiseInDifficulty)
{
    ruvo::ConfigFile* stages = data().getGeneralStageListConfig();
    expectNumericRows("StageList", stages, 1, {"type", "parm1", "parm2", "degree", "hardrate", "stage_id"});
    ASSERT_GE(stages->size(), 200);
    std::vector<int> bosses;
    bool previousWasBoss = false;
    for (int stage = 1; stage <= stages->size(); ++stage) {
        EXPECT_EQ(stages->getInt(stage, "stage_id", 0), stage);
        // Type 1 is a stage of balls and any other value a boss stage, which also decides the
        // meaning of parm1: the ball total or the boss id.
        const bool boss = stages->getInt(stage, "type", 0) != 1;
        EXPECT_FALSE(boss && previousWasBoss) << "two boss stages in a row at " << stage;
        if (boss) {
            bosses.push_back(stages->getInt(stage, "parm1", 0));
            EXPECT_GT(stages->getFloat(stage, "parm2", 0.0f), 0.0f) << stage;
        } else {
            EXPECT_GT(stages->getInt(stage, "parm1", 0), 0) << stage;
        }
        if (stage > 1) {
            // Each step may stay level but not drop; the two checks after the loop then make sure
            // that the last stage is truly harder than the first.
            EXPECT_GE(stages->getInt(stage, "degree", 0), stages->getInt(stage - 1, "degree", 0)) << stage;
            EXPECT_GE(stages->getFloat(stage, "hardrate", 0), stages->getFloat(stage - 1, "hardrate", 0)) << stage;
        }
        previousWasBoss = boss;
    }
    // Two full rounds, 14 boss stages, so that the loop also sees the order start again.
    ASSERT_GE(bosses.size(), 2u * kBossKinds);
    for (std::size_t i = 0; i < bosses.size(); ++i) {
        // Boss stage 0 has id 1, number 6 has id 7, and number 7 begins again with id 1.
        EXPECT_EQ(bosses[i], static_cast<int>(i % kBossKinds) + 1) << "boss stage " << i;
    }
    const int last = stages->size();
    EXPECT_GT(stages->getInt(last, "degree", 0), stages->getInt(1, "degree", 0));
    EXPECT_GT(stages->getFloat(last, "hardrate", 0), stages->getFloat(1, "hardrate", 0));
}

TEST(ShippedTables, EndlessRowsComeInEqualPairs)
{
    ruvo::ConfigFile* rows = data().getEndlessStageListConfig();
    const Columns played = {"type", "Number", "balls", "DPS", "Interval", "bounce_ball", "Special", "Prop_PR",
        "little_ball", "normal_ball", "big_ball"};
    Columns all = played;
    // Schedule is checked for numbers but kept out of the pair comparison, because it equals the
    // key and so differs within a pair.
    all.push_back("Schedule");
    expectNumericRows("LeveStage", rows, 1, all);
    // An odd count would leave the last row without a partner.
    ASSERT_EQ(rows->size() % 2, 0);
    for (int key = 1; key <= rows->size(); ++key) {
        EXPECT_EQ(rows->getInt(key, "type", 0), 1);
        EXPECT_EQ(rows->getInt(key, "Schedule", 0), key);
        EXPECT_GT(rows->getInt(key, "Number", 0), 0);
        EXPECT_GT(rows->getInt(key, "balls", 0), 0);
        EXPECT_GT(rows->getInt(key, "DPS", 0), 0);
        if (key % 2 == 0) {
            for (const std::string& column : played) {
                // Pairs are 1 and 2, 3 and 4, and so on. The cells are compared as text, so 1 and
                // 1.0 would count as different.
                EXPECT_EQ(rows->getString(std::to_string(key), column, ""),
                    rows->getString(std::to_string(key - 1), column, ""))
                    << "rows " << key - 1 << " and " << key << " differ in " << column;
            }
        }
    }
    // Looked at in row 1 alone, where an endless run starts. In the next check at least one size
    // needs a positive weight, or there would be nothing to draw from.
    EXPECT_GT(rows->getFloat(1, "Interval", 0), 0.0f);
    EXPECT_GT(rows->getInt(1, "little_ball", 0) + rows->getInt(1, "normal_ball", 0) + rows->getInt(1, "big_ball", 0), 0);
}

TEST(ShippedTables, BallBossAndPropRowsSuitTheirReaders)
{
    ruvo::ConfigFile* balls = data().getBounsBallsConfig();
    expectNumericRows("BonusBalls", balls, 1, {"times", "low_rate", "high_rate", "reward", "param1", "time"});
    EXPECT_EQ(balls->size(), 4) << "the special ball ids are 1 to the row count: bomb, ice, mad, score";
    for (int key = 1; key <= 4; ++key) {
        EXPECT_LE(number(balls, key, "low_rate"), number(balls, key, "high_rate"));
        EXPECT_GT(number(balls, key, "low_rate"), 0.0);
    }
    // Starts at row 2: the bomb in row 1 is not held to a positive time.
    for (int key = 2; key <= 4; ++key) {
        EXPECT_GT(number(balls, key, "time"), 0.0) << "buff seconds of row " << key;
    }

    ruvo::ConfigFile* bosses = data().getBossConfig();
    expectNumericRows("BossConfig", bosses, 1, {"cd", "param1", "param2"});
    ASSERT_EQ(bosses->size(), kBossKinds);
    const auto boss = [bosses](int id, const char* column) { return number(bosses, id, column); };
    EXPECT_GT(boss(1, "param1"), 0.0) << "shield seconds";
    EXPECT_GT(boss(2, "param1"), 0.0) << "dash leg seconds";
    EXPECT_GT(boss(4, "param1"), 0.0);
    EXPECT_LT(boss(4, "param1"), 1.0) << "a shrunk picture scale";
    EXPECT_GT(boss(4, "param2"), 0.0);
    EXPECT_GT(boss(5, "param2"), 0.0) << "enlarged seconds";
    EXPECT_GE(boss(6, "param1") + boss(6, "param2"), 9.7) << "the satellites' run lasts 9.7 s";
    EXPECT_GT(boss(7, "param1"), 0.0);
    EXPECT_LT(boss(7, "param1"), 1.0) << "a slowing speed factor";
    EXPECT_GT(boss(7, "param2"), 0.0);
    // Id 3 is left out, so its pause may be 0.
    for (int id : {1, 2, 4, 5, 6, 7}) {
        EXPECT_GT(boss(id, "cd"), 0.0) << "a pause between two uses of skill " << id;
    }

    ruvo::ConfigFile* programs = data().getBossSkillConfig();
    expectNumericRows("BossSkill", programs, 1, {"time", "param1", "param2", "low_rate", "high_rate"});
    for (int key = 1; key <= programs->size(); ++key) {
        EXPECT_GT(number(programs, key, "time"), 0.0);
        EXPECT_GT(number(programs, key, "param1"), 0.0);
        EXPECT_GE(number(programs, key, "param2"), 0.0);
        EXPECT_LE(number(programs, key, "param2"), 100.0);
        EXPECT_LE(number(programs, key, "low_rate"), number(programs, key, "high_rate"));
    }

    ruvo::ConfigFile* props = data().getEndlessPropConfig();
    expectNumericRows("EndlessProp", props, 1, {"Prop_ID", "independent_PR1", "parm1", "parm2"});
    ASSERT_EQ(props->size(), 4) << "ice, bomb, mad, life";
    for (int key = 1; key <= 4; ++key) {
        // A drawn prop is a number from 1 to 4, as the tests of the endless run expect, so id and
        // key must agree.
        EXPECT_EQ(props->getInt(key, "Prop_ID", 0), key);
        EXPECT_GT(props->getFloat(key, "independent_PR1", 0), 0.0f);
    }
    EXPECT_GT(props->getFloat(1, "parm1", 0), 0.0f) << "endless buff seconds";
    EXPECT_GT(props->getFloat(3, "parm2", 0), 1.0f) << "mad damage factor";
    EXPECT_GE(props->getFloat(4, "parm1", 0), 1.0f) << "lives added";
}

TEST(ShippedTables, VehiclesAndMapsMatchTheirPictures)
{
    ruvo::ConfigFile* cars = data().getCarInfoConfig();
    expectNumericRows("CarList", cars, 0, {"car_id", "star_level", "shape_level", "gold_level", "parm1"});
    ASSERT_EQ(cars->size(), kVehicles);
    for (int id = 0; id < kVehicles; ++id) {
        // The default -1 keeps a missing cell from passing for vehicle 0.
        EXPECT_EQ(cars->getInt(id, "car_id", -1), id) << "plane%d.png and bullet%d.png use the key";
        EXPECT_GE(cars->getInt(id, "star_level", -1), 0);
        EXPECT_LE(cars->getInt(id, "star_level", -1), 5);
        EXPECT_GE(cars->getInt(id, "shape_level", -1), 0);
        EXPECT_LE(cars->getInt(id, "shape_level", -1), 10);
        EXPECT_GE(cars->getFloat(id, "gold_level", -1), 0.0f);
        // For vehicles 1 and 3 the same column holds the day of the sign-in gift, checked below;
        // vehicle 0 is not held to a price.
        if (id != 1 && id != 3 && id != 0) {
            EXPECT_GT(cars->getInt(id, "parm1", 0), 0) << "a diamond price";
        }
    }
    EXPECT_EQ(cars->getInt(1, "parm1", 0), 2) << "the sign-in gift of day 2";
    EXPECT_EQ(cars->getInt(3, "parm1", 0), 5) << "the sign-in gift of day 5";

    ruvo::ConfigFile* maps = data().getSceneInfoConfig();
    expectNumericRows("SceneList", maps, 0, {"scene_id"});
    ASSERT_EQ(maps->size(), kMaps);
    std::set<int> pictures;
    for (int key = 0; key < kMaps; ++key) {
        pictures.insert(maps->getInt(key, "scene_id", -1));
    }
    // Eleven different values with smallest 0 and largest 10 can only be 0 to 10 once each, in
    // whatever order the rows list them.
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(kMaps));
    EXPECT_EQ(*pictures.begin(), 0);
    EXPECT_EQ(*pictures.rbegin(), kMaps - 1);
}

// The pictures are drawn by the build; every id a table row hands to a picture name must have one.
TEST(ShippedTables, EveryPictureARowNamesIsBuilt)
{
    const engine::AssetFiles& files = engine::AssetFiles::instance();
    const auto expectBuilt = [&files](const std::string& path, const std::string& row) {
        EXPECT_TRUE(files.isFileExist(path)) << row << " needs " << path;
    };
    ruvo::ConfigFile* cars = data().getCarInfoConfig();
    for (const auto& [key, unused] : cars->getAllTables()) {
        // The picture goes by car_id, not by the row's key. stoi throws on a key that does not
        // start with a number.
        const std::string id = std::to_string(cars->getInt(std::stoi(key), "car_id", -1));
        expectBuilt("ui/ball/plane" + id + ".png", "CarList " + key);
        expectBuilt("ui/ball/bullet" + id + ".png", "CarList " + key);
    }
    ruvo::ConfigFile* stages = data().getGeneralStageListConfig();
    for (int stage = 1; stage <= stages->size(); ++stage) {
        // Stages of balls name no boss picture.
        if (stages->getInt(stage, "type", 0) == 1) {
            continue;
        }
        // Boss ids count from 1 and pictures from 0: id 1 needs boss0 and id 7 needs boss6, and
        // the remainder would take an id 8 back to boss0.
        const std::string picture = std::to_string((stages->getInt(stage, "parm1", 0) - 1) % kBossKinds);
        expectBuilt("ui/ball/boss" + picture + ".png", "StageList " + std::to_string(stage));
        expectBuilt("ui/ball/boss" + picture + "_bg.png", "StageList " + std::to_string(stage));
    }
    ruvo::ConfigFile* maps = data().getSceneInfoConfig();
    for (const auto& [key, unused] : maps->getAllTables()) {
        const int scene = maps->getInt(std::stoi(key), "scene_id", -1);
        const std::string id = std::to_string(scene);
        // The pictures under ui/ui4 count from 1 and the others from 0, so scene 0 needs bg0.jpg
        // but choose_map1.png.
        const std::string shown = std::to_string(scene + 1);
        for (const std::string& path : {"ui/map/bg" + id + ".jpg", "ui/map/bg" + id + "_1.png",
                 "ui/ball/ball" + id + ".plist", "ui/ui4/choose_map" + shown + ".png",
                 "ui/ui4/littlemap" + shown + ".png"}) {
            expectBuilt(path, "SceneList " + key);
        }
    }
}

// [SECTION] Languages

/// Every key the screens read, and the conversions their callers format it with.
const std::vector<std::pair<std::string, std::string>> kGameTexts = {
    {"buff_ice", ""}, {"buff_mad", ""}, {"buff_double", ""}, {"buff_protect", ""}, {"buff_move", ""},
    {"buff_small", ""}, {"buff_satellite", ""}, {"buff_big", ""}, {"buff_slow", ""}, {"levelUp", ""},
    {"highestScore", ""}, {"ui_car_title", ""}, {"buy_plane_des", "d"}, {"diamond_inadequate", ""},
    {"survivability", ""}, {"coinsability", ""}, {"coin_inadequate", ""}, {"endlessOpen", "d"},
    {"modeLevel", ""}, {"modeEndless", ""}, {"speed", ""}, {"power", ""}, {"coins", ""}, {"offline", ""},
    {"daily_title", ""}, {"day", "d"}, {"claim", ""}, {"gameOver", ""}, {"gamePause", ""},
    {"gameContinue", ""}, {"score", ""}, {"levelComplete", "d"}, {"game_over_get", ""},
    {"unlockNewScene", ""}, {"collect", ""}, {"offlineReward", ""}, {"youGet", ""}, {"revive", ""},
    {"revive_price_name", ""}, {"reviee_no_thanks", ""}, {"scene_title", ""}, {"now_select", ""},
    {"unlockScene", ""}};

// These come from each language's set_text file, apart from the game texts, and none may hold a
// conversion.
const std::vector<std::string> kSettingTexts = {
    "Setting", "Music", "Open", "Close", "Second", "Lanague", "Message", "Privacy", "privacy_name"};

Json::Value languageFile(const std::string& code)
{
    Json::Value texts;
    const std::string text = engine::AssetFiles::instance().getStringFromFile("Text/lan/" + code + ".txt");
    // Only EXPECT is possible in a function that returns a value. After a failed parse the caller
    // still gets a value, and its own checks run on that.
    EXPECT_TRUE(JsonText::parse(text, texts)) << code;
    EXPECT_TRUE(texts.isObject()) << code;
    return texts;
}

TEST(ShippedLanguages, ListEnglishAndSimplifiedChinese)
{
    ruvo::ConfigFile* list = data().getLanguageConfig();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 2);
    for (const char* id : {"en", "scn"}) {
        // The rows are keyed by language code, not by number.
        ruvo::ConfigTable* row = list->getTable(std::string(id));
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->getString("id", ""), id);
        EXPECT_FALSE(row->getString("name", "").empty());
        EXPECT_TRUE(languageFile(row->getString("text", "")).isMember("claim")) << id;
        EXPECT_TRUE(languageFile(row->getString("set_text", "")).isMember("Setting")) << id;
    }
}

TEST(ShippedLanguages, HoldEveryTextWithTheCallersPlaceholders)
{
    ruvo::ConfigFile* list = data().getLanguageConfig();
    for (const auto& [id, row] : list->getAllTables()) {
        const Json::Value game = languageFile(row->getString("text", ""));
        // With every listed key required below, equal counts leave no room for an extra text.
        EXPECT_EQ(game.size(), kGameTexts.size()) << id << " holds texts no screen reads";
        for (const auto& [key, conversions] : kGameTexts) {
            // Fatal, because the next line needs a string. game is const, so asking for an absent
            // key gives null and adds nothing.
            ASSERT_TRUE(game[key].isString()) << id << " lacks " << key;
            const std::string text = game[key].asString();
            EXPECT_FALSE(text.empty()) << id << " " << key;
            EXPECT_EQ(LanguageTexts::conversionsOf(text), conversions) << id << " " << key << ": " << text;
            // Keeps this list in step with the one LanguageTexts goes by, so a changed placeholder
            // has to be changed in both.
            EXPECT_EQ(LanguageTexts::expectedConversions(key), conversions) << key;
        }
        EXPECT_NE(game["unlockScene"].asString().find('@'), std::string::npos) << id;

        const Json::Value settings = languageFile(row->getString("set_text", ""));
        for (const std::string& key : kSettingTexts) {
            ASSERT_TRUE(settings[key].isString()) << id << " lacks " << key;
            EXPECT_FALSE(settings[key].asString().empty());
            EXPECT_EQ(LanguageTexts::conversionsOf(settings[key].asString()), "");
        }
    }
}

} // namespace
