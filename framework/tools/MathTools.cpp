#include "framework/tools/MathTools.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace ruvo {

namespace {

constexpr std::uint64_t kModulus = 2147483647;   // 2^31 − 1
constexpr std::uint64_t kMultiplier = 16807;
constexpr std::uint64_t kDrawSpan = 2147483645;  // a draw's s − 1 lies in 0 … kDrawSpan

std::uint64_t g_state = 1;

/// One step of the generator: s in 1 … 2147483646.
std::uint64_t nextState()
{
    g_state = g_state * kMultiplier % kModulus;
    return g_state;
}

/// Uniform over 0 … range (range ≥ 0, at most 2^32 − 1).
std::uint64_t drawUpTo(std::uint64_t range)
{
    if (range == kDrawSpan) {
        return nextState() - 1;
    }
    if (range < kDrawSpan) {
        // Equal buckets of the draw; the short unusable top of the range is drawn again.
        const std::uint64_t count = range + 1;
        const std::uint64_t scaling = kDrawSpan / count;
        const std::uint64_t limit = count * scaling;
        std::uint64_t r = 0;
        do {
            r = nextState() - 1;
        } while (r >= limit);
        return r / scaling;
    }
    // Wider than one draw: a draw of the high part times a whole draw's width, plus a second draw.
    constexpr std::uint64_t width = kDrawSpan + 1;
    for (;;) {
        const std::uint64_t high = drawUpTo(range / width);
        const std::uint64_t value = high * width + (nextState() - 1);
        if (value <= range) {
            return value;
        }
    }
}

} // namespace

void MathTools::setTimeSeed(const long& seed)
{
    g_state = static_cast<std::uint64_t>(seed) % kModulus;
    if (g_state == 0) {
        g_state = 1;
    }
}

int MathTools::randIntNum(const int& a, const int& b)
{
    if (a == b) {
        return a;
    }
    const std::int64_t lo = a < b ? a : b;
    const std::int64_t hi = a < b ? b : a;
    return static_cast<int>(lo + static_cast<std::int64_t>(drawUpTo(static_cast<std::uint64_t>(hi - lo))));
}

int MathTools::randIntNum(const int& b)
{
    return randIntNum(0, b);
}

int MathTools::randIntNum()
{
    return randIntNum(0, 2147483647);
}

float MathTools::randFloatNum(const float& a, const float& b)
{
    if (a == b) {
        return a;
    }
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    // The conversion rounds the highest draws up to exactly 1, so hi itself can come out.
    const float unit = static_cast<float>(nextState() - 1) * 0x1p-31f;
    return std::fma(hi - lo, unit, lo);
}

float MathTools::randFloatNum(const float& b)
{
    return randFloatNum(0.0f, b);
}

int MathTools::getNumBit(int v)
{
    float magnitude = static_cast<float>(std::llabs(static_cast<long long>(v)));
    int digits = 1;
    while (magnitude > 9.0f) {
        magnitude = std::trunc(magnitude * 0.1f);
        ++digits;
    }
    return digits;
}

} // namespace ruvo
