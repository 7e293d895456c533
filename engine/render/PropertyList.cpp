/*
 * Turns property-list XML into a tree of PlistValue by recursive descent: readValue handles one
 * element and calls readDictionary for a dictionary, which calls readValue again for its values.
 * One unreadable element anywhere makes the whole parse give nullopt, so a caller gets no
 * half-read tree. Scalars other than booleans stay as text and are converted only when asked for.
 * The geometry parsers work on such texts separately, by picking out the numbers and ignoring the
 * punctuation.
 */
#include "engine/render/PropertyList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <tinyxml2.h>

#include "engine/host/Console.h"

namespace engine {
namespace {

// Declared ahead because readDictionary and readValue call each other.
std::optional<PlistValue> readValue(const tinyxml2::XMLElement& element);

// Keys and values are siblings in the XML, so each pass takes two elements: a key, then the value
// right after it. A value without a key, or a last key without a value, fails the dictionary.
std::optional<PlistValue> readDictionary(const tinyxml2::XMLElement& element)
{
    PlistValue dictionary;
    dictionary.type = PlistValue::Type::Dictionary;
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (std::strcmp(child->Name(), "key") != 0) {
            return std::nullopt;
        }
        const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
        if (valueElement == nullptr) {
            return std::nullopt;
        }
        std::optional<PlistValue> value = readValue(*valueElement);
        if (!value) {
            return std::nullopt;
        }
        // GetText() is null for an empty key element, which becomes the key "". Duplicate keys are
        // all kept, and find() returns the first.
        dictionary.entries.emplace_back(child->GetText() != nullptr ? child->GetText() : "", std::move(*value));
        // Steps onto the value, so that the loop's own step lands on the next key and not on this
        // value.
        child = valueElement;
    }
    return dictionary;
}

std::optional<PlistValue> readValue(const tinyxml2::XMLElement& element)
{
    const char* name = element.Name();
    PlistValue value;
    if (std::strcmp(name, "dict") == 0) {
        return readDictionary(element);
    }
    if (std::strcmp(name, "array") == 0) {
        value.type = PlistValue::Type::Array;
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            std::optional<PlistValue> item = readValue(*child);
            if (!item) {
                return std::nullopt;
            }
            value.items.push_back(std::move(*item));
        }
        return value;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        value.type = PlistValue::Type::Boolean;
        value.boolean = name[0] == 't';
        return value;
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0 ||
        std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        // The first letter is enough here because only five names get this far: string, date and
        // data all become String.
        value.type = name[0] == 'i' ? PlistValue::Type::Integer
                     : name[0] == 'r' ? PlistValue::Type::Real
                                      : PlistValue::Type::String;
        value.text = element.GetText() != nullptr ? element.GetText() : "";
        return value;
    }
    return std::nullopt;
}

/// Sheet geometry lies inside a picture (at most 8192 pixels a side); a number far beyond, an
/// infinity or a NaN is damage, kept to this range so nothing downstream meets a value it cannot use.
constexpr float kMaxGeometry = 16384.0f;

// Collects the numbers in order and skips all else: "{{2,3},{40,50}}" gives 2, 3, 40, 50. Braces
// are not checked, so nesting has no effect on the result.
std::vector<float> numbersIn(const std::string& text)
{
    std::vector<float> numbers;
    const char* cursor = text.c_str();
    while (*cursor != '\0') {
        if ((*cursor >= '0' && *cursor <= '9') || *cursor == '-' || *cursor == '+' || *cursor == '.') {
            char* end = nullptr;
            const float number = std::strtof(cursor, &end);
            // A lone sign or dot converts to nothing and leaves end at cursor; the step below then
            // moves past it, without which the loop would never finish.
            if (end != cursor) {
                // NaN is tested first because std::clamp would hand it through unchanged. An
                // exponent can exceed the range: "1e9" becomes 16384.
                numbers.push_back(std::isnan(number) ? 0.0f : std::clamp(number, -kMaxGeometry, kMaxGeometry));
                cursor = end;
                continue;
            }
        }
        ++cursor;
    }
    return numbers;
}

float numberAt(const std::vector<float>& numbers, std::size_t index)
{
    return index < numbers.size() ? numbers[index] : 0.0f;
}

} // namespace

const PlistValue* PlistValue::find(const std::string& key) const
{
    for (const auto& entry : entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

int PlistValue::asInt(int fallback) const
{
    if (type == Type::Boolean) {
        return boolean ? 1 : 0;
    }
    char* end = nullptr;
    // Reads leading digits only, so "12.7" gives 12. Dictionaries and arrays have no text, so
    // nothing is converted and they give the fallback.
    const long number = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() ? fallback : static_cast<int>(number);
}

bool PlistValue::asBool() const
{
    return type == Type::Boolean ? boolean : asInt(0) != 0;
}

std::optional<PlistValue> parsePropertyList(const std::string& xml, const std::string& nameForLog)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) {
        writeConsoleLine("property list " + nameForLog + " is not well-formed XML: " + document.ErrorStr());
        return std::nullopt;
    }
    // Only the first element inside the plist root is read; a missing root, an empty one and an
    // unreadable value all end in the same log line.
    const tinyxml2::XMLElement* root = document.FirstChildElement("plist");
    const tinyxml2::XMLElement* top = root != nullptr ? root->FirstChildElement() : nullptr;
    std::optional<PlistValue> value = top != nullptr ? readValue(*top) : std::nullopt;
    if (!value) {
        writeConsoleLine("property list " + nameForLog + " holds no value we can read");
    }
    return value;
}

Vec2 parsePlistPoint(const std::string& text)
{
    const std::vector<float> n = numbersIn(text);
    return Vec2(numberAt(n, 0), numberAt(n, 1));
}

Size parsePlistSize(const std::string& text)
{
    const std::vector<float> n = numbersIn(text);
    return Size(numberAt(n, 0), numberAt(n, 1));
}

Rect parsePlistRect(const std::string& text)
{
    const std::vector<float> n = numbersIn(text);
    return Rect(numberAt(n, 0), numberAt(n, 1), numberAt(n, 2), numberAt(n, 3));
}

} // namespace engine
