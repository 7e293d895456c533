#pragma once
// The GL state the engine sets on every draw (program, blend, bound textures and buffers, the
// enabled vertex attributes) and on every frame (frame buffer, viewport, clear colour),
// remembered per thread so that a call that would change nothing is
// never made. The remembered state belongs to the context current when it was set; another
// context (or a forgotten one) starts from nothing.
//
// Everything in the engine that sets this state goes through here. Code that calls GL itself
// (a custom draw command) may change anything: the renderer calls invalidateState() after each
// one, so the next setter makes its call again.
#include <cstdint>

#include "engine/render/GL.h"

namespace engine::gl {

/// Texture units the renderer binds at once (the fewest GL ES 2 promises a pixel shader).
inline constexpr int kBatchTextureUnits = 8;

void useProgram(GLuint program);
/// Binds `texture` to `unit` (0 …), making that unit active only when the binding changes.
void bindTexture(int unit, GLuint texture);
/// Binds `texture` to unit 0 and makes unit 0 active, as uploads and parameter changes need:
/// they act on the active unit's texture.
void bindTextureToEdit(GLuint texture);
void bindArrayBuffer(GLuint buffer);
void bindElementBuffer(GLuint buffer);
/// Off, or on with the colour factors given; alpha always accumulates towards opaque.
void setBlend(bool enabled, GLenum src, GLenum dst);
void setDepthTest(bool enabled);
/// Enables exactly the attribute locations whose bits are set in `mask` (bit n: location n,
/// locations 0 … 7) and disables the others.
void enableAttributeMask(std::uint32_t mask);

void bindFramebuffer(GLuint framebuffer);
void setViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void setClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);

/// Forgets everything remembered: the next setter calls GL whatever it asks for.
void invalidateState();
/// A deleted object is unbound wherever it was bound.
void forgetTexture(GLuint texture);
void forgetBuffer(GLuint buffer);
void forgetProgram(GLuint program);
void forgetFramebuffer(GLuint framebuffer);

} // namespace engine::gl
