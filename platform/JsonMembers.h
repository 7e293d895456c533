#pragma once
// Reading the JSON texts that come from the platform side: a member is used only when it has the
// expected type, anything else keeps the reader's current value.
#include <json/json.h>

#include <optional>
#include <string>

namespace ruvo::json {

/// The text parsed as a JSON object (comments allowed); nothing for an empty text, malformed JSON
/// (nested too deep included) or a value that is not an object. A refused text that is not empty
/// is logged as the platform's `what` ("common info").
std::optional<Json::Value> parseObject(const std::string& text, const char* what);

/// The member when it is a string.
std::optional<std::string> stringMember(const Json::Value& object, const char* name);

/// The member when it is an integer number written without fraction or exponent, within int range.
std::optional<int> intMember(const Json::Value& object, const char* name);

/// The compact one-line text of the value, members ordered by name, ending with a line feed.
std::string writeCompact(const Json::Value& value);

} // namespace ruvo::json
