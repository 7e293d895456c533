#include "tools/artgen/Output.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <jpeglib.h>
#include <png.h>
#include <sstream>

namespace artgen {

namespace {

constexpr int kMaxSheetSide = 4096;
constexpr int kSheetPadding = 2;
constexpr int kThumbSide = 150;

// Cairo keeps premultiplied native-endian ARGB; files want straight RGBA.
void unpremultiplyRow(const std::uint8_t* src, int width, std::uint8_t* dst, bool keepAlpha)
{
    const auto* px = reinterpret_cast<const std::uint32_t*>(src);
    for (int x = 0; x < width; ++x) {
        const std::uint32_t v = px[x];
        const unsigned a = v >> 24;
        unsigned r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
        if (a != 0 && a != 255) {
            r = std::min(255u, (r * 255 + a / 2) / a);
            g = std::min(255u, (g * 255 + a / 2) / a);
            b = std::min(255u, (b * 255 + a / 2) / a);
        }
        *dst++ = static_cast<std::uint8_t>(r);
        *dst++ = static_cast<std::uint8_t>(g);
        *dst++ = static_cast<std::uint8_t>(b);
        if (keepAlpha)
            *dst++ = static_cast<std::uint8_t>(a);
    }
}

struct SurfaceRows
{
    int width, height, stride;
    const std::uint8_t* data;

    const std::uint8_t* row(int y) const { return data + static_cast<ptrdiff_t>(y) * stride; }
};

SurfaceRows rowsOf(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    return {cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
            cairo_image_surface_get_stride(surface), cairo_image_surface_get_data(surface)};
}

struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

bool ensureParent(const std::string& file)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    return !ec;
}

std::string sheetPicturePath(const std::string& plistPath)
{
    return plistPath.substr(0, plistPath.size() - std::string(".plist").size()) + ".png";
}

struct Placement
{
    int x, y;
};

// Shelf packing in the given order; returns the sheet height for the given width.
int packShelves(const std::vector<std::pair<int, int>>& sizes, const std::vector<size_t>& order, int width,
                std::vector<Placement>& out)
{
    out.assign(sizes.size(), {0, 0});
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const auto [w, h] = sizes[i];
        if (x > 0 && x + w > width) {
            x = 0;
            y += shelf + kSheetPadding;
            shelf = 0;
        }
        out[i] = {x, y};
        x += w + kSheetPadding;
        shelf = std::max(shelf, h);
    }
    return y + shelf;
}

// The part of a frame its sheet keeps: every pixel that is not fully transparent, and one
// transparent pixel around them where the frame has room. A sprite draws the kept part only, at
// its place in the whole frame; that ring keeps what linear filtering reads at the edges as it
// was, so the frame draws exactly as before and the pixels outside add nothing.
struct Kept
{
    int x, y, w, h;
};

Kept keptPartOf(const Canvas& frame)
{
    const SurfaceRows rows = rowsOf(frame.surface());
    int left = rows.width, top = rows.height, right = -1, bottom = -1;
    for (int y = 0; y < rows.height; ++y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(rows.row(y));
        for (int x = 0; x < rows.width; ++x) {
            if ((px[x] >> 24) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {0, 0, rows.width, rows.height};
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(rows.width - 1, right + 1);
    bottom = std::min(rows.height - 1, bottom + 1);
    return {left, top, right - left + 1, bottom - top + 1};
}

// Copies the kept part of a frame into the atlas at (x, y), pixel for pixel.
void copyKept(const Canvas& frame, const Kept& kept, Canvas& atlas, int x, int y)
{
    const SurfaceRows from = rowsOf(frame.surface());
    const SurfaceRows to = rowsOf(atlas.surface());
    for (int row = 0; row < kept.h; ++row) {
        std::memcpy(const_cast<std::uint8_t*>(to.row(y + row)) + static_cast<size_t>(x) * 4,
                    from.row(kept.y + row) + static_cast<size_t>(kept.x) * 4, static_cast<size_t>(kept.w) * 4);
    }
    cairo_surface_mark_dirty(atlas.surface());
}

// A plist number: a whole number, or one with a half.
std::string plistNumber(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

bool writePng(const std::string& file, cairo_surface_t* surface)
{
    const SurfaceRows rows = rowsOf(surface);
    FILE* fp = std::fopen(file.c_str(), "wb");
    if (!fp)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<std::uint8_t> row(static_cast<size_t>(rows.width) * 4);
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, fp);
        png_set_compression_level(png, 3);
        png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width), static_cast<png_uint_32>(rows.height),
                     8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < rows.height; ++y) {
            unpremultiplyRow(rows.row(y), rows.width, row.data(), true);
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(fp) == 0 && ok;
}

bool writeJpeg(const std::string& file, cairo_surface_t* surface, int quality)
{
    const SurfaceRows rows = rowsOf(surface);
    FILE* fp = std::fopen(file.c_str(), "wb");
    if (!fp)
        return false;
    jpeg_compress_struct jpeg{};
    JpegError error{};
    jpeg.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    std::vector<std::uint8_t> row(static_cast<size_t>(rows.width) * 3);
    bool ok = true;
    if (setjmp(error.jump) == 0) {
        jpeg_create_compress(&jpeg);
        jpeg_stdio_dest(&jpeg, fp);
        jpeg.image_width = static_cast<JDIMENSION>(rows.width);
        jpeg.image_height = static_cast<JDIMENSION>(rows.height);
        jpeg.input_components = 3;
        jpeg.in_color_space = JCS_RGB;
        jpeg_set_defaults(&jpeg);
        jpeg_set_quality(&jpeg, quality, TRUE);
        jpeg_start_compress(&jpeg, TRUE);
        while (jpeg.next_scanline < jpeg.image_height) {
            unpremultiplyRow(rows.row(static_cast<int>(jpeg.next_scanline)), rows.width, row.data(), false);
            JSAMPROW scanline[1] = {row.data()};
            jpeg_write_scanlines(&jpeg, scanline, 1);
        }
        jpeg_finish_compress(&jpeg);
    } else {
        ok = false;
    }
    jpeg_destroy_compress(&jpeg);
    return std::fclose(fp) == 0 && ok;
}

Sheet::Sheet(std::string plistPath) : m_plistPath(std::move(plistPath)) {}

void Sheet::add(std::string frameName, Canvas frame, bool startsRun)
{
    m_frames.push_back({std::move(frameName), std::move(frame), startsRun});
}

Output::Output(std::string assetsRoot, unsigned workers) : m_root(std::move(assetsRoot))
{
    for (unsigned i = 0; i < std::max(1u, workers); ++i)
        m_workers.emplace_back([this] { work(); });
}

Output::~Output()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers)
        t.join();
}

void Output::queue(std::string path, Canvas canvas)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back({std::move(path), std::move(canvas)});
    }
    m_wake.notify_one();
}

void Output::work()
{
    for (;;) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        ++m_busy;
        lock.unlock();
        writeFile(job.path, job.canvas);
        lock.lock();
        --m_busy;
        if (m_busy == 0 && m_jobs.empty())
            m_idle.notify_all();
    }
}

bool Output::finish()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_busy == 0 && m_jobs.empty(); });
    return m_ok;
}

bool Output::writeFile(const std::string& path, const Canvas& canvas)
{
    const std::string file = m_root + "/" + path;
    bool ok = ensureParent(file);
    if (ok) {
        const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
        ok = jpeg ? writeJpeg(file, canvas.surface(), 90) : writePng(file, canvas.surface());
    }
    if (!ok) {
        std::fprintf(stderr, "[artgen] cannot write %s\n", file.c_str());
        m_ok = false;
    }
    return ok;
}

void Output::picture(const std::string& path, Canvas canvas)
{
    remember(path, canvas);
    m_written.push_back(path);
    queue(path, std::move(canvas));
}

void Output::sheet(Sheet&& sheet)
{
    std::vector<Kept> kept;
    std::vector<std::pair<int, int>> sizes;
    int widest = 0;
    for (const auto& f : sheet.m_frames) {
        kept.push_back(keptPartOf(f.picture));
        sizes.emplace_back(kept.back().w, kept.back().h);
        widest = std::max(widest, kept.back().w);
    }
    // Taller parts first make fuller shelves; equal heights keep the frames' order.
    std::vector<size_t> order(sizes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&sizes](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
    // The width that gives the smallest picture, then the squarest one: the sheet is held in
    // memory as it is, so every empty pixel costs four bytes (GL ES 2 draws any width, without
    // mipmaps and clamped at the edges, as every picture of the game is drawn).
    std::vector<Placement> places;
    int width = 0, height = 0;
    std::vector<Placement> trial;
    for (int w = widest; w <= kMaxSheetSide; ++w) {
        const int h = packShelves(sizes, order, w, trial);
        if (h > kMaxSheetSide)
            continue;
        const long area = static_cast<long>(w) * h;
        const long best = static_cast<long>(width) * height;
        const bool better =
            width == 0 || area < best || (area == best && std::max(w, h) < std::max(width, height));
        if (better) {
            width = w;
            height = h;
            places = trial;
        }
    }
    if (width == 0) {
        std::fprintf(stderr, "[artgen] sheet %s does not fit in %d x %d\n", sheet.plistPath().c_str(),
                     kMaxSheetSide, kMaxSheetSide);
        m_ok = false;
        return;
    }

    Canvas atlas(width, height);
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
          << "  <key>frames</key>\n  <dict>\n";
    for (size_t i = 0; i < sheet.m_frames.size(); ++i) {
        const auto& f = sheet.m_frames[i];
        const Kept& k = kept[i];
        const int w = f.picture.width(), h = f.picture.height();
        copyKept(f.picture, k, atlas, places[i].x, places[i].y);
        // The kept part's centre from the whole frame's centre, y up.
        const double offsetX = k.x + k.w / 2.0 - w / 2.0;
        const double offsetY = h / 2.0 - (k.y + k.h / 2.0);
        plist << "    <key>" << f.name << "</key>\n    <dict>\n"
              << "      <key>frame</key><string>{{" << places[i].x << "," << places[i].y << "},{" << k.w << ","
              << k.h << "}}</string>\n"
              << "      <key>offset</key><string>{" << plistNumber(offsetX) << "," << plistNumber(offsetY)
              << "}</string>\n"
              << "      <key>rotated</key><false/>\n"
              << "      <key>sourceSize</key><string>{" << w << "," << h << "}</string>\n"
              << "      <key>sourceColorRect</key><string>{{" << k.x << "," << k.y << "},{" << k.w << "," << k.h
              << "}}</string>\n    </dict>\n";
        if (f.startsRun)
            remember(sheet.plistPath() + ":" + f.name, f.picture);
    }
    const std::string picturePath = sheetPicturePath(sheet.plistPath());
    const std::string textureName = std::filesystem::path(picturePath).filename().string();
    plist << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
          << "    <key>format</key><integer>2</integer>\n"
          << "    <key>textureFileName</key><string>" << textureName << "</string>\n"
          << "    <key>size</key><string>{" << width << "," << height << "}</string>\n"
          << "  </dict>\n</dict>\n</plist>\n";

    queue(picturePath, std::move(atlas));
    const std::string plistFile = m_root + "/" + sheet.plistPath();
    std::ofstream out;
    if (ensureParent(plistFile))
        out.open(plistFile, std::ios::binary | std::ios::trunc);
    out << plist.str();
    out.close();
    if (!out) {
        std::fprintf(stderr, "[artgen] cannot write %s\n", plistFile.c_str());
        m_ok = false;
        return;
    }
    m_written.push_back(picturePath);
    m_written.push_back(sheet.plistPath());
    for (const auto& f : sheet.m_frames)
        m_written.push_back(sheet.plistPath() + ":" + f.name);
}

void Output::remember(const std::string& name, const Canvas& canvas)
{
    const double scale =
        std::min(1.0, static_cast<double>(kThumbSide) / std::max(canvas.width(), canvas.height()));
    const int w = std::max(1, static_cast<int>(canvas.width() * scale + 0.5));
    const int h = std::max(1, static_cast<int>(canvas.height() * scale + 0.5));
    Canvas thumb(w, h);
    canvas.drawInto(thumb.cr(), 0, 0, scale);
    m_thumbnails.push_back({name, std::move(thumb), canvas.width(), canvas.height()});
}

bool Output::writeContactSheet(const std::string& file) const
{
    constexpr int kCellW = 250, kCellH = 220, kColumns = 14;
    const int count = static_cast<int>(m_thumbnails.size());
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    Canvas sheet(kCellW * kColumns, kCellH * rows);
    cairo_t* cr = sheet.cr();
    setColour(cr, hex(0x2b2f3a));
    cairo_paint(cr);
    for (int i = 0; i < count; ++i) {
        const Thumbnail& t = m_thumbnails[static_cast<size_t>(i)];
        const double x0 = (i % kColumns) * kCellW, y0 = (i / kColumns) * kCellH;
        const double tx = x0 + (kCellW - t.picture.width()) / 2.0, ty = y0 + 8;
        // A checkerboard shows transparency; the frame shows where the picture's edges are.
        for (int cy = 0; cy < t.picture.height(); cy += 10) {
            for (int cx = 0; cx < t.picture.width(); cx += 10) {
                setColour(cr, ((cx + cy) / 10) % 2 ? hex(0x9aa0a8) : hex(0x70757d));
                cairo_rectangle(cr, tx + cx, ty + cy, std::min(10, t.picture.width() - cx),
                                std::min(10, t.picture.height() - cy));
                cairo_fill(cr);
            }
        }
        t.picture.drawInto(cr, tx, ty, 1.0);
        setColour(cr, hex(0xffd54a, 0.8));
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, tx - 0.5, ty - 0.5, t.picture.width() + 1, t.picture.height() + 1);
        cairo_stroke(cr);
        // Folder or sheet on the first line, the picture or frame on the second, its size below.
        const size_t colon = t.name.find(':');
        const size_t split = colon != std::string::npos ? colon : t.name.rfind('/');
        const std::string where = split == std::string::npos ? "" : t.name.substr(0, split);
        const std::string leaf = split == std::string::npos ? t.name : t.name.substr(split + 1);
        const double cx = x0 + kCellW / 2.0, ly = y0 + kThumbSide + 22;
        centredText(cr, where, cx, ly, 11, hex(0xb8c0cc), {}, 0, false);
        centredText(cr, leaf, cx, ly + 15, 12, hex(0xffffff), {}, 0, false);
        centredText(cr, std::to_string(t.sourceWidth) + " x " + std::to_string(t.sourceHeight), cx, ly + 30,
                    11, hex(0xffd54a), {}, 0, false);
    }
    return ensureParent(file) && writePng(file, sheet.surface());
}

} // namespace artgen
