/*
 * Keeps the texts of a language file fit for the screens. Before a parsed file becomes current,
 * removeUnsafeTexts compares each counted text's placeholders, as conversionsOf lists them, with
 * expectedConversions. Afterwards text looks up a key in the current language, and withNumber puts
 * a number into the result without any printf call.
 */
#include "game/data/LanguageTexts.h"

#include "framework/log/Log.h"
#include "framework/tools/Singleton.h"
#include "game/data/GameData.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace LanguageTexts {

std::string text(const std::string& key)
{
    const Json::Value& language = ruvo::Singleton<GameData>::getIntance()->getLanguageJson();
    if (!language.isObject()) {
        return {};
    }
    // get returns its value by copy, and binding it to a const reference keeps that copy alive to
    // the end of the function.
    const Json::Value& value = language.get(key, Json::Value());
    return value.isString() ? value.asString() : std::string();
}

// For example "%5d of %s" gives "ds" and "100%" gives "?". A length letter is taken as the
// conversion, so "%ld" gives "l" and a counted text holding it is dropped.
std::string conversionsOf(const std::string& text)
{
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        std::size_t j = i + 1;
        if (j < text.size() && text[j] == '%') {
            i = j;
            continue;
        }
        // Flags, width and precision are allowed; the conversion letter decides the argument.
        while (j < text.size() && std::strchr("-+ #0123456789.", text[j]) != nullptr) {
            ++j;
        }
        if (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) {
            found += text[j];
            i = j;
        } else {
            found += '?';
            // Stops one short so that the character that ended the scan is looked at again: in
            // "%5%d" that is the second '%', and the result is "?d".
            i = j > i + 1 ? j - 1 : i;
        }
    }
    return found;
}

bool isCounted(const std::string& key)
{
    static const char* const counted[] = {"day", "levelComplete", "endlessOpen", "buy_plane_des"};
    for (const char* name : counted) {
        if (key == name) {
            return true;
        }
    }
    return false;
}

const char* expectedConversions(const std::string& key)
{
    return isCounted(key) ? "d" : "";
}

// With 7, "Day %03d, 50%%" becomes "Day 7, 50%". For any other sequence only the '%' is added
// here, and the loop then copies the characters after it one by one.
std::string withNumber(const std::string& text, long long number)
{
    std::string shown;
    bool placed = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            shown += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            shown += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && std::strchr("-+ #0123456789.", text[j]) != nullptr) {
            ++j;
        }
        if (!placed && j < text.size() && text[j] == 'd') {
            shown += std::to_string(number);
            placed = true;
            i = j;
            continue;
        }
        shown += '%';
    }
    return shown;
}

int removeUnsafeTexts(Json::Value& language)
{
    if (!language.isObject()) {
        return 0;
    }
    std::vector<std::string> unsafe;
    for (const std::string& key : language.getMemberNames()) {
        const Json::Value& text = language[key];
        // A text that is not counted only has to be a string, so a lone '%' in it is no reason to
        // drop it.
        if (!text.isString() || (isCounted(key) && conversionsOf(text.asString()) != expectedConversions(key))) {
            unsafe.push_back(key);
        }
    }
    for (const std::string& key : unsafe) {
        RUVO_LOG("removeUnsafeTexts", "language text %s dropped: not a text or wrong placeholders",
            key.c_str());
        // By begin and end: a key may hold a NUL byte, which the plain overload would cut at.
        language.removeMember(key.data(), key.data() + key.size(), nullptr);
    }
    return static_cast<int>(unsafe.size());
}

} // namespace LanguageTexts
