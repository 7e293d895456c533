#pragma once
#include <string>

namespace engine {

/// One diagnostic line of the rendering code (bad pictures, shader errors, missing fonts).
void renderLog(const std::string& line);

} // namespace engine
