#pragma once
// Text conversion between the game's UTF-8 and the Java side's UTF-16.
//
// JNI's own "UTF" functions speak modified UTF-8: characters beyond the basic plane must arrive as
// two encoded surrogates and a malformed byte can crash the VM. Converting through UTF-16 here keeps
// every text that crosses the bridge well formed, whatever bytes the game or the platform hands over.
#include <string>

namespace engine::jni {

/// UTF-16 code units of a UTF-8 text. Invalid, truncated, overlong or surrogate-encoding sequences
/// each become U+FFFD; characters beyond the basic plane become surrogate pairs.
std::u16string utf8ToUtf16(const std::string& utf8);

/// UTF-8 of UTF-16 code units. A surrogate without its partner becomes U+FFFD.
std::string utf16ToUtf8(const std::u16string& utf16);

} // namespace engine::jni
