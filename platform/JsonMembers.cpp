#include "platform/JsonMembers.h"

#include <memory>

namespace ruvo::json {

std::optional<Json::Value> parseObject(const std::string& text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) {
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
    if (!integer) {
        return std::nullopt;
    }
    return member->asInt();
}

std::string writeCompact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value) + "\n";
}

} // namespace ruvo::json
