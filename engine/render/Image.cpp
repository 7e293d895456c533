/*
 * Turns PNG or JPEG bytes into tightly packed RGBA pixels, top row first, and writes such pixels
 * out as PNG. Image::decode() picks the decoder by the leading bytes, while sizeOf() reads only
 * the header. Both refuse sides above kMaxPictureSide, and decoding checks this before it
 * allocates the pixel buffer. libpng reports errors by return value, but libjpeg's error handler
 * must not return, so the JPEG helpers run under a JpegErrorTrap that jumps back out. A picture
 * that cannot be decoded comes back as an empty optional.
 */
#include "engine/render/Image.h"

#include <cassert>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "engine/host/Console.h"

namespace engine {
namespace {

constexpr std::size_t kChannels = 4;
// Larger than any texture a phone's GL takes; a header claiming more is damaged, and believing it
// would mean allocating gigabytes before the pixel data proves it false.
constexpr unsigned kMaxPictureSide = 8192;

// Logs the refusal itself, so callers only clean up and return. At the limit of 8192 x 8192 the
// RGBA pixels take 256 MiB.
bool isPlausibleSize(unsigned width, unsigned height, const std::string& name)
{
    if (width <= kMaxPictureSide && height <= kMaxPictureSide) {
        return true;
    }
    writeConsoleLine("the picture " + name + " claims " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels, more than " + std::to_string(kMaxPictureSide) + " on a side; it is not read");
    return false;
}

bool isPng(const std::vector<std::uint8_t>& bytes)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof(signature) && std::memcmp(bytes.data(), signature, sizeof(signature)) == 0;
}

bool isJpeg(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes, const std::string& name)
{
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        writeConsoleLine("cannot read the PNG picture " + name + ": " + png.message);
        return std::nullopt;
    }
    // The read has begun, so libpng holds memory that must be freed when the picture is refused
    // here; otherwise png_image_finish_read() releases it.
    if (!isPlausibleSize(png.width, png.height, name)) {
        png_image_free(&png);
        return std::nullopt;
    }
    // Set between the two reads: libpng converts whatever the file holds to this format, and
    // PNG_IMAGE_SIZE uses it to work out the buffer, width x height x 4 bytes.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
        writeConsoleLine("cannot decode the PNG picture " + name + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return Image(static_cast<int>(png.width), static_cast<int>(png.height), std::move(pixels));
}

// `manager` must stay the first member: libjpeg hands back a pointer to it, and onJpegError()
// casts that to the whole trap.
struct JpegErrorTrap
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit never returns. The text is formatted before the jump, while the
// decompressor still exists; the setjmp branch then destroys it.
void onJpegError(j_common_ptr info)
{
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Kept free of objects with destructors: a decoding error leaves through longjmp.
bool decodeJpegInto(const std::vector<std::uint8_t>& bytes, const std::string& name, std::vector<std::uint8_t>* pixels,
                    int* width, int* height, JpegErrorTrap* trap)
{
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&trap->manager);
    trap->manager.error_exit = onJpegError;
    // setjmp answers 0 at first and 1 when onJpegError() jumps back here, so it must run before
    // any libjpeg call that can fail.
    if (setjmp(trap->jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!isPlausibleSize(info.image_width, info.image_height, name)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Must come after the header is read, which fills in the defaults, and before decompression
    // starts. This libjpeg-turbo extension yields four bytes a pixel, with alpha 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    pixels->resize(static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height) * kChannels);
    // jpeg_read_scanlines() advances output_scanline, which therefore gives both the end of the
    // loop and the row's place in the buffer.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels->data() + static_cast<std::size_t>(info.output_scanline) *
                                            static_cast<std::size_t>(*width) * kChannels;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Kept free of objects with destructors: a reading error leaves through longjmp.
void readJpegSize(const std::vector<std::uint8_t>& bytes, unsigned* width, unsigned* height, JpegErrorTrap* trap)
{
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&trap->manager);
    trap->manager.error_exit = onJpegError;
    // Drops the warnings libjpeg would print to stderr by default; an error still jumps out and
    // gives 0 x 0, which sizeOf() turns into no size.
    trap->manager.output_message = [](j_common_ptr) {};
    if (setjmp(trap->jump) != 0) {
        jpeg_destroy_decompress(&info);
        *width = *height = 0;
        return;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    *width = info.image_width;
    *height = info.image_height;
    jpeg_destroy_decompress(&info);
}

std::optional<Image> decodeJpeg(const std::vector<std::uint8_t>& bytes, const std::string& name)
{
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    JpegErrorTrap trap{};
    if (!decodeJpegInto(bytes, name, &pixels, &width, &height, &trap)) {
        // An empty message: the refusal was logged already.
        if (trap.message[0] != '\0') {
            writeConsoleLine("cannot decode the JPEG picture " + name + ": " + trap.message);
        }
        return std::nullopt;
    }
    return Image(width, height, std::move(pixels));
}

} // namespace

Image::Image(int width, int height)
    : m_width(width), m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels, 0)
{
}

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : m_width(width), m_height(height), m_pixels(std::move(rgba))
{
    assert(m_pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels &&
           "the pixel buffer must hold width x height RGBA pixels");
    // Where assert is compiled out, a buffer of the wrong size gives an empty 0 x 0 picture
    // instead of sides that reach past the pixels.
    if (m_pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels) {
        m_width = m_height = 0;
        m_pixels.clear();
    }
}

std::optional<Image> Image::decode(const std::vector<std::uint8_t>& bytes, const std::string& nameForLog)
{
    if (isPng(bytes)) {
        return decodePng(bytes, nameForLog);
    }
    if (isJpeg(bytes)) {
        return decodeJpeg(bytes, nameForLog);
    }
    writeConsoleLine("not a PNG or JPEG picture: " + nameForLog);
    return std::nullopt;
}

std::optional<std::pair<int, int>> Image::sizeOf(const std::vector<std::uint8_t>& bytes)
{
    unsigned width = 0;
    unsigned height = 0;
    // A PNG: the signature, then the header chunk: length, "IHDR", width and height as big-endian words.
    constexpr std::size_t kPngHeaderEnd = 24;
    // The signature takes bytes 0 to 7, the length 8 to 11 and the chunk type 12 to 15, so width
    // starts at 16 and height at 20.
    if (isPng(bytes) && bytes.size() >= kPngHeaderEnd && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        const auto word = [&bytes](std::size_t at) {
            // The bytes 00 00 02 80 give 2 * 256 + 128 = 640.
            return (static_cast<unsigned>(bytes[at]) << 24) | (static_cast<unsigned>(bytes[at + 1]) << 16) |
                   (static_cast<unsigned>(bytes[at + 2]) << 8) | static_cast<unsigned>(bytes[at + 3]);
        };
        width = word(16);
        height = word(20);
    } else if (isJpeg(bytes)) {
        JpegErrorTrap trap{};
        readJpegSize(bytes, &width, &height, &trap);
    }
    // Both sides are still 0 when no header could be read, so one test covers that and sides out
    // of range. This function logs nothing.
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

Image Image::fromBottomUpRows(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    Image image(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kChannels;
    // Too few bytes give a fully transparent picture of the asked size; extra bytes are ignored.
    if (rgba.size() < rowBytes * static_cast<std::size_t>(height)) {
        return image;
    }
    for (int y = 0; y < height; ++y) {
        // The top row comes from the last source row: with height 3, y = 0 copies row 2 and y = 2
        // copies row 0.
        std::memcpy(image.pixelAt(0, y), rgba.data() + rowBytes * static_cast<std::size_t>(height - 1 - y),
                    rowBytes);
    }
    return image;
}

bool Image::savePng(const std::string& path) const
{
    if (empty()) {
        writeConsoleLine("not writing an empty picture to " + path);
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(m_width);
    png.height = static_cast<png_uint_32>(m_height);
    png.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&png, path.c_str(), 0, m_pixels.data(), 0, nullptr) == 0) {
        writeConsoleLine("cannot write the PNG file " + path + ": " + png.message);
        return false;
    }
    return true;
}

const std::uint8_t* Image::pixelAt(int x, int y) const
{
    assert(x >= 0 && y >= 0 && x < m_width && y < m_height && "pixel outside the picture");
    // In a picture 10 wide, (3, 2) is at byte (2 * 10 + 3) * 4 = 92.
    return m_pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                              static_cast<std::size_t>(x)) * kChannels;
}

std::uint8_t* Image::pixelAt(int x, int y)
{
    return const_cast<std::uint8_t*>(static_cast<const Image&>(*this).pixelAt(x, y));
}

} // namespace engine
