#pragma once
// Reading JSON that comes from outside the program (stored settings, layout files, save texts,
// texts of the platform side) without letting a damaged text stop it.
#include <json/reader.h>
#include <json/value.h>

#include <string>

namespace engine::json {

/// Deeper nesting than this is refused. None of our texts nests more than a few dozen levels
/// (a layout of 64 widgets within each other takes about 130), and the JSON reader throws instead
/// of failing once its own limit is passed.
inline constexpr int kMaxNesting = 256;

/// Parses the whole text with the given reader settings (their stack limit becomes kMaxNesting).
/// Never throws. False, with `out` untouched and the reason on one line in `error`, when the text
/// is not JSON or nests deeper than kMaxNesting.
///
/// Usage:
///     Json::CharReaderBuilder settings;
///     settings["failIfExtra"] = true;
///     Json::Value root;
///     std::string error;
///     if (!engine::json::parse(text, settings, root, error)) { log("not read: " + error); }
[[nodiscard]] bool parse(const std::string& text, Json::CharReaderBuilder settings, Json::Value& out,
                         std::string& error);

} // namespace engine::json
