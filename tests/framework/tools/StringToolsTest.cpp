/*
 * Pins down the text helpers: short number texts, splitting, conversion, formatting, replacing,
 * comparing, and work on encodings and paths. The tests share no state, and most run inputs
 * against exact expected results. These include edge cases and places where two overloads or modes
 * answer differently, so a change in rounding, clamping or byte handling shows up here.
 */
#include "framework/tools/StringTools.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

using ruvo::StringTools;
using Pieces = std::vector<std::string>;

TEST(StringTools, ShortNumberTexts)
{
    // The int overload cuts after one decimal and does not round: 1999 gives 1.9K and 1050 gives
    // 1.0K. INT_MIN must work although its magnitude does not fit in an int.
    const std::pair<int, const char*> ints[] = {
        {0, "0"},           {999, "999"},          {-999, "-999"},         {-7, "-7"},
        {1000, "1.0K"},     {1050, "1.0K"},        {1999, "1.9K"},         {-1500, "-1.5K"},
        {999999, "999.9K"}, {1000000, "100.0M"},   {1500000, "150.0M"},    {1000000000, "100.0KM"},
        {INT_MAX, "214.7KM"}, {INT_MIN, "-214.7KM"},
    };
    for (const auto& [value, text] : ints) {
        EXPECT_EQ(StringTools::toScienceString(value), text) << value;
    }
    // The long overload rounds: 1999 becomes 2.0K. The unit is chosen before rounding, so 999999
    // reads 1000.0K and does not move up to the next unit.
    const std::pair<long, const char*> longs[] = {
        {999L, "999"}, {1050L, "1.1K"}, {1999L, "2.0K"}, {999999L, "1000.0K"}, {-1500L, "-1.5K"},
        {1500000L, "150.0M"}, {2000000000L, "200.0KM"},
    };
    for (const auto& [value, text] : longs) {
        EXPECT_EQ(StringTools::toScienceString(value), text) << value;
    }
}

TEST(StringTools, SplitKeepsInnerEmptyPiecesButNoTrailingOne)
{
    // A separator closes the piece before it, so a leading one yields an empty piece, a trailing
    // one adds nothing after itself, and "," alone gives a single empty piece. A longer separator
    // such as "<>" matches only as a whole.
    const std::tuple<std::string, std::string, Pieces> cases[] = {
        {"", ",", {}},
        {"abc", ";", {"abc"}},
        {"1,2,,3,", ",", {"1", "2", "", "3"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"x<>y<><>z", "<>", {"x", "y", "", "z"}},
        {",", ",", {""}},
    };
    for (const auto& [text, separator, pieces] : cases) {
        EXPECT_EQ(StringTools::split(text, separator), pieces) << text;
    }
    // A piece that is no number becomes 0 and is not dropped, so later values keep their
    // positions.
    EXPECT_EQ(StringTools::splitToIntVector("7,x,9", ","), (std::vector<int>{7, 0, 9}));
    EXPECT_EQ(StringTools::splitToLongVector("1,-20000000000", ","), (std::vector<long>{1, -20000000000L}));
    EXPECT_EQ(StringTools::splitToFloatVector("0.5;x", ";"), (std::vector<float>{0.5f, 0.0f}));
    // Each piece goes by its number: any nonzero value, even -3, is true, and "no" reads as 0.
    EXPECT_EQ(StringTools::splitToBoolVector("0,1,-3,no", ","), (std::vector<bool>{false, true, true, false}));
}

TEST(StringTools, ConversionsFollowTheCLibraryRules)
{
    EXPECT_EQ(StringTools::toString(1.5f), "1.500000");
    EXPECT_EQ(StringTools::toString(-3), "-3");
    EXPECT_EQ(StringTools::toString(4000000000UL), "4000000000");
    EXPECT_EQ(StringTools::toString(7u), "7");
    EXPECT_EQ(StringTools::toString(-9000000000L), "-9000000000");
    // Leading blanks are skipped and reading stops at the first character that can't belong to the
    // number.
    EXPECT_EQ(StringTools::toInt("  -12abc"), -12);
    EXPECT_EQ(StringTools::toInt("abc"), 0);
    EXPECT_EQ(StringTools::toLong("9000000000"), 9000000000L);
    EXPECT_FLOAT_EQ(StringTools::toFloat(" 2.5x"), 2.5f);
    // Counts bytes, not characters: this one takes three in UTF-8.
    EXPECT_EQ(StringTools::getStringCount("中"), 3);
    // Only ASCII letters change case. The bytes of other characters pass through untouched, which
    // keeps their UTF-8 sequences whole.
    EXPECT_EQ(StringTools::toLowerString("AbC-Ä"), "abc-Ä");
    EXPECT_EQ(StringTools::toLuUpperString("aBc-é"), "ABC-é");
}

TEST(StringTools, NumbersBeyondTheirRangeStopAtItsEnds)
{
    // atoi and atof have no defined result for these; the tables hold such cells when damaged.
    EXPECT_EQ(StringTools::toInt("99999999999"), INT_MAX);
    EXPECT_EQ(StringTools::toInt("-99999999999"), INT_MIN);
    EXPECT_EQ(StringTools::toInt("2000000000"), 2000000000);
    EXPECT_EQ(StringTools::toLong("99999999999999999999999"), LONG_MAX);
    // 1e39 fits in a double but not in a float, while 1e400 fits in neither. Both stop at the
    // largest finite float, as does infinity, and NaN becomes 0.
    EXPECT_EQ(StringTools::toFloat("1e39"), FLT_MAX);
    EXPECT_EQ(StringTools::toFloat("-1e400"), -FLT_MAX);
    EXPECT_EQ(StringTools::toFloat("nan"), 0.0f);
    EXPECT_EQ(StringTools::toFloat("inf"), FLT_MAX);
}

TEST(StringTools, FormatCutsLongOutput)
{
    const std::string long20k(20000, 'x');
    const std::string cut = StringTools::format("%s", long20k.c_str());
    // The overlong rest is dropped and the first 10239 characters are still returned.
    EXPECT_EQ(cut, long20k.substr(0, 10239));
    EXPECT_EQ(StringTools::format("%d-%s", 4, "a"), "4-a");
}

TEST(StringTools, ReplaceNeverSearchesInsertedText)
{
    EXPECT_EQ(StringTools::replace("x-y-", "-", "12"), "x12y12");
    // The inserted "ba" contains the searched "a". The search has to go on behind the inserted
    // text, or it would keep finding its own output.
    EXPECT_EQ(StringTools::replace("aa", "a", "ba"), "baba");
    EXPECT_EQ(StringTools::replace("map %d of %d", "%d", "3"), "map 3 of 3");
    EXPECT_EQ(StringTools::removeString("a-b--c", "-"), "abc");
    // An empty search text would match at every position, so it has to leave the text as it is.
    EXPECT_EQ(StringTools::removeString("abc", ""), "abc");
}

TEST(StringTools, CompareWithAndWithoutCase)
{
    EXPECT_TRUE(StringTools::isEqual("Res", "res", true));
    EXPECT_FALSE(StringTools::isEqual("Res", "res", false));
    EXPECT_FALSE(StringTools::isEqual("re", "res", true));
    EXPECT_FALSE(StringTools::isEqual("", "res", true));
    // Ignoring case, the result is exactly -1, 0 or 1. With case only its sign is checked, so
    // callers should not rely on its size.
    EXPECT_EQ(StringTools::compare("AB", "ab", true), 0);
    EXPECT_EQ(StringTools::compare("ab", "ABC", true), -1);
    EXPECT_EQ(StringTools::compare("abc", "AB", true), 1);
    EXPECT_LT(StringTools::compare("ab", "abc", false), 0);
    EXPECT_GT(StringTools::compare("b", "abc", false), 0);
    // Case-sensitive order treats bytes as unsigned; ignoring case treats them as signed.
    EXPECT_GT(StringTools::compare("\xe4", "a", false), 0);
    EXPECT_EQ(StringTools::compare("\xe4", "a", true), -1);
}

TEST(StringTools, LessUsedHelpers)
{
    // A number here starts with a digit and has at most one dot, which may come last. A sign is
    // refused, so negative numbers don't pass.
    EXPECT_TRUE(StringTools::isCanToNum("12."));
    EXPECT_TRUE(StringTools::isCanToNum("0.25"));
    for (const char* text : {"", ".5", "1.2.3", "-1", "1a"}) {
        EXPECT_FALSE(StringTools::isCanToNum(text)) << text;
    }
    EXPECT_FLOAT_EQ(StringTools::stringToPerceFloat("50%"), 0.5f);
    EXPECT_FLOAT_EQ(StringTools::stringToPerceFloat("0.75"), 0.75f);
    EXPECT_EQ(StringTools::countUTF8("a中b\xc3"), 3);
    EXPECT_EQ(StringTools::countUTF8("é中"), 5);
    EXPECT_EQ(StringTools::countGBK("a\xb0\xa1z\xb0"), 2);
    EXPECT_EQ(StringTools::char_to_hex(9), '9');
    EXPECT_EQ(StringTools::char_to_hex(11), 'B');
    // Each ".." removes the folder before it; two in a row, as in the next case, remove two.
    EXPECT_EQ(StringTools::getFilePath("a/b/../c"), "a/c");
    EXPECT_EQ(StringTools::getFilePath("a/b/c/../../d"), "a/d");
    EXPECT_EQ(StringTools::getFilePath("b/../c"), "c");
    // The result starts with the last separator, of either kind, and keeps it. A bare name without
    // a separator gives an empty text, not the name.
    EXPECT_EQ(StringTools::getFileName("ui/map\\pic.png"), "\\pic.png");
    EXPECT_EQ(StringTools::getFileName("ui/pic.png"), "/pic.png");
    EXPECT_EQ(StringTools::getFileName("pic.png"), "");
    EXPECT_EQ(StringTools::toFilePathString("a/b/c"), "a\\b\\c");
    // The last character lies beyond 16 bits and needs four bytes in UTF-8, so the round trip
    // covers the longest sequences too.
    const std::wstring wide = L"Velmora 中文 \U0001F600";
    EXPECT_EQ(StringTools::stringToWString(StringTools::wstringToString(wide)), wide);
    EXPECT_EQ(StringTools::wstringToString(L"é"), "é");
    // 0xFF can't occur in UTF-8. It turns into the replacement character, and the text before it
    // is kept.
    EXPECT_EQ(StringTools::stringToWString("a\xff"), std::wstring(L"a\uFFFD"));
}
