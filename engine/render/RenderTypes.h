#pragma once
// The vertex format and blend modes of the renderer's triangle commands.
#include <cstdint>
#include <type_traits>

#include "engine/base/Color.h"
#include "engine/render/GL.h"

namespace engine {

/// Position in design units (z unused by the 2D programs), colour, texture coordinate (v down).
struct Vertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    Color4B color;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(std::is_trivially_copyable_v<Vertex> && sizeof(Vertex) == 24, "Vertex is packed for GL");

struct BlendFunc
{
    GLenum src = GL_SRC_ALPHA;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;

    /// Straight (not premultiplied) alpha: the blend of every picture we load.
    static constexpr BlendFunc alphaNonPremultiplied() { return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc disabled() { return {GL_ONE, GL_ZERO}; }
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

/// Which of the standard vertex attributes a custom draw enables (engine::gl::enableVertexAttributes).
enum VertexAttribFlags : std::uint32_t
{
    kVertexAttribFlagPosition = 1u << 0,
    kVertexAttribFlagColor = 1u << 1,
    kVertexAttribFlagTexCoord = 1u << 2,
    kVertexAttribFlagAll = kVertexAttribFlagPosition | kVertexAttribFlagColor | kVertexAttribFlagTexCoord,
};

namespace gl {
/// Enables exactly the standard attributes named by `flags` and disables the other two.
void enableVertexAttributes(std::uint32_t flags);
/// We draw from client memory without vertex array objects: this binds array buffer 0 so that
/// a following attribute pointer reads client memory.
void unbindVertexArray();
} // namespace gl

} // namespace engine
