/*
 * Small colour values with three or four byte channels or four float channels, each opaque white
 * when built without arguments. Byte colours are widened by adding an alpha or narrowed by
 * dropping it, and a four-byte colour becomes floats by dividing its channels by 255. The types
 * hold no other state, and the checks at the end pin their sizes.
 */
#pragma once
// Colours: 8-bit channels for nodes and labels, floats for GL uniforms.
#include <cstdint>
#include <type_traits>

namespace engine {

struct Color3B
{
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3B o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B yellow() { return {255, 255, 0}; }
    /// The engine's stock grey, (166, 166, 166).
    static constexpr Color3B gray() { return {166, 166, 166}; }
};

struct Color4B
{
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb, std::uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa)
    {
    }
    // Adds an alpha to an opaque colour; the alpha must always be given, so a Color3B never turns
    // into a Color4B by itself.
    constexpr Color4B(Color3B c, std::uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Color4B o) const { return !(*this == o); }
    // Drops the alpha without multiplying it in: (200, 100, 0, 128) gives (200, 100, 0).
    constexpr Color3B rgb() const { return {r, g, b}; }

    static constexpr Color4B white() { return {255, 255, 255, 255}; }
    static constexpr Color4B black() { return {0, 0, 0, 255}; }
    static constexpr Color4B yellow() { return {255, 255, 0, 255}; }
};

struct Color4F
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Maps 0..255 onto 0..1, so 255 gives exactly 1 and 51 gives 0.2. Being explicit, it keeps a
    // byte colour from turning into floats unnoticed in a call.
    constexpr explicit Color4F(Color4B c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f)
    {
    }
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

static_assert(std::is_trivially_copyable_v<Color3B> && sizeof(Color3B) == 3, "Color3B is three bytes");
static_assert(std::is_trivially_copyable_v<Color4B> && sizeof(Color4B) == 4, "Color4B is four bytes");
static_assert(std::is_trivially_copyable_v<Color4F> && sizeof(Color4F) == 16, "Color4F is four floats");

} // namespace engine
