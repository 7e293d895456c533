/*
 * Parses the platform's texts and reads members by type; a missing or mistyped member gives
 * nothing, and the caller picks the default. parseObject has to come first, because JsonCpp's
 * find, used by both readers, refuses a value that is neither an object nor null.
 */
#include "platform/JsonMembers.h"

#include <string>

#include "engine/base/JsonRead.h"
#include "engine/host/Console.h"

namespace ruvo::json {

std::optional<Json::Value> parseObject(const std::string& text, const char* what)
{
    // A failed callString ends up here as an empty text, so running without a platform logs no
    // parse error.
    if (text.empty()) {
        return std::nullopt;
    }
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    Json::Value root;
    std::string error;
    if (!engine::json::parse(text, builder, root, error)) {
        engine::writeConsoleLine(std::string("the platform's ") + what + " is not read: not valid JSON: " + error);
        return std::nullopt;
    }
    if (!root.isObject()) {
        engine::writeConsoleLine(std::string("the platform's ") + what + " is not read: not a JSON object");
        return std::nullopt;
    }
    return root;
}

std::optional<std::string> stringMember(const Json::Value& object, const char* name)
{
    const Json::Value* member = object.find(name, name + std::char_traits<char>::length(name));
    if (member == nullptr || !member->isString()) {
        return std::nullopt;
    }
    return member->asString();
}

std::optional<int> intMember(const Json::Value& object, const char* name)
{
    const Json::Value* member = object.find(name, name + std::char_traits<char>::length(name));
    // A real number such as -1.0 also answers isInt(); only integer literals count here.
    const bool integer = member != nullptr
        && (member->type() == Json::intValue || member->type() == Json::uintValue) && member->isInt();
    // The range matters as well: 3000000000 is an integer literal but fails isInt, and asInt would
    // throw on it.
    if (!integer) {
        return std::nullopt;
    }
    return member->asInt();
}

std::string writeCompact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    // JsonCpp's writer adds no line end of its own.
    return Json::writeString(builder, value) + "\n";
}

} // namespace ruvo::json
