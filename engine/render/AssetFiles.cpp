/*
 * Finds the regular file behind an asset name and reads files whole. Both functions report failure
 * as an empty result, so readAssetBytes() gives the same answer for an empty file as for one it
 * cannot open.
 */
#include "engine/render/AssetFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

std::string resolveAssetPath(const std::string& name)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::path(name).is_absolute()) {
        return fs::is_regular_file(name, error) ? name : std::string();
    }
    const char* root = std::getenv("VELMORA_ASSETS");
    const fs::path base = root != nullptr ? fs::path(root) : fs::path("assets");
    // The root is tried before its "game" folder, so it wins when both have the name.
    for (const fs::path& candidate : {base / name, base / "game" / name}) {
        if (fs::is_regular_file(candidate, error)) {
            return candidate.string();
        }
    }
    return {};
}

std::vector<std::uint8_t> readAssetBytes(const std::string& fullPath)
{
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) {
        return {};
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace engine
