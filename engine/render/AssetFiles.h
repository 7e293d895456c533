#pragma once
// How the rendering code reaches picture, sheet and font files by asset name.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// The full path of an asset name through the search paths; empty when no such file exists.
std::string resolveAssetPath(const std::string& name);
/// The whole file; empty when it is missing or unreadable.
std::vector<std::uint8_t> readAssetBytes(const std::string& fullPath);

} // namespace engine
