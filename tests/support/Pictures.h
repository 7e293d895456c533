#pragma once
// Pictures made for tests: JPEG bytes as the map backgrounds are stored.
#include <cstdint>
#include <vector>

namespace velmora_test {

/// A baseline JPEG of one colour, quality 95.
std::vector<std::uint8_t> encodeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

} // namespace velmora_test
