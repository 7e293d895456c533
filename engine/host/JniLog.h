#pragma once
// The JNI support's diagnostic line; callable from any thread.
#include <string>

namespace engine {

void jniLog(const std::string& line);

} // namespace engine
