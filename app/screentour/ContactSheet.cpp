/*
 * Shrinks pictures by averaging square blocks of pixels, and lays shots out as a captioned grid
 * saved as one PNG. The grid takes its cell size from the first shot and fills its rows from left
 * to right in the order of the list. Thumbnails and rendered captions both reach the sheet through
 * the same clipped alpha blend.
 */
#include "app/screentour/ContactSheet.h"

#include <algorithm>
#include <iostream>

#include "engine/render/FontRasterizer.h"

namespace tour {

namespace {

constexpr int kColumns = 10;
constexpr int kGap = 8;
constexpr int kCaptionHeight = 22;
constexpr std::uint8_t kBackdrop = 32;

/// Draws `picture` over `sheet` with its top-left corner at (left, top), blending by alpha.
void blit(engine::Image& sheet, const engine::Image& picture, int left, int top)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int sx = left + x;
            const int sy = top + y;
            // Pixels beyond the sheet's edges are skipped, so an oversized picture is clipped and
            // never written out of bounds.
            if (sx < 0 || sy < 0 || sx >= sheet.width() || sy >= sheet.height()) {
                continue;
            }
            const std::uint8_t* from = picture.pixelAt(x, y);
            std::uint8_t* to = sheet.pixelAt(sx, sy);
            const int alpha = from[3];
            for (int c = 0; c < 3; ++c) {
                // Alpha 255 copies the picture and 0 keeps the sheet. A value of 200 at alpha 128
                // over 32 gives 29664 / 255, stored as 116.
                to[c] = static_cast<std::uint8_t>((from[c] * alpha + to[c] * (255 - alpha)) / 255);
            }
            to[3] = 255;
        }
    }
}

} // namespace

engine::Image scaledToWidth(const engine::Image& picture, int width)
{
    // Whole factors only, so the result can be wider than asked: 1000 pixels for a width of 300
    // give factor 3 and 333 pixels, and the last source column is dropped. A picture narrower than
    // `width` keeps its size. `width` must not be 0.
    const int factor = std::max(1, picture.width() / width);
    engine::Image small(picture.width() / factor, picture.height() / factor);
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const std::uint8_t* p = picture.pixelAt(x * factor + dx, y * factor + dy);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += p[c];
                    }
                }
            }
            std::uint8_t* out = small.pixelAt(x, y);
            for (int c = 0; c < 4; ++c) {
                out[c] = static_cast<std::uint8_t>(sum[c] / (factor * factor));
            }
        }
    }
    return small;
}

bool writeContactSheet(const std::vector<Shot>& shots, const std::string& file)
{
    if (shots.empty()) {
        std::cerr << "screentour: no shots for the contact sheet\n";
        return false;
    }
    // The first thumbnail sets the cell for all, so the layout relies on thumbnails of one size.
    const int cellWidth = shots.front().thumbnail.width();
    const int cellHeight = shots.front().thumbnail.height() + kCaptionHeight;
    const int columns = std::min<int>(kColumns, static_cast<int>(shots.size()));
    // Rounds up so that a partly filled last row gets its space: 23 shots in 10 columns need 3
    // rows. The empty list was turned away above, which keeps `columns` from being 0 here.
    const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
    engine::Image sheet(kGap + columns * (cellWidth + kGap), kGap + rows * (cellHeight + kGap));
    for (std::uint8_t& channel : sheet.pixels()) {
        channel = kBackdrop;
    }
    engine::TextStyle caption;
    caption.fontSize = 13.0f;
    caption.dimensions = engine::Size(static_cast<float>(cellWidth), static_cast<float>(kCaptionHeight));
    caption.hAlignment = engine::TextHAlignment::Center;
    caption.vAlignment = engine::TextVAlignment::Center;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // With 10 columns, shot 12 lands in column 2 of row 1, both counted from 0.
        const int left = kGap + static_cast<int>(i % columns) * (cellWidth + kGap);
        const int top = kGap + static_cast<int>(i / columns) * (cellHeight + kGap);
        blit(sheet, shots[i].thumbnail, left, top);
        blit(sheet, engine::FontRasterizer::instance().render(shots[i].name, caption), left,
             top + shots[i].thumbnail.height());
    }
    if (!sheet.savePng(file)) {
        std::cerr << "screentour: the contact sheet " << file << " could not be written\n";
        return false;
    }
    return true;
}

} // namespace tour
