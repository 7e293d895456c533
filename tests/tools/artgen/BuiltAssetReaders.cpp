/*
 * Decodes built pictures to RGBA, parses property-list sheets and reads the manifest that names
 * them. Failures to decode a picture or parse a sheet come back as an empty optional, so callers
 * must check before use. A sheet's frame rectangles and its decoded picture meet in the function
 * that rebuilds a whole frame, which undoes the trimming of transparent borders.
 */
#include "tests/tools/artgen/BuiltAssetReaders.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <jpeglib.h>
#include <png.h>
#include <sstream>
#include <tinyxml2.h>

namespace velmora_test {

namespace {

bool endsWith(const std::string& s, const std::string& tail)
{
    // The length test comes first, as the subtraction would wrap around for a string shorter than
    // the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::optional<Pixels> decodePng(const std::string& file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return std::nullopt;
    // Set between reading the header and reading the pixels: libpng then converts the file's own
    // format to four bytes per pixel, and the buffer size below is computed from it.
    image.format = PNG_FORMAT_RGBA;
    Pixels pixels;
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    pixels.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows from the top, the layout that the pixel indexing
    // elsewhere expects.
    if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return pixels;
}

struct JpegError
{
    // Must stay the first member: libjpeg hands back a pointer to it, which the error handler
    // casts to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void onJpegError(j_common_ptr info)
{
    // libjpeg's default handler would exit the program, and this one may not return to the
    // library, so it jumps back to the decoder's setjmp.
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

std::optional<Pixels> decodeJpeg(const std::string& file)
{
    FILE* fp = std::fopen(file.c_str(), "rb");
    if (!fp)
        return std::nullopt;
    jpeg_decompress_struct jpeg{};
    JpegError error{};
    jpeg.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    Pixels pixels;
    bool ok = false;
    // The first pass returns 0 and decodes. An error in libjpeg comes back here with 1 and skips
    // to the clean-up with `ok` still false.
    if (setjmp(error.jump) == 0) {
        jpeg_create_decompress(&jpeg);
        jpeg_stdio_src(&jpeg, fp);
        jpeg_read_header(&jpeg, TRUE);
        // Has to be chosen after the header is read and before decompression starts; it fixes
        // three components per pixel, which the row buffer's size relies on.
        jpeg.out_color_space = JCS_RGB;
        jpeg_start_decompress(&jpeg);
        pixels.width = static_cast<int>(jpeg.output_width);
        pixels.height = static_cast<int>(jpeg.output_height);
        // Filled with 255 so that alpha is already opaque; the loop below writes only the three
        // colour bytes.
        pixels.rgba.assign(static_cast<size_t>(pixels.width) * pixels.height * 4, 255);
        std::vector<std::uint8_t> row(static_cast<size_t>(pixels.width) * 3);
        while (jpeg.output_scanline < jpeg.output_height) {
            // Read before the scanline call, which advances the counter.
            const size_t y = jpeg.output_scanline;
            JSAMPROW rows[1] = {row.data()};
            jpeg_read_scanlines(&jpeg, rows, 1);
            for (int x = 0; x < pixels.width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    pixels.rgba[(y * pixels.width + x) * 4 + c] = row[static_cast<size_t>(x) * 3 + c];
                }
            }
        }
        jpeg_finish_decompress(&jpeg);
        ok = true;
    }
    jpeg_destroy_decompress(&jpeg);
    std::fclose(fp);
    if (!ok)
        return std::nullopt;
    return pixels;
}

// "{{x,y},{w,h}}" or "{w,h}": all the integers in order.
std::vector<int> numbersIn(const char* text)
{
    std::vector<int> numbers;
    if (!text)
        return numbers;
    std::string current;
    // The terminating zero goes through the same branch as any separator, so a number at the very
    // end is still stored. "{{2,3},{40,50}}" gives 2, 3, 40, 50; empty or null text gives no
    // numbers.
    for (const char* p = text;; ++p) {
        if ((*p >= '0' && *p <= '9') || (*p == '-' && current.empty())) {
            current += *p;
        } else {
            if (!current.empty() && current != "-")
                numbers.push_back(std::atoi(current.c_str()));
            current.clear();
            if (!*p)
                break;
        }
    }
    return numbers;
}

// In a property list a dict holds its keys and values as alternating siblings, so the value is the
// element right after the matching key. A null dict gives null, which lets lookups be chained
// without a check at each step.
const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const std::string& key)
{
    for (const auto* k = dict ? dict->FirstChildElement("key") : nullptr; k;
         k = k->NextSiblingElement("key")) {
        if (k->GetText() && key == k->GetText())
            return k->NextSiblingElement();
    }
    return nullptr;
}

} // namespace

std::optional<Pixels> decodePicture(const std::string& file)
{
    // The match is case-sensitive and by name alone, so ".jpeg" or ".PNG" yields nothing.
    if (endsWith(file, ".png"))
        return decodePng(file);
    if (endsWith(file, ".jpg"))
        return decodeJpeg(file);
    return std::nullopt;
}

std::optional<SheetInfo> readSheet(const std::string& file)
{
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS)
        return std::nullopt;
    const auto* plist = doc.FirstChildElement("plist");
    const auto* root = plist ? plist->FirstChildElement("dict") : nullptr;
    const auto* frames = valueOf(root, "frames");
    const auto* metadata = valueOf(root, "metadata");
    if (!frames || !metadata)
        return std::nullopt;

    SheetInfo sheet;
    for (const auto* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const auto* rect = valueOf(k->NextSiblingElement("dict"), "frame");
        const std::vector<int> r = numbersIn(rect ? rect->GetText() : nullptr);
        // One malformed frame rejects the whole sheet rather than being skipped.
        if (r.size() != 4 || !k->GetText())
            return std::nullopt;
        FrameRect frame{r[0], r[1], r[2], r[3]};
        const auto* entry = k->NextSiblingElement("dict");
        const auto* sourceSize = valueOf(entry, "sourceSize");
        const auto* kept = valueOf(entry, "sourceColorRect");
        const auto* offset = valueOf(entry, "offset");
        const std::vector<int> whole = numbersIn(sourceSize ? sourceSize->GetText() : nullptr);
        const std::vector<int> part = numbersIn(kept ? kept->GetText() : nullptr);
        // The kept part must be as large as the frame's rectangle: a frame of {{10,20},{30,40}}
        // fits a kept part of {{5,6},{30,40}} but not one of {{5,6},{30,41}}. The offset is
        // scanned as doubles because it may hold halves, which the integer reader would split in
        // two.
        if (whole.size() != 2 || part.size() != 4 || part[2] != frame.w || part[3] != frame.h || !offset ||
            !offset->GetText() || std::sscanf(offset->GetText(), "{%lf,%lf}", &frame.offsetX, &frame.offsetY) != 2)
            return std::nullopt;
        frame.sourceW = whole[0];
        frame.sourceH = whole[1];
        frame.keptX = part[0];
        frame.keptY = part[1];
        sheet.frames[k->GetText()] = frame;
    }
    const auto* format = valueOf(metadata, "format");
    const auto* texture = valueOf(metadata, "textureFileName");
    const auto* sizeText = valueOf(metadata, "size");
    const std::vector<int> size = numbersIn(sizeText ? sizeText->GetText() : nullptr);
    if (!format || !texture || !texture->GetText() || size.size() != 2)
        return std::nullopt;
    // A format that isn't a number becomes 0; only a missing entry rejects the sheet.
    sheet.format = format->IntText(0);
    sheet.textureFileName = texture->GetText();
    sheet.width = size[0];
    sheet.height = size[1];
    return sheet;
}

Pixels wholeFrame(const Pixels& sheet, const FrameRect& frame)
{
    Pixels whole;
    whole.width = frame.sourceW;
    whole.height = frame.sourceH;
    // Starts fully transparent, so everything outside the kept part stays so.
    whole.rgba.assign(static_cast<size_t>(whole.width) * whole.height * 4, 0);
    for (int y = 0; y < frame.h; ++y) {
        // Rows are copied without clipping, so the rectangle must lie inside the sheet and the
        // kept part inside the whole frame. In a sheet 100 wide, a frame at (10, 20) starts at
        // byte (20 * 100 + 10) * 4 = 8040.
        const auto* from = &sheet.rgba[(static_cast<size_t>(frame.y + y) * sheet.width + frame.x) * 4];
        std::copy(from, from + static_cast<size_t>(frame.w) * 4,
                  &whole.rgba[(static_cast<size_t>(frame.keptY + y) * whole.width + frame.keptX) * 4]);
    }
    return whole;
}

Manifest readManifest(const std::string& file)
{
    Manifest manifest;
    // A file that can't be opened gives an empty manifest, not an error.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t space = line.find(' ');
        // Only the first space splits the line, so frame names may contain spaces but sheet paths
        // may not: "a.plist big tree" gives "a.plist" and "big tree".
        if (space != std::string::npos) {
            manifest.frames.emplace_back(line.substr(0, space), line.substr(space + 1));
        } else if (endsWith(line, ".plist")) {
            manifest.sheets.push_back(line);
        } else {
            manifest.pictures.push_back(line);
        }
    }
    return manifest;
}

std::string assetsRoot()
{
    const char* root = std::getenv("VELMORA_ASSETS");
    return root ? root : "";
}

} // namespace velmora_test
