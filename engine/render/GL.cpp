/*
 * Drains pending GL errors into the console log and keeps the texture size limit per thread,
 * asking GL again only when the id of the current context changes.
 */
#include "engine/render/GL.h"

#include <cassert>
#include <string>

#include "engine/host/Console.h"
#include "engine/render/GLContext.h"

namespace engine::gl {

void reportErrors(const char* where)
{
    if (takeErrors(where)) {
        assert(false && "a GL call failed; see the log line above");
    }
}

bool takeErrors(const std::string& where)
{
    bool failed = false;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        writeConsoleLine("GL error " + std::to_string(error) + " after " + where);
        failed = true;
    }
    return failed;
}

int maxTextureSize()
{
    thread_local std::uint64_t askedIn = 0;
    thread_local GLint size = 0;
    const std::uint64_t context = currentContext();
    if (context == 0) {
        return 0;
    }
    if (context != askedIn) {
        // A failing glGetIntegerv leaves its output untouched, so this reset keeps the limit of
        // the previous context from being returned.
        size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        askedIn = context;
    }
    return size;
}

} // namespace engine::gl
