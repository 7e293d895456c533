#pragma once
// The layout fixtures of tests/engine/ui/fixtures/ and the small pictures they name, which the
// tests draw themselves ("fixture/button.png" ...). Both folders become search paths.
#include "engine/base/Color.h"
#include "engine/render/Image.h"

namespace velmora_test {

/// Colours of the fixture pictures, for pixel checks.
inline constexpr engine::Color4B kButtonColor{0, 200, 0, 255};
inline constexpr engine::Color4B kButtonPressedColor{0, 100, 0, 255};
inline constexpr engine::Color4B kBarColor{220, 0, 0, 255};
inline constexpr engine::Color4B kFrameColor{200, 0, 200, 255};

/// A picture of one colour.
engine::Image solidImage(int width, int height, engine::Color4B colour);

/// Writes the pictures (once per test program) and adds the search paths.
void installUiFixtures();

} // namespace velmora_test
