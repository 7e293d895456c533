/*
 * Sets the options for reading JSON through the engine's parser and writing it with the JSON
 * library's stream writer.
 */
#include "game/data/JsonText.h"

#include "engine/base/JsonRead.h"

#include <json/reader.h>
#include <json/writer.h>


namespace JsonText {

bool parse(const std::string& text, Json::Value& out, std::string* reason)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    std::string error;
    if (!engine::json::parse(text, builder, out, error)) {
        if (reason != nullptr) {
            *reason = error;
        }
        return false;
    }
    return true;
}

std::string write(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    // Comments that were collected while parsing are left out here, since a line comment would
    // swallow the rest of a one-line text.
    builder["commentStyle"] = "None";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value) + "\n";
}

} // namespace JsonText
