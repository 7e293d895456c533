#include "game/data/LanguageTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageTexts, FindsThePrintfConversionsOfAText)
{
    struct Case {
        const char* text;
        const char* conversions;
    };
    for (const Case& c : {Case{"Day %d", "d"}, Case{"100%% up", ""}, Case{"%5.2f and %s", "fs"},
             Case{"50%", "?"}, Case{"% d", "d"}, Case{"%", "?"}, Case{"%-+", "?"}, Case{"plain", ""},
             Case{"第%d天", "d"}}) {
        EXPECT_EQ(LanguageTexts::conversionsOf(c.text), c.conversions) << c.text;
    }
}

} // namespace
