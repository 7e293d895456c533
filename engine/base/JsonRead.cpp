/*
 * Parses JSON into a local value and hands it over only on success, turning both ways the reader
 * can fail, a false return and an exception, into false with a one-line reason.
 */
#include "engine/base/JsonRead.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace engine::json {
namespace {

// Line breaks become spaces first, so a trailing break is trimmed along with the blanks.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace

bool parse(const std::string& text, Json::CharReaderBuilder settings, Json::Value& out, std::string& error)
{
    settings["stackLimit"] = kMaxNesting;
    const std::unique_ptr<Json::CharReader> reader(settings.newCharReader());
    Json::Value parsed;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) {
            error = oneLine(errors);
            return false;
        }
    } catch (const std::exception&) {
        // The reader throws when the nesting passes its stack limit; nothing else throws there.
        error = "nested deeper than " + std::to_string(kMaxNesting) + " levels";
        return false;
    }
    // Reached only after a full parse, which is what leaves the caller's value untouched on
    // failure.
    out.swap(parsed);
    return true;
}

} // namespace engine::json
