#pragma once

#include <json/value.h>

#include <string>

/// JSON texts of the game (saved progress, language files): parsed with comments allowed and
/// written compactly on one line that ends in a line feed, members ordered by name.
namespace JsonText {

/// Parses a whole text; false (and `out` untouched, the reason in `reason` when given) when it is
/// not JSON or nests deeper than engine::json::kMaxNesting. Never throws.
[[nodiscard]] bool parse(const std::string& text, Json::Value& out, std::string* reason = nullptr);

/// The compact one-line form of a value, with a final line feed.
std::string write(const Json::Value& value);

} // namespace JsonText
