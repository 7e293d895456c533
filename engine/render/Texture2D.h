#pragma once
// A picture the renderer can draw. It holds its pixels in memory until they are uploaded to GL,
// the first time it is bound in a context, so pictures can be loaded, sized and laid out without
// any GL context. A picture read from a file then lets its pixels go (GL has them, and the file
// has them again for a later context); a picture made in memory keeps them, since nothing else
// could give them back. A picture drawn in parts keeps none either: its maker draws it again
// for a later context. A render target instead has its content made by GL.
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"

namespace engine {

class Texture2D : public Ref
{
public:
    /// Autoreleased; null for an empty picture.
    static Texture2D* createWithImage(Image image);
    /// From raw RGBA, 8 bits per channel, the top row first; `rgba` holds width x height x 4 bytes.
    static Texture2D* createWithData(const std::uint8_t* rgba, int width, int height);
    /// The picture decoded from the file at `fullPath`: its pixels leave memory once uploaded,
    /// and are decoded from the file again when a later context needs them. Autoreleased; null
    /// for an empty picture.
    static Texture2D* createWithFile(const std::string& fullPath, Image decoded);
    /// As `createWithFile`, for a picture of `width` x `height` whose pixels are still being
    /// decoded (see PictureDecoder): it can be sized, laid out and drawn at once; its first upload
    /// waits for them if they have not arrived. Pixels that turn out unreadable are not drawn.
    static Texture2D* createDecoding(const std::string& fullPath, int width, int height,
                                     std::future<std::optional<Image>> pixels);
    /// As `createWithFile`, for a picture of `width` x `height` that is not needed yet: it is made
    /// at rest (see `rest`). Autoreleased; null for an empty size.
    static Texture2D* createAtRest(const std::string& fullPath, int width, int height);

    /// Draws every part of a picture drawn in parts again, with `updateRegion`.
    using Redraw = std::function<void(Texture2D&)>;
    /// A picture of `width` x `height` that its maker draws in parts with `updateRegion` and that
    /// keeps no copy of its pixels: each part waits in memory only until the next bind sends it
    /// to GL. A later context (the first one lost) gets the whole picture from `redraw`, at its
    /// first bind there. Pixels no part has covered are undefined: nothing may draw from them.
    /// Autoreleased; null for an empty size.
    static Texture2D* createDrawnInParts(int width, int height, Redraw redraw);

    bool initWithImage(Image image);
    /// A texture whose pixels GL draws (a render target); it has no copy in memory.
    bool initAsRenderTarget(int width, int height);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    /// One design unit per pixel.
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    /// The pixels held in memory: empty for a file's picture once uploaded, and for a render target.
    const Image& getImage() const { return m_image; }
    bool hasPixelsInMemory() const { return !m_image.empty(); }
    /// Whether pixels are still to come from a decoder (true until the first upload).
    bool isDecoding() const { return m_decoding.valid(); }
    /// Whether the first upload can be done without waiting for a decoder.
    bool isReadyToUpload() const;
    /// Lets a picture read from a file leave memory while nothing draws it: its GL copy and any
    /// pixels go, its size stays, so sprites and frames of it stay as they are. The next bind
    /// decodes the file again and waits for it, unless `wake` has handed over pixels on their
    /// way. A picture made in memory and a render target stay: nothing could give them back.
    void rest();
    /// Whether the picture is at rest: read from a file, with no pixels, none on their way and no
    /// GL copy.
    bool isResting() const;
    /// Hands a picture at rest the pixels a decoder is making (see PictureDecoder); they are
    /// uploaded in parts or at the next bind, which waits for them if they have not arrived.
    void wake(std::future<std::optional<Image>> pixels);
    /// The file a picture was read from; empty for one made in memory.
    const std::string& getSourcePath() const { return m_sourcePath; }
    /// Sends the next rows of a picture read from a file to GL, about `maxBytes` of them (at least
    /// one row), so that a large picture reaches GL over several frames instead of stalling one.
    /// Never waits for a decoder. Returns the bytes sent; a bind meanwhile sends the rest at once.
    /// A picture made in memory or a render target is uploaded whole.
    std::size_t uploadPart(std::size_t maxBytes);
    /// Whether some rows of the picture are in GL and the others are still to be sent.
    bool isPartlyUploaded() const { return m_rowsUploaded > 0; }
    /// Replaces the pixels (same or new size), which are then kept in memory as a picture made in
    /// memory; uploaded again at the next bind.
    void updateImage(Image image);
    /// Copies `source` into the pixels of a picture made in memory (or drawn in parts) with its
    /// top-left corner at (x, y) (it must fit); only the rows it covers are uploaded again, at
    /// the next bind.
    void updateRegion(const Image& source, int x, int y);

    /// Binds to texture unit 0, uploading first where this context has no copy. False when no GL
    /// context is current.
    bool bind();
    /// The GL name in the current context (made if needed); 0 when no context is current.
    GLuint getName();

    Texture2D() = default;
    ~Texture2D() override;

private:
    bool ensureUploaded();
    bool upload();
    /// Makes the current context's copy afresh the next time it is needed.
    void forgetUpload(std::uint64_t context);
    /// Makes the GL texture of the picture's size, with these pixels or (null) none yet.
    bool allocateStorage(const void* pixels);
    bool uploadRows(int top, int bottom);
    bool takeFilePixels();
    bool readFile();
    bool takeDecodedPixels();
    void sendParts();
    void deleteName();

    /// A part of a picture drawn in parts, waiting for the next bind.
    struct Part
    {
        Image pixels;
        int x = 0;
        int y = 0;
    };

    Image m_image;
    /// The file a picture was read from; empty for one made in memory.
    std::string m_sourcePath;
    std::future<std::optional<Image>> m_decoding;
    /// Set for a picture drawn in parts.
    Redraw m_redraw;
    std::vector<Part> m_parts;
    /// A picture drawn in parts whose earlier context is gone: its parts are to be drawn again.
    bool m_redrawDue = false;
    int m_width = 0;
    int m_height = 0;
    bool m_renderTarget = false;
    bool m_dirty = true;
    /// Rows changed since the last upload, [m_dirtyTop, m_dirtyBottom); empty when equal.
    int m_dirtyTop = 0;
    int m_dirtyBottom = 0;
    /// Rows [0, m_rowsUploaded) of a picture being sent in parts are in GL; 0 when none is.
    int m_rowsUploaded = 0;
    GLuint m_name = 0;
    std::uint64_t m_context = 0;
};

} // namespace engine
