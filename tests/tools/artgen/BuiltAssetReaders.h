#pragma once
// Readers for the built assets, written against the file formats alone (libpng, libjpeg and an
// XML parser), so the checks do not trust the generator's own code.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora_test {

/// Straight RGBA pixels, rows top to bottom.
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

/// Decodes a ".png" or ".jpg" file fully; nothing when it is missing or broken.
std::optional<Pixels> decodePicture(const std::string& file);

/// A frame's rectangle in its sheet, and where that kept part lies in the whole frame.
struct FrameRect
{
    int x = 0, y = 0, w = 0, h = 0;
    /// The whole frame's size ("sourceSize") and the kept part's top-left in it ("sourceColorRect").
    int sourceW = 0, sourceH = 0, keptX = 0, keptY = 0;
    /// The kept part's centre from the whole frame's centre, y up ("offset").
    double offsetX = 0.0, offsetY = 0.0;
};

/// The whole frame from its sheet's pixels: the kept part at its place, transparent around it.
Pixels wholeFrame(const Pixels& sheet, const FrameRect& frame);

/// A parsed property-list sheet: frames by name, its picture's name and declared size.
struct SheetInfo
{
    std::map<std::string, FrameRect> frames;
    std::string textureFileName;
    int format = 0;
    int width = 0;
    int height = 0;
};

std::optional<SheetInfo> readSheet(const std::string& file);

/// The manifest: pictures and sheets by path, frames as (sheet, frame name).
struct Manifest
{
    std::vector<std::string> pictures;
    std::vector<std::string> sheets;
    std::vector<std::pair<std::string, std::string>> frames;
};

Manifest readManifest(const std::string& file);

/// The built assets root given by the environment (VELMORA_ASSETS).
std::string assetsRoot();

} // namespace velmora_test
