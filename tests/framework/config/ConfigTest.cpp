/*
 * Checks how ruvo::Config turns table files into ConfigFile and ConfigTable objects, and how those
 * two behave when filled by hand. The fixture tests write a file into a temporary assets root, let
 * m_config load it, and query the result by table key and field name. A loaded file is cached
 * under its path, so its content has to be on disk before the path is first asked for. The
 * remaining tests touch no files and go through the setters, whose values are kept as text and
 * converted again on reading.
 */
#include "framework/config/Config.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class ConfigTest : public ::testing::Test
{
protected:
    // Writes first and loads second, because a path that was asked for before is answered from the
    // cache. Use a fresh name for each content within one test. The tests do not delete the
    // returned pointer.
    ruvo::ConfigFile* open(const std::string& name, const std::string& content)
    {
        m_assets.write(name, content);
        return m_config.getConfigFile(name, ruvo::Config::CONFIG_TYPE_OTHER, ",");
    }

    // Keeps the order in which getAllTables walks, so a comparison checks the order of the keys as
    // well as their presence.
    static std::vector<std::string> keysOf(const ruvo::ConfigFile& file)
    {
        std::vector<std::string> keys;
        for (const auto& entry : file.getAllTables()) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    // Must stay ahead of m_root, which is built from its path. Destruction runs the other way
    // round, so the root is released before the folder.
    velmora_test::TempFolder m_assets;
    velmora_test::ScopedAssetsRoot m_root{m_assets.path()};
    ruvo::Config m_config;
};

} // namespace

TEST_F(ConfigTest, RowsBecomeTablesKeyedByTheirFirstCell)
{
    // A carriage return left on the line would make the last field "speed\r", and the lookups of
    // "speed" below would fail.
    ruvo::ConfigFile* file = open("Text/Balls.txt", "id,life,speed\r\n1,10,2.5\r\n2,20,3\r\n");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(keysOf(*file), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(file->getInt(1, "life", -1), 10);
    EXPECT_FLOAT_EQ(file->getFloat(1, "speed", -1.0f), 2.5f);
    // The key cell is also stored as an ordinary field, and the number 1 and the text "1" reach
    // the same table.
    EXPECT_EQ(file->getString("1", "id", ""), "1");
    EXPECT_EQ(file->getInt(2, "life", -1), 20);
    ASSERT_NE(file->getTable(2), nullptr);
    EXPECT_TRUE(file->getTable("2")->isHaveField("speed"));
}

TEST_F(ConfigTest, MissingTablesAndFieldsGiveTheDefaultButTextsWithoutNumbersGiveZero)
{
    ruvo::ConfigFile* file = open("Text/Balls.txt", "id,life,name\n1,10,abc\n");
    EXPECT_EQ(file->getInt(3, "life", 77), 77);
    EXPECT_EQ(file->getInt(1, "mass", 77), 77);
    // The field exists, so the default 77 is not used: "abc" holds no number and converts to 0.
    EXPECT_EQ(file->getInt(1, "name", 77), 0);
    EXPECT_FLOAT_EQ(file->getFloat(1, "name", 7.5f), 0.0f);
    EXPECT_EQ(file->getString(1, "mass", "none"), "none");
    EXPECT_EQ(file->getTable(3), nullptr);
    EXPECT_FALSE(file->isHaveTable("3"));
}

TEST_F(ConfigTest, KeysWalkInTextOrderAndLaterRowsWinForARepeatedKey)
{
    // Rows are written from 12 down to 1, so the expected order cannot come from the file. Keys
    // compare as text, which puts "10" before "2".
    std::string content = "id,value\n";
    for (int key = 12; key >= 1; --key) {
        content += std::to_string(key) + "," + std::to_string(key * 10) + "\n";
    }
    // Key 5 now has three rows, "50", "first" and "second". They share one table and the last
    // value stays.
    content += "5,first\n5,second\n";
    ruvo::ConfigFile* file = open("Text/Order.txt", content);
    EXPECT_EQ(keysOf(*file),
              (std::vector<std::string>{"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(file->getString(5, "value", ""), "second");
}

TEST_F(ConfigTest, ShortRowsExtraColumnsAndRepeatedFieldNames)
{
    // The widest row has four cells, so the header gains a fourth, empty field name, and "r" is
    // stored under it. Both columns named "a" write the same field, the right one last: row 1
    // gives "y". Row 2 is filled with empty cells, so its "a" exists and is empty instead of
    // giving the default.
    ruvo::ConfigFile* file = open("Text/Odd.txt", "id,a,a\n1,x,y\n2\n,empty key\n3,p,q,r\n");
    EXPECT_EQ(file->getString(1, "a", ""), "y");
    EXPECT_EQ(file->getString(2, "a", "default"), "");
    EXPECT_TRUE(file->isHaveTable(""));
    // "empty key" lands in the first "a" column, then the filler cell of the second one replaces
    // it.
    EXPECT_EQ(file->getString("", "a", "none"), "");
    EXPECT_EQ(file->getString(3, "", "none"), "r");
}

TEST_F(ConfigTest, FilesAreCachedByPathWhateverKindIsAskedLater)
{
    // A file that cannot be found still yields an empty ConfigFile, which is cached and counted
    // like a loaded one.
    ruvo::ConfigFile* missing = m_config.getConfigFile("Text/None.txt", ruvo::Config::CONFIG_TYPE_OTHER, ",");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->size(), 0);
    EXPECT_EQ(m_config.getConfigFile("Text/None.txt", ruvo::Config::CONFIG_TYPE_OTHER, ","), missing);

    ruvo::ConfigFile* bonus = open("Text/BonusBalls.txt", "id,n\n1,2\n");
    // The path alone decides: the other kind and separator are ignored and the same object comes
    // back.
    EXPECT_EQ(m_config.getConfigFile("Text/BonusBalls.txt", ruvo::Config::CONFIG_TYPE_CSV, ";"), bonus);
    EXPECT_EQ(m_config.size(), 2);

    // This path is not cached in this test, so the unknown kind 5 is really looked at. It gives
    // null and leaves no entry behind.
    EXPECT_EQ(m_config.getConfigFile("Text/Balls.txt", static_cast<ruvo::Config::CONFIG_TYPE>(5), ","), nullptr);
    EXPECT_EQ(m_config.size(), 2);
}

TEST_F(ConfigTest, OnlyHeaderOrEmptyFilesHaveNoTables)
{
    EXPECT_EQ(open("Text/Header.txt", "id,life\n")->size(), 0);
    EXPECT_EQ(open("Text/Empty.txt", "")->size(), 0);
}

TEST_F(ConfigTest, TabAndCsvKindsReadTheirOwnFormatsAndLogEveryCell)
{
    m_assets.write("Text/Tabs.dat", "id\tres\n1\ta b.mp3\n");
    m_assets.write("Text/Quoted.csv", "id,text\n1,\"x, y\"\n");
    // Capturing has to start before the two loads, since the cells are logged while the files are
    // read.
    velmora_test::ConsoleCapture console;
    ruvo::ConfigFile* tabs = m_config.getConfigFile("Text/Tabs.dat", ruvo::Config::CONFIG_TYPE_EXCEL, "");
    ruvo::ConfigFile* csv = m_config.getConfigFile("Text/Quoted.csv", ruvo::Config::CONFIG_TYPE_CSV, "");
    EXPECT_EQ(tabs->getString(1, "res", ""), "a b.mp3");
    EXPECT_EQ(csv->getString(1, "text", ""), "x, y");
    EXPECT_TRUE(console.contains("[openConfigFileWithExcel]row ====1,cow ===2"));
    EXPECT_TRUE(console.contains("[openConfigFileWithCSV]strValue====x, y"));

    // These calls name the file by path and work on the copy already in memory, so the value set
    // next can be read back without any file being written by the test.
    EXPECT_EQ(m_config.getString("Text/Tabs.dat", "1", "res", ""), "a b.mp3");
    m_config.setInt("Text/Tabs.dat", "1", "volume", 5);
    EXPECT_EQ(m_config.getInt("Text/Tabs.dat", "1", "volume", 0), 5);
    m_config.deleteField("Text/Tabs.dat", "1", "volume");
    EXPECT_EQ(m_config.getInt("Text/Tabs.dat", "1", "volume", -1), -1);
}

TEST(ConfigTable, SettersStoreTextsAndCopiesAreIndependent)
{
    // Values are held as text: 2.5f becomes "2.500000", with six decimals. Setting "name" twice
    // replaces it, which leaves three fields.
    ruvo::ConfigTable table;
    table.setFloat("speed", 2.5f);
    table.setInt("life", -3);
    table.setString("name", "ball");
    table.setString("name", "boss");
    EXPECT_EQ(table.getString("speed", ""), "2.500000");
    EXPECT_EQ(table.getInt("life", 0), -3);
    EXPECT_EQ(table.getString("name", ""), "boss");
    EXPECT_EQ(table.size(), 3);

    // The caller owns what copy() returns, hence the unique_ptr.
    std::unique_ptr<ruvo::ConfigTable> copy(table.copy());
    table.deleteField("name");
    EXPECT_FALSE(table.isHaveField("name"));
    EXPECT_EQ(copy->getString("name", ""), "boss");
    table.setInt("7", 70);
    EXPECT_EQ(table.getInt(7, 0), 70);
}

TEST(ConfigFile, TablesCanBeReplacedDeletedAndCopied)
{
    ruvo::ConfigFile file;
    file.setInt(1, "life", 10);
    file.setFloat(1, 2, 0.5f);
    file.setString("boss", "kind", "shield");
    // The raw table is handed to the file and not deleted here. It replaces the old table as a
    // whole, so field 2 set above is gone and its default comes back.
    auto* replacement = new ruvo::ConfigTable();
    replacement->setString("life", "99");
    file.setTable(1, replacement);
    EXPECT_EQ(file.getInt(1, "life", 0), 99);
    EXPECT_EQ(file.getFloat(1, 2, -1.0f), -1.0f);

    // Taken before the deletions, so the copy must still show both values afterwards.
    std::unique_ptr<ruvo::ConfigFile> copy(file.copy());
    file.deleteTable("boss");
    file.deleteField("1", "life");
    EXPECT_FALSE(file.isHaveTable("boss"));
    EXPECT_EQ(file.getInt(1, "life", -1), -1);
    EXPECT_EQ(copy->getString("boss", "kind", ""), "shield");
    EXPECT_EQ(copy->getInt(1, "life", 0), 99);
}

TEST(ConfigFile, SettingANullTableDeletesTheKey)
{
    ruvo::ConfigFile file;
    file.setInt(1, "life", 10);
    file.setInt(2, "life", 20);
    // Null removes the entry instead of storing a null table. For a key that was not held, nothing
    // is added, so size() ends at 1.
    file.setTable(1, nullptr);
    file.setTable("never-held", nullptr);
    EXPECT_EQ(file.size(), 1);
    EXPECT_FALSE(file.isHaveTable("1"));
    EXPECT_EQ(file.getTable(1), nullptr);
    std::unique_ptr<ruvo::ConfigFile> copy(file.copy());
    EXPECT_EQ(copy->size(), 1);
    EXPECT_EQ(copy->getInt(2, "life", 0), 20);
    file.setInt(1, "life", 11); // the key can be written again
    EXPECT_EQ(file.getInt(1, "life", 0), 11);
}
