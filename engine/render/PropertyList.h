#pragma once
// XML property lists (the sprite-sheet format): dictionaries, arrays, strings, numbers, booleans.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct PlistValue
{
    enum class Type { String, Integer, Real, Boolean, Dictionary, Array };

    Type type = Type::String;
    std::string text;
    bool boolean = false;
    /// Dictionary entries in file order.
    std::vector<std::pair<std::string, PlistValue>> entries;
    std::vector<PlistValue> items;

    /// The dictionary entry with this key, or null (also when this is not a dictionary).
    const PlistValue* find(const std::string& key) const;
    bool isDictionary() const { return type == Type::Dictionary; }
    /// Numbers and strings as int; `fallback` for anything else or text that is not a number.
    int asInt(int fallback = 0) const;
    /// <true/>, or a number other than 0.
    bool asBool() const;
};

/// Parses a property-list document; nullopt (and one log line naming `nameForLog`) when it is
/// not well-formed XML or has no top-level <plist> value.
[[nodiscard]] std::optional<PlistValue> parsePropertyList(const std::string& xml, const std::string& nameForLog);

/// Geometry texts of the sheets: "{x,y}", "{w,h}" and "{{x,y},{w,h}}". Missing numbers read as 0.
Vec2 parsePlistPoint(const std::string& text);
Size parsePlistSize(const std::string& text);
Rect parsePlistRect(const std::string& text);

} // namespace engine
