/*
 * Each setter compares the value asked for with a thread-local record of what was last sent to GL,
 * and calls GL and updates the record only when they differ. Setters reach the record through
 * state(), which empties it when the current context has changed. invalidateState() and the forget
 * functions work on the record directly and make no GL call: they turn entries back to unknown, so
 * the next setter calls GL again.
 */
#include "engine/render/GLStateCache.h"

#include <array>

#include "engine/render/GLContext.h"

namespace engine::gl {
namespace {

// An unknown value: no GL object or enum has it.
constexpr GLuint kUnknown = 0xFFFFFFFFu;

// Fields start at values outside what GL uses, or carry a separate Known flag where no value can
// be spared for that (viewport, clear colour, attribute mask), so the first comparison fails and
// GL is called.
struct State
{
    std::uint64_t context = 0;
    GLuint program = kUnknown;
    GLuint arrayBuffer = kUnknown;
    GLuint elementBuffer = kUnknown;
    int activeUnit = -1;
    std::array<GLuint, kBatchTextureUnits> textures{};
    int blend = -1; // -1 unknown, 0 off, 1 on
    GLenum blendSrc = kUnknown;
    GLenum blendDst = kUnknown;
    int depthTest = -1;
    std::uint32_t attributes = 0;
    bool attributesKnown = false;
    GLuint framebuffer = kUnknown;
    std::array<GLint, 4> viewport{};
    bool viewportKnown = false;
    std::array<GLfloat, 4> clearColor{};
    bool clearColorKnown = false;

    State() { textures.fill(kUnknown); }
};

thread_local State t_state;

/// The remembered state, emptied first when it belongs to another context.
State& state()
{
    const std::uint64_t context = currentContext();
    if (t_state.context != context) {
        t_state = State();
        t_state.context = context;
    }
    return t_state;
}

} // namespace

void useProgram(GLuint program)
{
    State& s = state();
    if (s.program != program) {
        glUseProgram(program);
        s.program = program;
    }
}

void bindTexture(int unit, GLuint texture)
{
    State& s = state();
    const bool cached = unit >= 0 && unit < kBatchTextureUnits;
    // Returns without touching the active unit, which may be another one: a draw reads each unit's
    // binding whichever unit is active.
    if (cached && s.textures[static_cast<std::size_t>(unit)] == texture) {
        return;
    }
    if (s.activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        s.activeUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    if (cached) {
        s.textures[static_cast<std::size_t>(unit)] = texture;
    }
}

void bindTextureToEdit(GLuint texture)
{
    State& s = state();
    // Needed before the call below: bindTexture() returns early when the texture is already on
    // unit 0 and would leave another unit active, so an upload would reach that unit's texture.
    if (s.activeUnit != 0) {
        glActiveTexture(GL_TEXTURE0);
        s.activeUnit = 0;
    }
    bindTexture(0, texture);
}

void bindArrayBuffer(GLuint buffer)
{
    State& s = state();
    if (s.arrayBuffer != buffer) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        s.arrayBuffer = buffer;
    }
}

void bindElementBuffer(GLuint buffer)
{
    State& s = state();
    if (s.elementBuffer != buffer) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
        s.elementBuffer = buffer;
    }
}

void setBlend(bool enabled, GLenum src, GLenum dst)
{
    State& s = state();
    if (s.blend != (enabled ? 1 : 0)) {
        if (enabled) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        s.blend = enabled ? 1 : 0;
    }
    // Factors are not sent while blending is off and the record keeps the old pair, so off and on
    // again with the same pair costs only the glEnable.
    if (enabled && (s.blendSrc != src || s.blendDst != dst)) {
        // Alpha has factors of its own: 0.5 drawn over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
        glBlendFuncSeparate(src, dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        s.blendSrc = src;
        s.blendDst = dst;
    }
}

void setDepthTest(bool enabled)
{
    State& s = state();
    if (s.depthTest != (enabled ? 1 : 0)) {
        if (enabled) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        s.depthTest = enabled ? 1 : 0;
    }
}

void enableAttributeMask(std::uint32_t mask)
{
    State& s = state();
    for (GLuint index = 0; index < 8; ++index) {
        const std::uint32_t bit = 1u << index;
        const bool on = (mask & bit) != 0;
        // With 0b0111 remembered and 0b0001 asked for, only locations 1 and 2 get a call.
        if (s.attributesKnown && ((s.attributes & bit) != 0) == on) {
            continue;
        }
        // Unknown state: only the locations the engine uses are set, the rest are left off.
        if (!s.attributesKnown && !on && index > 3) {
            continue;
        }
        if (on) {
            glEnableVertexAttribArray(index);
        } else {
            glDisableVertexAttribArray(index);
        }
    }
    s.attributes = mask;
    s.attributesKnown = true;
}

void bindFramebuffer(GLuint framebuffer)
{
    State& s = state();
    if (s.framebuffer != framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        s.framebuffer = framebuffer;
    }
}

void setViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    State& s = state();
    const std::array<GLint, 4> viewport{x, y, width, height};
    if (!s.viewportKnown || s.viewport != viewport) {
        glViewport(x, y, width, height);
        s.viewport = viewport;
        s.viewportKnown = true;
    }
}

void setClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    State& s = state();
    const std::array<GLfloat, 4> color{red, green, blue, alpha};
    if (!s.clearColorKnown || s.clearColor != color) {
        glClearColor(red, green, blue, alpha);
        s.clearColor = color;
        s.clearColorKnown = true;
    }
}

void invalidateState()
{
    // The context number survives the reset, so state() goes on using this record instead of
    // emptying it again.
    const std::uint64_t context = t_state.context;
    t_state = State();
    t_state.context = context;
}

// GL may hand out the name of a deleted texture again; with the old entry left, bindTexture()
// would take the new texture for bound and skip the call. One texture may sit on several units, so
// all are searched.
void forgetTexture(GLuint texture)
{
    for (GLuint& bound : t_state.textures) {
        if (bound == texture) {
            bound = kUnknown;
        }
    }
}

void forgetBuffer(GLuint buffer)
{
    if (t_state.arrayBuffer == buffer) {
        t_state.arrayBuffer = kUnknown;
    }
    if (t_state.elementBuffer == buffer) {
        t_state.elementBuffer = kUnknown;
    }
}

void forgetProgram(GLuint program)
{
    if (t_state.program == program) {
        t_state.program = kUnknown;
    }
}

void forgetFramebuffer(GLuint framebuffer)
{
    if (t_state.framebuffer == framebuffer) {
        t_state.framebuffer = kUnknown;
    }
}

} // namespace engine::gl
