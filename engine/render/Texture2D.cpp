/*
 * Brings a picture's pixels from memory, a decoder's future or a file into a GL texture, as late
 * as possible. Both bind() and getName() go through ensureUploaded(), which does a full upload
 * while m_dirty is set and otherwise sends just the changed rows or waiting parts. uploadPart()
 * spreads the upload of a file's picture over several calls, and m_rowsUploaded tells
 * ensureUploaded() where to carry on. m_name has a meaning only together with m_context: once
 * another context is current, forgetUpload() drops the name and marks the picture dirty. No lock
 * is taken, so calls on one texture must not overlap.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <new>

#include "engine/render/GLStateCache.h"

#include <cstring>
#include <string>

#include "engine/base/Ref.h"
#include "engine/host/Console.h"
#include "engine/host/AssetFiles.h"
#include "engine/render/GLContext.h"

namespace engine {

Texture2D* Texture2D::createWithImage(Image image)
{
    return makeVia(&Texture2D::initWithImage, std::move(image));
}

Texture2D* Texture2D::createWithData(const std::uint8_t* rgba, int width, int height)
{
    if (rgba == nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    // Widened before multiplying, because the product can exceed an int: 30000 x 30000 x 4 is
    // 3,600,000,000.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return createWithImage(Image(width, height, std::vector<std::uint8_t>(rgba, rgba + bytes)));
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath, Image decoded)
{
    Texture2D* texture = createWithImage(std::move(decoded));
    if (texture != nullptr) {
        // Set after the image, since updateImage() clears the path. From here on ensureUploaded()
        // drops the pixels once GL has them.
        texture->m_sourcePath = fullPath;
    }
    return texture;
}

Texture2D* Texture2D::createDecoding(const std::string& fullPath, int width, int height,
                                     std::future<std::optional<Image>> pixels)
{
    // A future without a result to wait for is refused, because m_decoding.valid() is what later
    // says that pixels are still to come.
    if (width <= 0 || height <= 0 || !pixels.valid()) {
        return nullptr;
    }
    return autoreleaseInitialised(new (std::nothrow) Texture2D(), [&](Texture2D& texture) {
        texture.m_width = width;
        texture.m_height = height;
        texture.m_sourcePath = fullPath;
        texture.m_decoding = std::move(pixels);
        return true;
    });
}

// A path with no pixels, no future and no name satisfies isResting() from the start. Unless wake()
// comes first, the first bind ends in readFile().
Texture2D* Texture2D::createAtRest(const std::string& fullPath, int width, int height)
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    return autoreleaseInitialised(new (std::nothrow) Texture2D(), [&](Texture2D& texture) {
        texture.m_width = width;
        texture.m_height = height;
        texture.m_sourcePath = fullPath;
        return true;
    });
}

Texture2D* Texture2D::createDrawnInParts(int width, int height, Redraw redraw)
{
    if (width <= 0 || height <= 0 || !redraw) {
        return nullptr;
    }
    return autoreleaseInitialised(new (std::nothrow) Texture2D(), [&](Texture2D& texture) {
        texture.m_width = width;
        texture.m_height = height;
        // m_redrawDue stays false: the first context gets its content from the maker's own
        // updateRegion() calls, and the callback runs only for a later context.
        texture.m_redraw = std::move(redraw);
        return true;
    });
}

void Texture2D::rest()
{
    if (m_sourcePath.empty() || m_renderTarget) {
        return;
    }
    deleteName();
    m_image = Image();
    m_decoding = {};
    m_dirty = true;
    m_rowsUploaded = 0;
}

// Also true after readFile() has failed, since that leaves the path but no pixels and no name;
// wake() can then give the picture another try.
bool Texture2D::isResting() const
{
    return !m_sourcePath.empty() && !m_renderTarget && m_image.empty() && !m_decoding.valid() && m_name == 0;
}

void Texture2D::wake(std::future<std::optional<Image>> pixels)
{
    if (isResting() && pixels.valid()) {
        m_decoding = std::move(pixels);
        // Needed because a failed upload leaves m_dirty false, and ensureUploaded() would then
        // never look at the new pixels.
        m_dirty = true;
    }
}

bool Texture2D::isReadyToUpload() const
{
    // A wait of zero seconds only polls. A future made with std::launch::deferred never reports
    // ready here, so uploadPart() would never take it.
    return !m_decoding.valid() || m_decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Texture2D::~Texture2D()
{
    deleteName();
}

bool Texture2D::initWithImage(Image image)
{
    if (image.empty()) {
        return false;
    }
    updateImage(std::move(image));
    return true;
}

bool Texture2D::initAsRenderTarget(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return false;
    }
    m_renderTarget = true;
    m_width = width;
    m_height = height;
    m_dirty = true;
    return true;
}

// The old path, future, callback and parts all have to go, since each would steer the next upload
// to another source. The GL name stays, so that upload refills the same texture instead of making
// a new one.
void Texture2D::updateImage(Image image)
{
    m_width = image.width();
    m_height = image.height();
    m_image = std::move(image);
    m_sourcePath.clear();
    m_decoding = {};
    m_redraw = nullptr;
    m_parts.clear();
    m_renderTarget = false;
    m_dirty = true;
    m_rowsUploaded = 0;
}

void Texture2D::updateRegion(const Image& source, int x, int y)
{
    assert(m_sourcePath.empty() && "only a picture made in memory is changed in place");
    if (m_renderTarget || !m_sourcePath.empty() || x < 0 || y < 0 || x + source.width() > m_width ||
        y + source.height() > m_height) {
        return;
    }
    // No pixels are kept to copy into, so the part waits with an image of its own, and the caller
    // may change `source` afterwards.
    if (m_redraw) {
        m_parts.push_back(Part{source, x, y});
        return;
    }
    for (int row = 0; row < source.height(); ++row) {
        std::copy_n(source.pixelAt(0, row), static_cast<std::size_t>(source.width()) * 4, m_image.pixelAt(x, y + row));
    }
    // Equal bounds mean that no rows are waiting, so the first region sets the range instead of
    // stretching it from 0. Regions on rows 10 to 19 and 40 to 49 give [10, 50): the unchanged
    // rows between them are sent too.
    if (m_dirtyTop == m_dirtyBottom) {
        m_dirtyTop = y;
        m_dirtyBottom = y + source.height();
    } else {
        m_dirtyTop = std::min(m_dirtyTop, y);
        m_dirtyBottom = std::max(m_dirtyBottom, y + source.height());
    }
}

bool Texture2D::bind()
{
    if (!ensureUploaded()) {
        return false;
    }
    gl::bindTextureToEdit(m_name);
    return true;
}

GLuint Texture2D::getName()
{
    return ensureUploaded() ? m_name : 0;
}

bool Texture2D::ensureUploaded()
{
    const std::uint64_t context = gl::currentContext();
    if (context == 0 || m_width == 0 || m_height == 0) {
        return false;
    }
    if (context != m_context) {
        // The earlier name belongs to a context that is gone or not current: start afresh here.
        forgetUpload(context);
    }
    // The name can be 0 here, after an upload that failed; then nothing is sent and the answer
    // stays false until the picture or the context changes.
    if (!m_dirty) {
        if (m_name != 0 && !m_parts.empty()) {
            sendParts();
        }
        if (m_name != 0 && m_dirtyTop < m_dirtyBottom) {
            gl::bindTextureToEdit(m_name);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Full rows are sent even for a narrow region, because GL ES 2 cannot skip the rest of
            // a row in client memory.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_dirtyTop, m_width, m_dirtyBottom - m_dirtyTop, GL_RGBA,
                            GL_UNSIGNED_BYTE, m_image.pixelAt(0, m_dirtyTop));
            VELMORA_CHECK_GL("updating rows of a texture");
        }
        m_dirtyTop = m_dirtyBottom = 0;
        return m_name != 0;
    }
    m_dirtyTop = m_dirtyBottom = 0;
    // Whatever happens below, this picture is not tried again in this context until it changes:
    // a refused upload is logged once, not at every frame.
    m_dirty = false;
    // Earlier uploadPart() calls have already taken the pixels and made the storage, so only the
    // remaining rows go: with 300 of 1000 sent, rows 300 to 999 follow now.
    const bool sent = m_rowsUploaded > 0 ? uploadRows(m_rowsUploaded, m_height) : upload();
    m_rowsUploaded = 0;
    if (!sent) {
        deleteName();
        return false;
    }
    if (!m_sourcePath.empty()) {
        m_image = Image();
    }
    // The storage has no defined content yet. The callback queues its parts through
    // updateRegion(), and sendParts() sends them straight after, so this very bind already has the
    // whole picture.
    if (m_redraw) {
        if (m_redrawDue) {
            m_redrawDue = false;
            m_redraw(*this);
        }
        sendParts();
    }
    return true;
}

std::size_t Texture2D::uploadPart(std::size_t maxBytes)
{
    const std::uint64_t context = gl::currentContext();
    if (context == 0 || m_width == 0 || m_height == 0 || !isReadyToUpload()) {
        return 0;
    }
    if (context != m_context) {
        forgetUpload(context);
    }
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    if (!m_dirty) {
        return 0;
    }
    // These have no file rows to send piece by piece, so the byte limit is ignored.
    if (m_sourcePath.empty() || m_renderTarget) {
        return ensureUploaded() ? rowBytes * static_cast<std::size_t>(m_height) : 0;
    }
    const int top = m_rowsUploaded;
    // At least one row goes even when `maxBytes` is smaller than a row, so repeated calls always
    // finish. For a width of 1024 a row is 4096 bytes, and a limit of 1,000,000 gives 244 rows.
    // `top` stays below m_height because the last part resets m_rowsUploaded, which keeps the
    // upper bound at 1 or more.
    const int rows = static_cast<int>(
        std::clamp<std::size_t>(maxBytes / rowBytes, 1, static_cast<std::size_t>(m_height - top)));
    const std::size_t sentBytes = rowBytes * static_cast<std::size_t>(rows);
    if (top + rows == m_height) {
        // The whole picture, or its last part: as a picture uploaded at its first bind.
        return ensureUploaded() ? sentBytes : 0;
    }
    // The first part also takes the pixels and makes storage without content; later parts rely on
    // both, so m_image stays in memory until the last one. On failure m_dirty is cleared to keep
    // the next call from trying again.
    if ((top == 0 && (!takeFilePixels() || !allocateStorage(nullptr))) || !uploadRows(top, top + rows)) {
        m_dirty = false;
        m_rowsUploaded = 0;
        deleteName();
        return 0;
    }
    m_rowsUploaded = top + rows;
    return sentBytes;
}

void Texture2D::forgetUpload(std::uint64_t context)
{
    // An m_context of 0 means no context has had this picture yet; the waiting parts are then its
    // first content and must be kept.
    if (m_redraw && m_context != 0) {
        // The parts sent to the earlier context are gone with it; the maker draws them all again.
        m_parts.clear();
        m_redrawDue = true;
    }
    // Dropped without glDeleteTextures, since the same number may belong to a different texture in
    // the context that is current now.
    m_name = 0;
    m_context = context;
    m_dirty = true;
    m_rowsUploaded = 0;
}

bool Texture2D::upload()
{
    if (!takeFilePixels()) {
        return false;
    }
    // Render targets and pictures drawn in parts come here without an image; null makes storage
    // whose content is undefined until GL or the parts fill it.
    return allocateStorage(m_image.empty() ? nullptr : m_image.pixels().data());
}

void Texture2D::sendParts()
{
    gl::bindTextureToEdit(m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sent in the order they were queued, so where two parts overlap the later one shows.
    for (const Part& part : m_parts) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, part.x, part.y, part.pixels.width(), part.pixels.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, part.pixels.pixels().data());
    }
    VELMORA_CHECK_GL("drawing parts of a texture");
    m_parts.clear();
}

bool Texture2D::takeFilePixels()
{
    if (m_renderTarget || m_redraw) {
        return true;
    }
    // A future comes before m_image and the file. Taking its result may block, which uploadPart()
    // avoids by asking isReadyToUpload() first.
    if (m_decoding.valid()) {
        return takeDecodedPixels();
    }
    return !m_image.empty() || readFile();
}

bool Texture2D::allocateStorage(const void* pixels)
{
    const int limit = gl::maxTextureSize();
    if (m_width > limit || m_height > limit) {
        writeConsoleLine("a texture of " + std::to_string(m_width) + " x " + std::to_string(m_height) +
                         " pixels is larger than this GL's limit of " + std::to_string(limit) + "; it is not drawn");
        return false;
    }
    if (m_name == 0) {
        glGenTextures(1, &m_name);
    }
    gl::bindTextureToEdit(m_name);
    // There are no mipmaps, so the filter must not ask for them, and GL ES 2 samples sizes that
    // are not powers of two only with clamped edges. With other settings the texture would read as
    // black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return !gl::takeErrors("uploading a texture of " + std::to_string(m_width) + " x " + std::to_string(m_height) +
                           " pixels; it is not drawn");
}

// Needs storage of the full size and the whole picture in m_image, because `top` counts from the
// picture's first row.
bool Texture2D::uploadRows(int top, int bottom)
{
    gl::bindTextureToEdit(m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, m_width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE, m_image.pixelAt(0, top));
    return !gl::takeErrors("uploading rows of a texture of " + std::to_string(m_width) + " x " +
                           std::to_string(m_height) + " pixels; it is not drawn");
}

bool Texture2D::takeDecodedPixels()
{
    // get() waits for the decoder if necessary and can be called only once for each future.
    std::optional<Image> image = m_decoding.get();
    m_decoding = {};
    // The size must be the one announced: sprites are laid out by it, and uploadRows() would read
    // past the end of a smaller image.
    if (!image || image->width() != m_width || image->height() != m_height) {
        // The decoder logged what was wrong with the file; reading it again would fail the same way.
        m_sourcePath.clear();
        return false;
    }
    m_image = std::move(*image);
    return true;
}

bool Texture2D::readFile()
{
    const std::vector<std::uint8_t> bytes = AssetFiles::instance().getDataFromFile(m_sourcePath);
    std::optional<Image> image = bytes.empty() ? std::nullopt : Image::decode(bytes, m_sourcePath);
    // Unlike a failed decode, this keeps the path, so a later context tries the file again.
    if (!image || image->width() != m_width || image->height() != m_height) {
        writeConsoleLine("the picture " + m_sourcePath + " cannot be read again; it is not drawn");
        return false;
    }
    m_image = std::move(*image);
    return true;
}

void Texture2D::deleteName()
{
    // A name can be deleted only where it was made. The state cache must forget it too, because GL
    // may hand the same number out again and the new texture would pass for one already bound.
    if (m_name != 0 && m_context != 0 && m_context == gl::currentContext()) {
        glDeleteTextures(1, &m_name);
        gl::forgetTexture(m_name);
    }
    m_name = 0;
}

} // namespace engine
