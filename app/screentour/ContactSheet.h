#pragma once
// The tour's contact sheet: every shot's thumbnail in a grid, each captioned with its name.
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "app/screentour/TourStage.h"

namespace tour {

/// The picture shrunk (box filter) to `width` pixels, keeping its proportions.
engine::Image scaledToWidth(const engine::Image& picture, int width);
/// False (with a line on stderr) when the sheet cannot be written.
bool writeContactSheet(const std::vector<Shot>& shots, const std::string& file);

} // namespace tour
