#include "engine/render/Texture2D.h"

#include "engine/render/GLStateCache.h"

#include <cstring>
#include <string>

#include "engine/base/Ref.h"
#include "engine/host/Console.h"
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
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return createWithImage(Image(width, height, std::vector<std::uint8_t>(rgba, rgba + bytes)));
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

void Texture2D::updateImage(Image image)
{
    m_width = image.width();
    m_height = image.height();
    m_image = std::move(image);
    m_renderTarget = false;
    m_dirty = true;
}

bool Texture2D::bind()
{
    if (!ensureUploaded()) {
        return false;
    }
    gl::bindTexture(0, m_name);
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
        m_name = 0;
        m_context = context;
        m_dirty = true;
    }
    if (!m_dirty) {
        return m_name != 0;
    }
    // Whatever happens below, this picture is not tried again in this context until it changes:
    // a refused upload is logged once, not at every frame.
    m_dirty = false;
    const int limit = gl::maxTextureSize();
    if (m_width > limit || m_height > limit) {
        writeConsoleLine("a texture of " + std::to_string(m_width) + " x " + std::to_string(m_height) +
                         " pixels is larger than this GL's limit of " + std::to_string(limit) + "; it is not drawn");
        deleteName();
        return false;
    }
    if (m_name == 0) {
        glGenTextures(1, &m_name);
    }
    gl::bindTexture(0, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const void* pixels = m_renderTarget ? nullptr : m_image.pixels().data();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (gl::takeErrors("uploading a texture of " + std::to_string(m_width) + " x " + std::to_string(m_height) +
                       " pixels; it is not drawn")) {
        deleteName();
        return false;
    }
    return true;
}

void Texture2D::deleteName()
{
    if (m_name != 0 && m_context != 0 && m_context == gl::currentContext()) {
        glDeleteTextures(1, &m_name);
        gl::forgetTexture(m_name);
    }
    m_name = 0;
}

} // namespace engine
