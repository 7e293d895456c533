/*
 * Stands in for the GL functions under their own names: each one counts the call, compares what it
 * sets with a shadow copy of the GL state, and passes the arguments on unchanged to the next
 * definition of that name. The state setters update g_state as a side effect of the comparison, so
 * the shadow copy follows the calls in the order they are made. Deletions edit it directly,
 * because they change bindings without a bind call. The totals in g_counts only grow; readers take
 * copies and subtract. The tables and totals are plain globals without locking, so GL calls are
 * expected from one thread.
 */
#include "bench/support/GlCallCounter.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <array>
#include <cstring>

// [SECTION] State model
// [SECTION] Entry points: state setters
// [SECTION] Entry points: everything else counted

namespace {

// -- State model -------------------------------------------------------------------------------
// Fixed-size tables: the counter runs inside measured frames and must not allocate.

template <class T, std::size_t N>
struct Known
{
    // A value means something only once its known flag is set. Without the flag, the zeros of a
    // fresh table would pass for real state, and the first glUseProgram(0) would count as
    // redundant.
    std::array<T, N> values{};
    std::array<bool, N> known{};
    /// True when `value` was set at `index` already; remembers it either way.
    bool same(std::size_t index, const T& value)
    {
        // An index outside the table is neither stored nor reported as redundant. uniformIndex
        // relies on this for uniforms it cannot place.
        if (index >= N) {
            return false;
        }
        // The comparison is by bytes, so 0.0f and -0.0f count as different values. It has to come
        // before the store below, which overwrites the old value.
        const bool wasSame = known[index] && std::memcmp(&values[index], &value, sizeof(T)) == 0;
        values[index] = value;
        known[index] = true;
        return wasSame;
    }
};

struct Uniform
{
    // Room for one 4x4 matrix; shorter uniforms fill the front and leave the rest at zero.
    float values[16];
};

struct AttribPointer
{
    GLint size;
    GLenum type;
    GLboolean normalized;
    GLsizei stride;
    const void* pointer;
    // The array buffer bound at the time of the call. With a buffer bound, pointer is an offset
    // into it, so the same offset in another buffer is a different setting.
    GLuint buffer;
};

struct State
{
    Known<bool, 16> caps;
    Known<std::array<GLenum, 4>, 1> blend;
    Known<GLuint, 1> program;
    Known<GLuint, 2> buffers; // array, element array
    // Holds the enum as passed, such as GL_TEXTURE0 + 2; glBindTexture subtracts GL_TEXTURE0 to
    // get the slot.
    Known<GLenum, 1> activeUnit;
    Known<GLuint, 16> textures; // per unit
    Known<bool, 16> attribEnabled;
    Known<AttribPointer, 16> attribPointers;
    Known<std::array<GLint, 4>, 1> viewport;
    Known<std::array<GLint, 4>, 1> scissor;
    Known<std::array<GLfloat, 4>, 1> clearColor;
    Known<GLuint, 1> framebuffer;
    Known<GLint, 4> pixelStore;
    // 1024 slots for programs 0 to 63 with locations 0 to 15 each: program 3, location 5 is slot
    // 53.
    Known<Uniform, 64 * 16> uniforms; // program * 16 + location
};

State g_state;
// The array buffer binding again, as a plain value that glVertexAttribPointer can read without
// asking whether it is known; 0 is also GL's initial binding.
GLuint g_arrayBuffer = 0;
bench::GlCallCounts g_counts;

void count(bool redundant = false)
{
    ++g_counts.calls;
    if (redundant) {
        ++g_counts.redundant;
    }
}

std::size_t capIndex(GLenum cap)
{
    switch (cap) {
    case GL_BLEND: return 0;
    case GL_DEPTH_TEST: return 1;
    case GL_SCISSOR_TEST: return 2;
    case GL_CULL_FACE: return 3;
    case GL_STENCIL_TEST: return 4;
    case GL_DITHER: return 5;
    case GL_POLYGON_OFFSET_FILL: return 6;
    // Capabilities not listed share slot 15. glEnable and glDisable never report that slot as
    // redundant, since two different capabilities there could look like one.
    default: return 15;
    }
}

std::size_t uniformIndex(GLint location)
{
    // Uniform values belong to the program in use, so the slot depends on the last glUseProgram;
    // program 0 is assumed before the first one.
    const GLuint program = g_state.program.known[0] ? g_state.program.values[0] : 0;
    if (location < 0 || location >= 16 || program >= 64) {
        // Becomes the largest size_t, which Known::same rejects as out of range. Location -1,
        // which GL ignores, ends up here and is counted but not as redundant.
        return static_cast<std::size_t>(-1);
    }
    return program * 16 + static_cast<std::size_t>(location);
}

bool sameUniform(GLint location, const float* values, int count)
{
    // Zero-filled first, so that the floats beyond count compare equal from one call to the next.
    // The copy needs count to be at most 16.
    Uniform uniform{};
    std::memcpy(uniform.values, values, sizeof(float) * static_cast<std::size_t>(count));
    return g_state.uniforms.same(uniformIndex(location), uniform);
}

template <class F>
F real(const char* name)
{
    // RTLD_NEXT starts the search after the object that holds this code. An ordinary lookup could
    // find the definitions below, and each would then call itself without end.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The static local makes each entry point look its function up once, on its first call, with the
// type taken from the GL header's declaration.
#define VELMORA_REAL(name) static const auto real_##name = real<decltype(&::name)>(#name)

/// Counts the call, redundant when it sets what is set already, and hands it to the driver.
#define VELMORA_FORWARD(name, redundant, ...)                                                                \
    VELMORA_REAL(name);                                                                                      \
    count(redundant);                                                                                        \
    return real_##name(__VA_ARGS__)

} // namespace

namespace bench {

GlCallCounts glCallCounts()
{
    return g_counts;
}

void forgetGlState()
{
    // Only the model is reset: the next call of each setter counts as a change, while the totals
    // carry on.
    g_state = State();
    g_arrayBuffer = 0;
}

} // namespace bench

// -- Entry points: state setters ---------------------------------------------------------------

extern "C" {

void GL_APIENTRY glEnable(GLenum cap)
{
    // The macro evaluates the redundant argument exactly once, which matters because same() also
    // stores the value. Enabling GL_BLEND twice in a row gives one plain call and one redundant
    // one.
    VELMORA_FORWARD(glEnable, g_state.caps.same(capIndex(cap), true) && capIndex(cap) != 15, cap);
}

void GL_APIENTRY glDisable(GLenum cap)
{
    VELMORA_FORWARD(glDisable, g_state.caps.same(capIndex(cap), false) && capIndex(cap) != 15, cap);
}

void GL_APIENTRY glBlendFuncSeparate(GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha)
{
    VELMORA_FORWARD(glBlendFuncSeparate, g_state.blend.same(0, {srcRGB, dstRGB, srcAlpha, dstAlpha}), srcRGB,
                    dstRGB, srcAlpha, dstAlpha);
}

void GL_APIENTRY glBlendFunc(GLenum src, GLenum dst)
{
    // Expanded to the four factors of glBlendFuncSeparate and kept in the same slot, so either
    // function is redundant after the other has set equal factors.
    VELMORA_FORWARD(glBlendFunc, g_state.blend.same(0, {src, dst, src, dst}), src, dst);
}

void GL_APIENTRY glUseProgram(GLuint program)
{
    VELMORA_FORWARD(glUseProgram, g_state.program.same(0, program), program);
}

void GL_APIENTRY glUniform1i(GLint location, GLint v0)
{
    // Kept as a float so that integer and float uniforms share one table; integers up to 2^24
    // convert exactly.
    const float value = static_cast<float>(v0);
    VELMORA_FORWARD(glUniform1i, sameUniform(location, &value, 1), location, v0);
}

void GL_APIENTRY glUniform1f(GLint location, GLfloat v0)
{
    VELMORA_FORWARD(glUniform1f, sameUniform(location, &v0, 1), location, v0);
}

void GL_APIENTRY glUniform3f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2)
{
    const float values[3] = {v0, v1, v2};
    VELMORA_FORWARD(glUniform3f, sameUniform(location, values, 3), location, v0, v1, v2);
}

void GL_APIENTRY glUniform4f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3)
{
    const float values[4] = {v0, v1, v2, v3};
    VELMORA_FORWARD(glUniform4f, sameUniform(location, values, 4), location, v0, v1, v2, v3);
}

void GL_APIENTRY glUniform1iv(GLint location, GLsizei n, const GLint* value)
{
    float values[16] = {};
    // Copies at most the 16 values a slot can hold; a longer array is counted but not reported as
    // redundant.
    const int used = n < 16 ? n : 16;
    for (int i = 0; i < used; ++i) {
        values[i] = static_cast<float>(value[i]);
    }
    VELMORA_FORWARD(glUniform1iv, n <= 16 && sameUniform(location, values, used), location, n, value);
}

void GL_APIENTRY glUniformMatrix4fv(GLint location, GLsizei n, GLboolean transpose, const GLfloat* value)
{
    // The checks on n and transpose come first, so only a single untransposed matrix, exactly 16
    // floats, reaches the comparison.
    VELMORA_FORWARD(glUniformMatrix4fv, n == 1 && !transpose && sameUniform(location, value, 16), location, n,
                    transpose, value);
}

void GL_APIENTRY glBindBuffer(GLenum target, GLuint buffer)
{
    if (target == GL_ARRAY_BUFFER) {
        g_arrayBuffer = buffer;
    }
    // OpenGL ES 2.0 has two buffer targets, so whatever is not the array buffer is the element
    // array buffer in slot 1.
    VELMORA_FORWARD(glBindBuffer, g_state.buffers.same(target == GL_ARRAY_BUFFER ? 0 : 1, buffer), target,
                    buffer);
}

void GL_APIENTRY glActiveTexture(GLenum unit)
{
    VELMORA_FORWARD(glActiveTexture, g_state.activeUnit.same(0, unit), unit);
}

void GL_APIENTRY glBindTexture(GLenum target, GLuint texture)
{
    // Each unit has its own 2D binding. Until glActiveTexture is called the unit is GL_TEXTURE0,
    // as in a new context; other targets skip the table and are not reported as redundant.
    const GLenum unit = g_state.activeUnit.known[0] ? g_state.activeUnit.values[0] : GL_TEXTURE0;
    VELMORA_FORWARD(glBindTexture,
                    target == GL_TEXTURE_2D && g_state.textures.same(unit - GL_TEXTURE0, texture), target,
                    texture);
}

void GL_APIENTRY glEnableVertexAttribArray(GLuint index)
{
    VELMORA_FORWARD(glEnableVertexAttribArray, g_state.attribEnabled.same(index, true), index);
}

void GL_APIENTRY glDisableVertexAttribArray(GLuint index)
{
    VELMORA_FORWARD(glDisableVertexAttribArray, g_state.attribEnabled.same(index, false), index);
}

void GL_APIENTRY glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                       const void* pointer)
{
    // From client memory the call hands over new data even with the same pointer.
    const AttribPointer value{size, type, normalized, stride, pointer, g_arrayBuffer};
    // same() stands first so that the slot is updated for client memory too, even though such a
    // call is not redundant.
    VELMORA_FORWARD(glVertexAttribPointer, g_state.attribPointers.same(index, value) && g_arrayBuffer != 0,
                    index, size, type, normalized, stride, pointer);
}

void GL_APIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    VELMORA_FORWARD(glViewport, g_state.viewport.same(0, {x, y, width, height}), x, y, width, height);
}

void GL_APIENTRY glScissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    VELMORA_FORWARD(glScissor, g_state.scissor.same(0, {x, y, width, height}), x, y, width, height);
}

void GL_APIENTRY glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    VELMORA_FORWARD(glClearColor, g_state.clearColor.same(0, {red, green, blue, alpha}), red, green, blue,
                    alpha);
}

void GL_APIENTRY glBindFramebuffer(GLenum target, GLuint framebuffer)
{
    // OpenGL ES 2.0 has a single framebuffer target, so one slot is enough.
    VELMORA_FORWARD(glBindFramebuffer, g_state.framebuffer.same(0, framebuffer), target, framebuffer);
}

void GL_APIENTRY glPixelStorei(GLenum name, GLint param)
{
    VELMORA_FORWARD(glPixelStorei, g_state.pixelStore.same(name == GL_PACK_ALIGNMENT ? 0 : 1, param), name,
                    param);
}

// -- Entry points: everything else counted -----------------------------------------------------

void GL_APIENTRY glDrawElements(GLenum mode, GLsizei n, GLenum type, const void* indices)
{
    // A draw raises both drawCalls and, through the macro, the total of calls.
    ++g_counts.drawCalls;
    VELMORA_FORWARD(glDrawElements, false, mode, n, type, indices);
}

void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei n)
{
    ++g_counts.drawCalls;
    VELMORA_FORWARD(glDrawArrays, false, mode, first, n);
}

void GL_APIENTRY glClear(GLbitfield mask)
{
    VELMORA_FORWARD(glClear, false, mask);
}

void GL_APIENTRY glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    VELMORA_FORWARD(glBufferData, false, target, size, data, usage);
}

void GL_APIENTRY glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    VELMORA_FORWARD(glBufferSubData, false, target, offset, size, data);
}

void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                              GLint border, GLenum format, GLenum type, const void* pixels)
{
    VELMORA_FORWARD(glTexImage2D, false, target, level, internalformat, width, height, border, format, type,
                    pixels);
}

void GL_APIENTRY glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                 GLenum format, GLenum type, const void* pixels)
{
    VELMORA_FORWARD(glTexSubImage2D, false, target, level, x, y, width, height, format, type, pixels);
}

void GL_APIENTRY glTexParameteri(GLenum target, GLenum name, GLint param)
{
    VELMORA_FORWARD(glTexParameteri, false, target, name, param);
}

// Deleting a bound object unbinds it.
void GL_APIENTRY glDeleteTextures(GLsizei n, const GLuint* textures)
{
    for (GLsizei i = 0; i < n; ++i) {
        for (std::size_t unit = 0; unit < g_state.textures.values.size(); ++unit) {
            // Suppose texture 7 is bound to unit 1 and deleted. Its slot becomes 0, so a new
            // texture that gets the name 7 counts as a change when bound, and not as redundant.
            if (g_state.textures.values[unit] == textures[i]) {
                g_state.textures.values[unit] = 0;
            }
        }
    }
    VELMORA_FORWARD(glDeleteTextures, false, n, textures);
}

void GL_APIENTRY glDeleteBuffers(GLsizei n, const GLuint* buffers)
{
    for (GLsizei i = 0; i < n; ++i) {
        for (GLuint& bound : g_state.buffers.values) {
            if (bound == buffers[i]) {
                bound = 0;
            }
        }
        // The separate copy has to follow as well: glVertexAttribPointer takes a value of 0 to
        // mean client memory.
        if (g_arrayBuffer == buffers[i]) {
            g_arrayBuffer = 0;
        }
    }
    VELMORA_FORWARD(glDeleteBuffers, false, n, buffers);
}

GLenum GL_APIENTRY glGetError()
{
    // There are no arguments to pass on, so the steps of VELMORA_FORWARD are written out here.
    VELMORA_REAL(glGetError);
    count();
    return real_glGetError();
}

} // extern "C"
