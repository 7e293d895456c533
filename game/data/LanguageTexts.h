#pragma once

#include <json/value.h>

#include <string>

/// Checks on a language object before the screens read it: every text is a string, and the texts
/// that callers use as printf formats hold exactly the one integer conversion they are given.
namespace LanguageTexts {

/// The text of `key` in the game data's current language; a missing key or a non-text value (or
/// no language loaded) reads as empty.
std::string text(const std::string& key);

/// The printf conversions of a text in order ("d" for "%d"); "%%" is no conversion. A '%' that
/// starts no valid conversion yields "?".
std::string conversionsOf(const std::string& text);

/// The conversions a caller formats a key with ("d" for the four counted texts, "" otherwise).
const char* expectedConversions(const std::string& key);

/// Removes every member that is not a string or whose conversions differ from its caller's,
/// logging each; returns how many were removed. A missing text reads as empty.
int removeUnsafeTexts(Json::Value& language);

} // namespace LanguageTexts
