#pragma once
// A decoded picture in memory: 8-bit RGBA, not premultiplied, the top row first.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Image
{
public:
    Image() = default;
    Image(int width, int height);
    /// Takes rows of RGBA pixels, the top row first.
    Image(int width, int height, std::vector<std::uint8_t> rgba);

    /// Decodes PNG or JPEG bytes (told apart by their signature). `nameForLog` names the source
    /// in the one log line written when the bytes are not a picture we can read.
    [[nodiscard]] static std::optional<Image> decode(const std::vector<std::uint8_t>& bytes,
                                                     const std::string& nameForLog);
    /// The width and height a PNG's or JPEG's header gives, read without decoding the pixels;
    /// nullopt for anything else or a size no picture of ours has. Says nothing of the rest of
    /// the file, and logs nothing.
    [[nodiscard]] static std::optional<std::pair<int, int>> sizeOf(const std::vector<std::uint8_t>& bytes);
    /// Rows as GL reads them back (the bottom row first), turned the right way up.
    static Image fromBottomUpRows(int width, int height, const std::vector<std::uint8_t>& rgba);

    /// Writes the picture as an RGBA PNG file; false (and one log line) when it cannot.
    [[nodiscard]] bool savePng(const std::string& path) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    std::vector<std::uint8_t>& pixels() { return m_pixels; }

    /// Pixel access with (0, 0) at the top-left corner; x and y must lie inside the picture.
    const std::uint8_t* pixelAt(int x, int y) const;
    std::uint8_t* pixelAt(int x, int y);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace engine
