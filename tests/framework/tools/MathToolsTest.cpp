/*
 * Checks the random number helpers against the recurrence x → 16807·x mod (2^31 − 1), worked out
 * here independently, and then the counting of decimal digits. The generator's state is shared by
 * all callers, so every test that draws sets its own seed first and does not depend on the order
 * of the tests.
 */
#include "framework/tools/MathTools.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

using ruvo::MathTools;

namespace {

// 2^31 − 1 is prime, which the inverse computed with powMod further down relies on.
constexpr std::uint64_t kModulus = 2147483647;

// s − 1 of the next draw: the full draw range 0 … 2147483645 maps each draw to itself.
std::uint64_t nextRawDraw()
{
    return static_cast<std::uint64_t>(MathTools::randIntNum(0, 2147483645)) + 1;
}

// Square-and-multiply. Both factors stay below 2^31, so each product is below 2^62 and fits in 64
// bits.
std::uint64_t powMod(std::uint64_t base, std::uint64_t exponent)
{
    std::uint64_t result = 1;
    for (base %= kModulus; exponent > 0; exponent >>= 1, base = base * base % kModulus) {
        if (exponent & 1) {
            result = result * base % kModulus;
        }
    }
    return result;
}

} // namespace

TEST(MathTools, SeedOneGivesTheMinimalStandardSequence)
{
    MathTools::setTimeSeed(1);
    EXPECT_EQ(nextRawDraw(), 16807u);
    EXPECT_EQ(nextRawDraw(), 16807u * 16807u % kModulus);
    // The first remainder is already 64 bits wide, so 282475249 · 16807, about 4.7e12, does not
    // wrap.
    EXPECT_EQ(nextRawDraw(), 16807u * 16807u % kModulus * 16807u % kModulus);
}

TEST(MathTools, SeedsAreReducedIntoTheGeneratorsRange)
{
    // All three leave remainder 0, a state that multiplication could never leave. They act as seed
    // 1 instead.
    for (const long seed : {0L, 2147483647L, 2L * 2147483647L}) {
        MathTools::setTimeSeed(seed);
        EXPECT_EQ(nextRawDraw(), 16807u) << "seed " << seed;
    }
    // A negative seed is taken as its unsigned 64-bit pattern.
    MathTools::setTimeSeed(-1);
    // 2^62 leaves remainder 1, so 2^64 − 1 leaves 4 − 1 = 3, and the next draw is 3 · 16807 =
    // 50421.
    const std::uint64_t state = UINT64_MAX % kModulus;
    EXPECT_EQ(nextRawDraw(), state * 16807u % kModulus);
}

TEST(MathTools, EqualBoundsReturnTheBoundWithoutADraw)
{
    MathTools::setTimeSeed(1);
    EXPECT_EQ(MathTools::randIntNum(5, 5), 5);
    EXPECT_EQ(MathTools::randFloatNum(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(nextRawDraw(), 16807u);
}

TEST(MathTools, IntegerBoundsInEitherOrderCoverTheSameSetBothEndsIncluded)
{
    MathTools::setTimeSeed(12345);
    std::set<int> forward;
    for (int i = 0; i < 500; ++i) {
        forward.insert(MathTools::randIntNum(3, 7));
    }
    // The same seed replays the same draws for the swapped bounds.
    MathTools::setTimeSeed(12345);
    std::set<int> backward;
    for (int i = 0; i < 500; ++i) {
        backward.insert(MathTools::randIntNum(7, 3));
    }
    EXPECT_EQ(forward, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(backward, forward);
}

TEST(MathTools, WideIntegerRangesReachEveryPartOfTheirRange)
{
    // Ranges wider than one draw take two; a widening that overflowed or dropped the high part
    // would leave whole quarters of the range unreached.
    MathTools::setTimeSeed(987654321);
    std::set<int> wholeQuarters;
    std::set<int> fullQuarters;
    std::set<int> small;
    for (int i = 0; i < 1000; ++i) {
        const int whole = MathTools::randIntNum(INT_MIN, INT_MAX);
        // The distance from INT_MIN runs up to 2^32 − 1, too much for an int, hence the 64-bit
        // subtraction. Shifting by 30 leaves the quarter, 0 to 3.
        wholeQuarters.insert(static_cast<int>((static_cast<std::int64_t>(whole) - INT_MIN) >> 30));
        const int full = MathTools::randIntNum();
        ASSERT_GE(full, 0);
        fullQuarters.insert(full >> 29);
        const int upTo = MathTools::randIntNum(10);
        ASSERT_TRUE(upTo >= 0 && upTo <= 10) << upTo;
        small.insert(upTo);
    }
    EXPECT_EQ(wholeQuarters, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(fullQuarters, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(small.size(), 11u);
}

TEST(MathTools, FloatsLieBetweenTheBoundsAndTheHighestDrawGivesTheTop)
{
    MathTools::setTimeSeed(42);
    for (int i = 0; i < 1000; ++i) {
        const float forward = MathTools::randFloatNum(-2.0f, 2.0f);
        const float backward = MathTools::randFloatNum(2.0f, -2.0f);
        EXPECT_TRUE(forward >= -2.0f && forward <= 2.0f) << forward;
        EXPECT_TRUE(backward >= -2.0f && backward <= 2.0f) << backward;
        const float upTo = MathTools::randFloatNum(0.5f);
        EXPECT_TRUE(upTo >= 0.0f && upTo <= 0.5f) << upTo;
    }
    // The state whose next draw is 2147483646, the largest: state = (2^31 − 2) / 16807 mod (2^31 − 1).
    const std::uint64_t inverse = powMod(16807, kModulus - 2);
    MathTools::setTimeSeed(static_cast<long>((kModulus - 1) * inverse % kModulus));
    EXPECT_EQ(MathTools::randFloatNum(0.0f, 1.0f), 1.0f);
}

TEST(MathTools, NumberOfDecimalDigits)
{
    // The sign is not counted and zero has one digit. INT_MIN is the edge case, since its
    // magnitude, 2147483648, does not fit in an int.
    const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {-99, 2}, {100, 3}, {123456, 6}, {INT_MIN, 10}};
    for (const auto& [value, digits] : cases) {
        EXPECT_EQ(MathTools::getNumBit(value), digits) << value;
    }
}
