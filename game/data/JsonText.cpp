#include "game/data/JsonText.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

namespace JsonText {

bool parse(const std::string& text, Json::Value& out)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    // Deep nesting only comes from a damaged or hostile text; refusing it keeps the stack safe.
    builder["stackLimit"] = 256;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    const char* begin = text.data();
    try {
        if (!reader->parse(begin, begin + text.size(), &parsed, &errors)) {
            return false;
        }
    } catch (const std::exception&) {
        return false; // the reader throws instead of failing when the nesting limit is passed
    }
    out.swap(parsed);
    return true;
}

std::string write(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["commentStyle"] = "None";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value) + "\n";
}

} // namespace JsonText
