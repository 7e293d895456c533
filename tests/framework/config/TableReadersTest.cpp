/*
 * Checks the readers that cut a text file into a grid of string cells, and TxtReader, which
 * returns a whole file as one string. Each test writes its files into a temporary assets root and
 * reads them back by relative path. The three grid readers differ in how they cut a line: at a
 * given separator, at tabs, or at commas with quoted cells. Their column count is that of the
 * widest row, and a missing file gives an empty grid instead of an error.
 */
#include "framework/config/CsvParser.h"
#include "framework/config/ExcelParser.h"
#include "framework/config/TxtParser.h"
#include "framework/config/TxtReader.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Rows = std::vector<std::vector<std::string>>;

namespace {

// Table files written into an assets root of their own.
class TableReadersTest : public ::testing::Test
{
protected:
    void write(const std::string& name, const std::string& content) { m_assets.write(name, content); }

    // Declared before m_root, which needs its path.
    velmora_test::TempFolder m_assets;
    velmora_test::ScopedAssetsRoot m_root{m_assets.path()};
};

} // namespace

TEST_F(TableReadersTest, CrlfLinesAndBlankLinesGiveOneRowPerLine)
{
    // The third line is blank and gives no row, so four lines become three rows, and no carriage
    // return stays on the last cells.
    write("Text/Music.txt", "id,res\r\n1,a.mp3\r\n\r\n2,b.mp3\r\n");
    ruvo::TxtParser parser;
    parser.parser("Text/Music.txt", ",");
    EXPECT_EQ(parser.getRowCount(), 3u);
    EXPECT_EQ(parser.getColumnCount(), 2);
    EXPECT_EQ(parser.getContextMap(), (Rows{{"id", "res"}, {"1", "a.mp3"}, {"2", "b.mp3"}}));
}

TEST_F(TableReadersTest, ShortRowsAreFilledUpToTheWidestRow)
{
    write("short.txt", "1,2,3\n4\n");
    ruvo::TxtParser parser;
    parser.parser("short.txt", ",");
    EXPECT_EQ(parser.getColumnCount(), 3);
    EXPECT_EQ(parser[1], (std::vector<std::string>{"4", "", ""}));
    // Cell (1, 2) is a filler and row 9 does not exist, yet both read as "". Only operator[]
    // reports a bad row, by throwing.
    EXPECT_EQ(parser.getContext(1, 2), "");
    EXPECT_EQ(parser.getContext(9, 0), "");
    EXPECT_THROW(parser[2], std::out_of_range);
}

TEST_F(TableReadersTest, SeparatorReaderKeepsBytesAndSplitsOnSpacesWithoutASeparator)
{
    // The UTF-8 byte order mark stays on the first cell, so that cell is not equal to "key". An
    // empty separator means a space here, and two spaces in a row enclose an empty cell.
    write("spaces.txt", "\xef\xbb\xbfkey value  x\n");
    ruvo::TxtParser parser;
    parser.parser("spaces.txt", "");
    EXPECT_EQ(parser.getContextMap(), (Rows{{"\xef\xbb\xbfkey", "value", "", "x"}}));
}

TEST_F(TableReadersTest, TabReaderKeepsEmptyCellsAndAnswersBeyondTheGrid)
{
    // Two tabs in a row keep the empty cell between them, which makes this row three cells wide.
    write("Text/Music.dat", "x\t\ty\nres\n");
    ruvo::ExcelParser parser;
    parser.parser("Text/Music.dat");
    EXPECT_EQ(parser.getRowCount(), 2u);
    EXPECT_EQ(parser.getColumnCount(), 3);
    EXPECT_EQ(parser[0], (std::vector<std::string>{"x", "", "y"}));
    EXPECT_EQ(parser.getContext(1, 0), "res");
    EXPECT_EQ(parser.getContext(1, 7), "");
    EXPECT_EQ(parser.getContext(5, 0), "");
    EXPECT_THROW(parser[2], std::out_of_range);
}

TEST_F(TableReadersTest, CsvReaderHonoursQuotedCells)
{
    // Quotes count only at the start of a cell; inside a quoted cell, two quotes stand for one. An
    // inner empty cell is kept, but the one after a final comma is dropped. A quote that is never
    // closed takes the rest of the line, comma included.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"a,,b,", {"a", "", "b"}},
        {"plain \"quote\",z", {"plain \"quote\"", "z"}},
        {"\"never closed,y", {"never closed,y"}},
    };
    for (const auto& [line, cells] : cases) {
        EXPECT_EQ(ruvo::CsvParser::splitLine(line), cells) << line;
    }
    write("quoted.csv", "name,text\r\n1,\"one, two\"\r\n2\r\n");
    ruvo::CsvParser parser;
    parser.parser("quoted.csv");
    EXPECT_EQ(parser.getRowCount(), 3u);
    EXPECT_EQ(parser.getContext(1, 1), "one, two");
    EXPECT_EQ(parser[2], (std::vector<std::string>{"2", ""}));
}

TEST_F(TableReadersTest, MissingFilesGiveNoRows)
{
    ruvo::TxtParser text;
    text.parser("Text/none.txt", ",");
    ruvo::ExcelParser tabs;
    tabs.parser("Text/none.dat");
    ruvo::CsvParser csv;
    csv.parser("Text/none.csv");
    EXPECT_EQ(text.getRowCount(), 0u);
    EXPECT_EQ(text.getColumnCount(), 0);
    EXPECT_EQ(tabs.getRowCount(), 0u);
    EXPECT_EQ(tabs.getColumnCount(), 0);
    EXPECT_EQ(csv.getRowCount(), 0u);

    ruvo::TxtReader reader;
    // read gives true for a missing file too, so its result does not tell that case from an empty
    // file.
    EXPECT_TRUE(reader.read("Text/none.txt"));
    EXPECT_EQ(reader.getContextString(), "");
}

TEST_F(TableReadersTest, ReadingAgainReplacesTheGrid)
{
    // The wide file is read first: four columns left over from it would show up in the second
    // count.
    write("wide.csv", "a,b,c,d\n");
    write("narrow.csv", "a\nb\n");
    ruvo::CsvParser parser;
    parser.parser("wide.csv");
    parser.parser("narrow.csv");
    EXPECT_EQ(parser.getRowCount(), 2u);
    EXPECT_EQ(parser.getColumnCount(), 1);
}

TEST_F(TableReadersTest, WholeFileReaderFindsFilesThroughTheSearchPaths)
{
    // The file lies under "game" but is asked for without that folder, so it is found through the
    // added search path. Line ends come back unchanged, as nothing is split.
    write("game/Text/lan/en.txt", "hello\r\nworld");
    engine::AssetFiles::instance().addSearchPath("game");
    ruvo::TxtReader reader;
    EXPECT_TRUE(reader.read("Text/lan/en.txt"));
    EXPECT_EQ(reader.getContextString(), "hello\r\nworld");
}
