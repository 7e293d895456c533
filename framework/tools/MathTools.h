#pragma once

namespace ruvo {

/// The game's one random-number generator (the minimal standard generator: state × 16807 mod
/// 2^31 − 1) and small number helpers. Every random draw of the game's rules comes from this one
/// state, in call order, so a seeded run repeats exactly. Main thread only.
class MathTools
{
public:
    /// state := seed mod 2147483647 (the seed taken as an unsigned 64-bit number); 0 becomes 1.
    /// The state is 1 until the first seeding.
    static void setTimeSeed(const long& seed);

    /// Uniform over min(a, b) … max(a, b), both ends included; equal ends return a without a draw.
    static int randIntNum(const int& a, const int& b);
    /// randIntNum(0, b).
    static int randIntNum(const int& b);
    /// Uniform over 0 … 2147483647.
    static int randIntNum();
    /// Between min(a, b) and max(a, b), both ends possible; equal ends return a without a draw.
    static float randFloatNum(const float& a, const float& b);
    /// randFloatNum(0, b).
    static float randFloatNum(const float& b);

    /// The number of decimal digits of |v| (1 for 0 … 9).
    static int getNumBit(int v);
};

} // namespace ruvo
