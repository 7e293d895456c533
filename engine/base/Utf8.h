#pragma once
// Checking UTF-8 text from outside (stored values, the platform side) before it is written to a
// file that must stay valid UTF-8.
#include <string>

namespace engine::utf8 {

/// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no overlong forms, no
/// surrogates, nothing above U+10FFFF, nothing cut off at the end.
bool isValid(const std::string& text);

/// The text with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string repaired(const std::string& text);

} // namespace engine::utf8
