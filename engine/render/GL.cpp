#include "engine/render/GL.h"

#include <cassert>
#include <string>

#include "engine/host/Console.h"

namespace engine::gl {

void reportErrors(const char* where)
{
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        writeConsoleLine(std::string("GL error 0x") + std::to_string(error) + " after " + where);
        assert(false && "a GL call failed; see the log line above");
    }
}

} // namespace engine::gl
