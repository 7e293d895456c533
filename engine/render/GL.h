#pragma once
// The one place that includes the GL ES 2.0 headers, plus the debug-build error check.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <string>

namespace engine::gl {

/// Logs every pending GL error with where it was noticed. Debug builds only; see checkGL().
void reportErrors(const char* where);
/// Logs every pending GL error with where it was noticed; true when there was one. For the calls
/// whose failure must be known in every build (a texture upload that ran out of memory).
[[nodiscard]] bool takeErrors(const std::string& where);
/// The largest texture side the current context takes (asked once per context); 0 without one.
int maxTextureSize();

} // namespace engine::gl

// Called after GL calls: checks them in debug builds and costs nothing in release builds.
#ifndef NDEBUG
#define VELMORA_CHECK_GL(where) ::engine::gl::reportErrors(where)
#else
#define VELMORA_CHECK_GL(where) ((void)0)
#endif
