/*
 * Writes each line to standard error, adding the newline itself.
 */
#include "engine/render/RenderLog.h"

#include <cstdio>

namespace engine {

void renderLog(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace engine
