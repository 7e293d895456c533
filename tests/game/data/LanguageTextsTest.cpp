/*
 * Checks the two text helpers: one lists the printf conversions a text asks for, the other writes
 * a number into it.
 */
#include "game/data/LanguageTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageTexts, FindsThePrintfConversionsOfAText)
{
    struct Case {
        const char* text;
        const char* conversions;
    };
    // "?" stands for a percent sign with no conversion letter after it, whether the text ends
    // there or only flags follow.
    for (const Case& c : {Case{"Day %d", "d"}, Case{"100%% up", ""}, Case{"%5.2f and %s", "fs"},
             Case{"50%", "?"}, Case{"% d", "d"}, Case{"%", "?"}, Case{"%-+", "?"}, Case{"plain", ""},
             Case{"第%d天", "d"}}) {
        EXPECT_EQ(LanguageTexts::conversionsOf(c.text), c.conversions) << c.text;
    }
}

TEST(LanguageTexts, PutsTheNumberInPlaceOfTheFirstCountAndLeavesTheRestAsWritten)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // Width is ignored: %5d gives a bare 7. Only the first %d is filled, and the doubled percent
    // sign after it shrinks to one.
    for (const Case& c : {Case{"Day %d", "Day 7"}, Case{"第%d天", "第7天"}, Case{"%d%% more", "7% more"},
             Case{"%s and %d", "%s and 7"}, Case{"%d, %d", "7, %d"}, Case{"%5d", "7"}, Case{"50%", "50%"},
             Case{"%n%d%", "%n7%"}, Case{"plain", "plain"}, Case{"", ""}}) {
        EXPECT_EQ(LanguageTexts::withNumber(c.text, 7), c.shown) << c.text;
    }
    EXPECT_EQ(LanguageTexts::withNumber("Stage %d", -12), "Stage -12");
}

} // namespace
