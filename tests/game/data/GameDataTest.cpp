/*
 * Loads GameData and checks what comes out of its tables and language files. The tests either read
 * the shipped assets or write small files to a temporary folder and make it the assets root, which
 * has to happen before the load or setLanguage call that reads them. Table tests load a fresh
 * GameData and look at the callbacks, the cells or the console. Language tests call setLanguage on
 * the fixture's object and read the resulting JSON.
 */
#include "game/data/GameData.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempFolder.h"


#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using velmora_test::ScopedAssetsRoot;
using velmora_test::TempFolder;

struct LoadReport {
    std::vector<int> progress;
    std::vector<bool> completions;
};

// Both callbacks write to a local through a reference, so this works only while initWithAsyn calls
// them before it returns, as the tests expect.
LoadReport load(GameData& data)
{
    LoadReport report;
    data.initWithAsyn([&report](bool done) { report.completions.push_back(done); },
        [&report](int percent) { report.progress.push_back(percent); });
    return report;
}

// Fourteen entries for thirteen tables, as the bounce-ball and bonus-ball getters give the same
// one.
std::vector<ruvo::ConfigFile*> everyTable(const GameData& data)
{
    return {data.getFireSpeedConfig(), data.getFirePowerConfig(), data.getCoinConfig(),
        data.getOfflineCoinConfig(), data.getEndlessStageListConfig(), data.getGeneralStageListConfig(),
        data.getBounceBallConfig(), data.getBounsBallsConfig(), data.getBossConfig(),
        data.getBossSkillConfig(), data.getCarInfoConfig(), data.getSceneInfoConfig(),
        data.getLanguageConfig(), data.getEndlessPropConfig()};
}

const std::vector<int> kProgressSteps = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

TEST(GameDataLoad, ReportsEachStepThenCompletesOnce)
{
    GameData data;
    for (ruvo::ConfigFile* table : everyTable(data)) {
        EXPECT_EQ(table, nullptr) << "no table before loading";
    }
    const LoadReport report = load(data);
    EXPECT_EQ(report.progress, kProgressSteps);
    EXPECT_EQ(report.completions, std::vector<bool>{true});
    for (ruvo::ConfigFile* table : everyTable(data)) {
        ASSERT_NE(table, nullptr);
        EXPECT_GT(table->size(), 0);
    }
    EXPECT_EQ(data.getBounceBallConfig(), data.getBounsBallsConfig())
        << "one file serves as the bounce-ball and the bonus-ball table";
}

TEST(GameDataLoad, EveryTableMissingStillCompletesWithEmptyTables)
{
    TempFolder empty;
    ScopedAssetsRoot root(empty.path());
    GameData data;
    const LoadReport report = load(data);
    EXPECT_EQ(report.progress, kProgressSteps);
    EXPECT_EQ(report.completions, std::vector<bool>{true});
    for (ruvo::ConfigFile* table : everyTable(data)) {
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->size(), 0);
        // The odd default shows that the caller's own fallback comes back; a plain 0 could not be
        // told from a stored zero.
        EXPECT_EQ(table->getInt(1, "coins", -65534), -65534);
    }
}

TEST(GameDataLoad, WalkingATableMeetsRowKeysInTextOrder)
{
    TempFolder assets;
    std::string props = "id,Prop_ID,independent_PR1\n";
    // Twelve rows, because text order and number order part only from 10 on: "10" sorts before
    // "2".
    for (int key = 1; key <= 12; ++key) {
        props += std::to_string(key) + "," + std::to_string(key) + ",0.1\n";
    }
    assets.write("Text/EndlessProp.txt", props);
    ScopedAssetsRoot root(assets.path());
    GameData data;
    load(data);
    std::vector<std::string> keys;
    for (const auto& entry : data.getEndlessPropConfig()->getAllTables()) {
        keys.push_back(entry.first);
    }
    const std::vector<std::string> expected = {"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"};
    EXPECT_EQ(keys, expected);
}

TEST(GameDataLoad, TheShippedTablesHoldOnlyNumbersTheGameCanUse)
{
    velmora_test::ConsoleCapture console;
    GameData data;
    load(data);
    // A replaced cell is logged with the words "read as", so a line holding them means that a
    // shipped cell had to be replaced.
    for (const std::string& line : console.lines()) {
        EXPECT_EQ(line.find("read as"), std::string::npos) << line;
    }
}

TEST(GameDataLoad, ACellTheGameCannotUseIsLoggedAndReplacedByASafeValue)
{
    // A fire speed of 2,000,000,000 made the bullet builder loop that many times and run out of
    // memory; "99999999999" had no defined value through atoi.
    TempFolder assets;
    // Row 0 is far above the speed limit of 1000 and row 1 too long for an int; row 2 holds text
    // that is not a plain whole number, and the empty price in row 3 stays empty.
    assets.write("Text/FireSpeed.txt", "level,firespeed,coins\n0,2000000000,12\n1,99999999999,-5\n2,3x,1e3\n3,7,\n");
    // 1e39 is past the largest float and 2147483647 is the largest int; both come out as 10000,
    // while nan becomes 0.
    assets.write("Text/StageList.txt", "id,type,parm1,parm2,degree,hardrate,stage_id\n1,1,6,1e39,2147483647,nan,1\n");
    ScopedAssetsRoot root(assets.path());
    velmora_test::ConsoleCapture console;
    GameData data;
    load(data);
    struct Cell {
        ruvo::ConfigFile* table;
        int row;
        const char* column;
        const char* read;
    };
    const Cell cells[] = {
        {data.getFireSpeedConfig(), 0, "firespeed", "1000"},
        {data.getFireSpeedConfig(), 0, "coins", "12"},
        {data.getFireSpeedConfig(), 1, "firespeed", "1000"},
        {data.getFireSpeedConfig(), 1, "coins", "0"},
        {data.getFireSpeedConfig(), 2, "firespeed", "0"},
        {data.getFireSpeedConfig(), 2, "coins", "0"},
        {data.getFireSpeedConfig(), 3, "firespeed", "7"},
        {data.getFireSpeedConfig(), 3, "coins", ""},
        {data.getGeneralStageListConfig(), 1, "parm2", "10000"},
        {data.getGeneralStageListConfig(), 1, "degree", "10000"},
        {data.getGeneralStageListConfig(), 1, "hardrate", "0"},
    };
    // Cells are compared as text, which shows what the load left in the table before a getter
    // turns it into a number.
    for (const Cell& cell : cells) {
        EXPECT_EQ(cell.table->getString(cell.row, cell.column, "missing"), cell.read) << cell.row << " " << cell.column;
    }
    EXPECT_TRUE(console.contains(
        "Text/FireSpeed.txt row 0 column firespeed: \"2000000000\" is outside what the game can use; read as 1000"));
    EXPECT_TRUE(console.contains("Text/FireSpeed.txt row 2 column firespeed: \"3x\" is not a number; read as 0"));
}

class GameDataLanguage : public ::testing::Test {
protected:
    std::string text(const char* key) { return m_data.getLanguageJson()[key].asString(); }

    TempFolder m_assets;
    GameData m_data;
};

TEST_F(GameDataLanguage, KeepsTheCurrentTextsWhenAFileIsMissingOrNotAnObject)
{
    EXPECT_TRUE(m_data.getLanguageJson().isNull());
    // Read before the root moves, so this is the shipped English file, whose texts the failed
    // loads must leave in place.
    m_data.setLanguage("Text/lan/en.txt");
    EXPECT_EQ(text("claim"), "Claim");

    ScopedAssetsRoot root(m_assets.path());
    // One path of each kind: none.txt is never written, list.txt is valid JSON but an array, and
    // torn.txt breaks off inside a string.
    m_assets.write("Text/lan/list.txt", "[\"claim\"]");
    m_assets.write("Text/lan/torn.txt", "{\"claim\": \"Cl");
    for (const char* path : {"Text/lan/none.txt", "Text/lan/list.txt", "Text/lan/torn.txt"}) {
        m_data.setLanguage(path);
        EXPECT_EQ(text("claim"), "Claim") << path;
    }
}

TEST_F(GameDataLanguage, DropsNonTextsAndCountedTextsWithoutTheirOneNumber)
{
    ScopedAssetsRoot root(m_assets.path());
    // day and levelComplete must hold exactly one %d: the first has %s, the second two numbers.
    // claim and score are not strings.
    m_assets.write("Text/lan/odd.txt",
        "// a comment is allowed\n"
        "{\"day\": \"Day %s\", \"levelComplete\": \"Stage %d of %d\", \"endlessOpen\": \"From %d\",\n"
        " \"claim\": {\"nested\": 1}, \"score\": 7, \"gameOver\": \"100% over\", \"levelUp\": \"100%% up\",\n"
        " \"coins\": \"Coins +10%\", \"leve\\u0000lComplete\": [1]}");
    m_data.setLanguage("Text/lan/odd.txt");
    const Json::Value& texts = m_data.getLanguageJson();
    for (const char* dropped : {"day", "levelComplete", "claim", "score"}) {
        EXPECT_FALSE(texts.isMember(dropped)) << dropped;
    }
    EXPECT_EQ(text("endlessOpen"), "From %d");
    // No caller formats these: they are shown as written.
    EXPECT_EQ(text("gameOver"), "100% over");
    EXPECT_EQ(text("levelUp"), "100%% up");
    EXPECT_EQ(text("coins"), "Coins +10%");
    // Nine keys go in and five are dropped: the four above and the one with the NUL byte.
    EXPECT_EQ(texts.size(), 4u) << "a key holding a NUL byte is dropped like any other";
}

} // namespace
