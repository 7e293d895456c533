/*
 * Checks that console lines written from several threads come out whole and unformatted, and that
 * captures can be nested. ConsoleCapture records from its construction to its destruction, and an
 * inner one does not take lines away from the outer.
 */
#include "engine/host/Console.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

TEST(Console, LinesFromManyThreadsArriveWholeAndAreWrittenVerbatim)
{
    velmora_test::ConsoleCapture capture;
    constexpr int threadCount = 4;
    constexpr int linesPerThread = 50;
    std::vector<std::thread> writers;
    for (int t = 0; t < threadCount; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < linesPerThread; ++i) {
                // The trailing %s%d would be changed if the line were ever used as a printf
                // format.
                engine::writeConsoleLine("writer " + std::to_string(t) + " line " + std::to_string(i) + " %s%d");
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }

    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(threadCount * linesPerThread));
    for (int t = 0; t < threadCount; ++t) {
        const std::string last = "writer " + std::to_string(t) + " line " + std::to_string(linesPerThread - 1) + " %s%d";
        EXPECT_NE(std::find(lines.begin(), lines.end(), last), lines.end()) << last;
    }
}

TEST(Console, NestedCapturesEachSeeTheLinesOfTheirOwnLife)
{
    velmora_test::ConsoleCapture outer;
    engine::writeConsoleLine("before");
    {
        velmora_test::ConsoleCapture inner;
        engine::writeConsoleLine("during");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"during"});
    }
    engine::writeConsoleLine("after");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"before", "during", "after"}));
    EXPECT_TRUE(outer.contains("dur"));
    EXPECT_FALSE(outer.contains("missing"));
}
