/*
 * Prints straight to standard error, past any installed console sink.
 */
#include "engine/host/JniLog.h"

#include <cstdio>

namespace engine {

void jniLog(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace engine
