#pragma once

#include <json/value.h>

#include <string>

/// Checks on a language object before the screens read it, and the one way a number goes into a
/// text. Texts come from outside and are never handed to printf: every text is a string, the four
/// counted texts hold exactly the one "%d" their number takes, and any other text is shown as
/// written, '%' and all.
namespace LanguageTexts {

/// The text of `key` in the game data's current language; a missing key or a non-text value (or
/// no language loaded) reads as empty.
std::string text(const std::string& key);

/// The printf conversions of a text in order ("d" for "%d"); "%%" is no conversion. A '%' that
/// starts no valid conversion yields "?".
std::string conversionsOf(const std::string& text);

/// The conversions a caller fills in for a key ("d" for the four counted texts, "" otherwise).
const char* expectedConversions(const std::string& key);
/// True for the four texts that take a number ("day", "levelComplete", "endlessOpen",
/// "buy_plane_des").
bool isCounted(const std::string& key);

/// A counted text with `number` in place of its first "%d" (flags and width ignored) and "%%" read
/// as "%"; every other '%' sequence stays as written.
std::string withNumber(const std::string& text, long long number);

/// Removes every member that is not a string, and every counted text whose conversions are not
/// its one "%d", logging each; returns how many were removed. A missing text reads as empty.
int removeUnsafeTexts(Json::Value& language);

} // namespace LanguageTexts
