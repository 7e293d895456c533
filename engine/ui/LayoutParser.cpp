// [SECTION] Kind names
// [SECTION] Reading typed fields with the first fault kept
// [SECTION] Values: lengths, colours, pairs, enumerations
// [SECTION] Widgets by kind
// [SECTION] Entry
#include "engine/ui/LayoutParser.h"

#include "engine/base/JsonRead.h"
#include "engine/host/AssetFiles.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <utility>

namespace engine::ui {

// [SECTION] Kind names

namespace {

constexpr std::array<const char*, 9> kKindNames = {"panel",      "button", "text",      "image",   "loadingBar",
                                                  "slider",     "textAtlas", "listView", "pageView"};

constexpr int kFormatVersion = 1;

} // namespace

const char* kindName(WidgetKind kind)
{
    return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<WidgetKind> kindFromName(const std::string& name)
{
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (name == kKindNames[i]) {
            return static_cast<WidgetKind>(i);
        }
    }
    return std::nullopt;
}

// [SECTION] Reading typed fields with the first fault kept

namespace {

/// The fault found first; later faults are consequences and are not reported.
struct ParseFault
{
    std::string where;
    std::string message;

    bool isSet() const { return !message.empty(); }
};

/// Reads the members of one JSON object. Every read checks the type and records a fault (only the
/// first one of the whole file) naming the object's place in the tree and the field.
class FieldReader
{
public:
    FieldReader(const Json::Value& object, std::string where, ParseFault& fault)
        : m_object(object), m_where(std::move(where)), m_fault(fault)
    {
    }

    const std::string& where() const { return m_where; }
    bool failed() const { return m_fault.isSet(); }

    void fail(const std::string& message)
    {
        if (!m_fault.isSet()) {
            m_fault = {m_where, message};
        }
    }
    void failField(const char* field, const std::string& message)
    {
        fail("field \"" + std::string(field) + "\": " + message);
    }

    /// Every member must be one of `allowed`: a misspelt field would otherwise pass unseen.
    void requireOnly(std::initializer_list<std::initializer_list<const char*>> allowedGroups)
    {
        for (const std::string& member : m_object.getMemberNames()) {
            if (!isAllowed(member, allowedGroups)) {
                fail("unknown field \"" + member + "\"");
                return;
            }
        }
    }

    /// A reader of the member object `field` that may hold only `fields`; empty when the member is
    /// absent or (a fault) not an object.
    std::optional<FieldReader> nested(const char* field, std::initializer_list<const char*> fields)
    {
        if (!has(field)) {
            return std::nullopt;
        }
        if (!value(field).isObject()) {
            std::string names;
            for (const char* name : fields) {
                names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
            }
            failField(field, "expected an object of " + names);
            return std::nullopt;
        }
        std::optional<FieldReader> reader(std::in_place, value(field), m_where + "/" + field, m_fault);
        reader->requireOnly({fields});
        return reader;
    }

    bool has(const char* field) const { return m_object.isMember(field); }
    const Json::Value& value(const char* field) const { return m_object[field]; }

    void readString(const char* field, std::string& out, bool required = false)
    {
        if (!present(field, required)) {
            return;
        }
        if (!value(field).isString()) {
            failField(field, "expected a text");
            return;
        }
        out = value(field).asString();
    }

    /// A picture's asset name: a text that stays inside the assets (see AssetFiles::isAssetName).
    void readPicture(const char* field, std::string& out, bool required = false)
    {
        std::string name;
        readString(field, name, required);
        if (name.empty()) {
            return;
        }
        if (!AssetFiles::isAssetName(name)) {
            failField(field, "expected a picture name inside the assets (relative, without \"..\")");
            return;
        }
        out = name;
    }

    void readBool(const char* field, bool& out)
    {
        if (!has(field)) {
            return;
        }
        if (!value(field).isBool()) {
            failField(field, "expected true or false");
            return;
        }
        out = value(field).asBool();
    }

    void readOptionalBool(const char* field, std::optional<bool>& out)
    {
        if (has(field)) {
            bool flag = false;
            readBool(field, flag);
            out = flag;
        }
    }

    void readNumber(const char* field, float& out, float minimum, float maximum)
    {
        if (!has(field)) {
            return;
        }
        const Json::Value& v = value(field);
        if (!v.isNumeric() || v.asDouble() < minimum || v.asDouble() > maximum) {
            failField(field, "expected a number from " + format(minimum) + " to " + format(maximum));
            return;
        }
        out = v.asFloat();
    }

    void readInt(const char* field, int& out, int minimum, int maximum)
    {
        if (!has(field)) {
            return;
        }
        const Json::Value& v = value(field);
        if (!v.isInt() || v.asInt() < minimum || v.asInt() > maximum) {
            failField(field, "expected a whole number from " + std::to_string(minimum) + " to " +
                                 std::to_string(maximum));
            return;
        }
        out = v.asInt();
    }

    bool present(const char* field, bool required)
    {
        if (has(field)) {
            return true;
        }
        if (required) {
            failField(field, "missing (this kind requires it)");
        }
        return false;
    }

private:
    static bool isAllowed(const std::string& member,
                          std::initializer_list<std::initializer_list<const char*>> groups)
    {
        for (const auto& group : groups) {
            if (std::any_of(group.begin(), group.end(), [&](const char* f) { return member == f; })) {
                return true;
            }
        }
        return false;
    }

    static std::string format(float number)
    {
        std::ostringstream text;
        text << number;
        return text.str();
    }

    const Json::Value& m_object;
    std::string m_where;
    ParseFault& m_fault;
};

// [SECTION] Values: lengths, colours, pairs, enumerations

constexpr float kLargeExtent = 1.0e6f;

/// "50%", "100%-120", "25% + 8" or a number given as text.
std::optional<LayoutLength> parseLengthText(const std::string& text)
{
    const char* cursor = text.c_str();
    char* end = nullptr;
    const float first = std::strtof(cursor, &end);
    if (end == cursor) {
        return std::nullopt;
    }
    LayoutLength length;
    cursor = end;
    while (*cursor == ' ') {
        ++cursor;
    }
    if (*cursor != '%') {
        length.offset = first;
    } else {
        length.percent = first;
        ++cursor;
        while (*cursor == ' ') {
            ++cursor;
        }
        if (*cursor == '+' || *cursor == '-') {
            const float sign = *cursor == '-' ? -1.0f : 1.0f;
            ++cursor;
            while (*cursor == ' ') {
                ++cursor;
            }
            if (*cursor == '+' || *cursor == '-') {
                return std::nullopt;
            }
            const float offset = std::strtof(cursor, &end);
            if (end == cursor) {
                return std::nullopt;
            }
            length.offset = sign * offset;
            cursor = end;
        }
    }
    while (*cursor == ' ') {
        ++cursor;
    }
    if (*cursor != '\0' || !std::isfinite(length.percent) || !std::isfinite(length.offset)) {
        return std::nullopt;
    }
    return length;
}

std::optional<LayoutLength> parseLength(const Json::Value& v)
{
    if (v.isNumeric()) {
        const float number = v.asFloat();
        if (!std::isfinite(number) || std::fabs(number) > kLargeExtent) {
            return std::nullopt;
        }
        return LayoutLength{0.0f, number};
    }
    if (v.isString()) {
        return parseLengthText(v.asString());
    }
    return std::nullopt;
}

bool isPair(const Json::Value& v)
{
    return v.isArray() && v.size() == 2;
}

void readLengthPair(FieldReader& reader, const char* field, LayoutLength& first, LayoutLength& second)
{
    const Json::Value& v = reader.value(field);
    std::optional<LayoutLength> a = isPair(v) ? parseLength(v[0]) : std::nullopt;
    std::optional<LayoutLength> b = isPair(v) ? parseLength(v[1]) : std::nullopt;
    if (!a || !b) {
        reader.failField(field, "expected two lengths, each a number or a text like \"50%\" or \"100%-20\"");
        return;
    }
    first = *a;
    second = *b;
}

/// Two numbers, or one number for both when `allowSingle` is set.
bool readNumberPair(FieldReader& reader, const char* field, Vec2& out, bool allowSingle, float minimum)
{
    if (!reader.has(field)) {
        return false;
    }
    const Json::Value& v = reader.value(field);
    auto inRange = [minimum](const Json::Value& n) {
        return n.isNumeric() && std::isfinite(n.asDouble()) && n.asDouble() >= minimum &&
               std::fabs(n.asDouble()) <= kLargeExtent;
    };
    if (allowSingle && inRange(v)) {
        out = {v.asFloat(), v.asFloat()};
        return true;
    }
    if (isPair(v) && inRange(v[0]) && inRange(v[1])) {
        out = {v[0].asFloat(), v[1].asFloat()};
        return true;
    }
    std::string expected = allowSingle ? "a number or two numbers" : "two numbers";
    if (minimum >= 0.0f) {
        expected += ", not below 0";
    }
    reader.failField(field, "expected " + expected);
    return false;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with channels 0 to 255; alpha defaults to 255.
std::optional<Color4B> parseColor(const Json::Value& v)
{
    std::array<int, 4> channels = {0, 0, 0, 255};
    if (v.isString()) {
        const std::string text = v.asString();
        if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
            const int high = hexDigit(text[1 + 2 * i]);
            const int low = hexDigit(text[2 + 2 * i]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            channels[i] = high * 16 + low;
        }
    } else if (v.isArray() && (v.size() == 3 || v.size() == 4)) {
        for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
            if (!v[i].isInt() || v[i].asInt() < 0 || v[i].asInt() > 255) {
                return std::nullopt;
            }
            channels[i] = v[i].asInt();
        }
    } else {
        return std::nullopt;
    }
    return Color4B(static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                   static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3]));
}

constexpr const char* kColorExpected =
    "expected a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] with channels 0 to 255";

void readColor(FieldReader& reader, const char* field, Color4B& out)
{
    if (!reader.has(field)) {
        return;
    }
    if (std::optional<Color4B> color = parseColor(reader.value(field))) {
        out = *color;
    } else {
        reader.failField(field, kColorExpected);
    }
}

/// One width for all four borders, or [left, right, top, bottom].
void readCaps(FieldReader& reader, const char* field, Caps& out)
{
    if (!reader.has(field)) {
        return;
    }
    const Json::Value& v = reader.value(field);
    auto width = [](const Json::Value& n) {
        return n.isNumeric() && n.asDouble() >= 0.0 && n.asDouble() <= kLargeExtent;
    };
    if (width(v)) {
        out = {v.asFloat(), v.asFloat(), v.asFloat(), v.asFloat()};
    } else if (v.isArray() && v.size() == 4 && width(v[0]) && width(v[1]) && width(v[2]) && width(v[3])) {
        out = {v[0].asFloat(), v[1].asFloat(), v[2].asFloat(), v[3].asFloat()};
    } else {
        reader.failField(field, "expected a width or [left, right, top, bottom], not below 0");
    }
}

template <class Enum>
void readChoice(FieldReader& reader, const char* field, Enum& out,
                std::initializer_list<std::pair<const char*, Enum>> choices)
{
    if (!reader.has(field)) {
        return;
    }
    const Json::Value& v = reader.value(field);
    std::string names;
    for (const auto& [name, choice] : choices) {
        if (v.isString() && v.asString() == name) {
            out = choice;
            return;
        }
        names += names.empty() ? "" : " or ";
        names += "\"" + std::string(name) + "\"";
    }
    reader.failField(field, "expected " + names);
}

// [SECTION] Widgets by kind

constexpr std::initializer_list<const char*> kCommonFields = {
    "kind",    "name",  "position", "anchor", "size",         "scale",   "rotation", "visible",
    "z",       "tag",   "opacity",  "color",  "touchEnabled", "children"};
constexpr std::initializer_list<const char*> kStyleFields = {"text",    "font",   "fontSize", "color",
                                                             "align",   "outline", "shadow",  "glow"};

constexpr float kMaxFontSize = 1000.0f;

void readOutline(FieldReader& parent, std::optional<TextOutline>& out)
{
    if (std::optional<FieldReader> reader = parent.nested("outline", {"color", "width"})) {
        TextOutline outline;
        readColor(*reader, "color", outline.color);
        reader->readInt("width", outline.width, 1, 64);
        out = outline;
    }
}

void readShadow(FieldReader& parent, std::optional<TextShadow>& out)
{
    if (std::optional<FieldReader> reader = parent.nested("shadow", {"color", "offset", "blur"})) {
        TextShadow shadow;
        readColor(*reader, "color", shadow.color);
        readNumberPair(*reader, "offset", shadow.offset, false, -kLargeExtent);
        reader->readInt("blur", shadow.blur, 0, 64);
        out = shadow;
    }
}

/// The text fields shared by a text widget and a button's title.
void readTextLook(FieldReader& reader, TextLook& style)
{
    reader.readString("text", style.text);
    reader.readString("font", style.font);
    reader.readNumber("fontSize", style.fontSize, 1.0f, kMaxFontSize);
    readColor(reader, "color", style.color);
    readChoice(reader, "align", style.alignment,
               {{"left", TextAlignment::Left}, {"center", TextAlignment::Center}, {"right", TextAlignment::Right}});
    readOutline(reader, style.outline);
    readShadow(reader, style.shadow);
    if (reader.has("glow")) {
        Color4B glow;
        readColor(reader, "glow", glow);
        style.glow = glow;
    }
}

void readButtonTitle(FieldReader& reader, TextLook& title)
{
    if (reader.has("title") && reader.value("title").isString()) {
        title.text = reader.value("title").asString();
    } else if (std::optional<FieldReader> titleReader = reader.nested("title", kStyleFields)) {
        readTextLook(*titleReader, title);
    }
}

/// Reads the fields of the kind; checks that no field of another kind is present.
WidgetSettings readSettings(WidgetKind kind, FieldReader& reader)
{
    switch (kind) {
    case WidgetKind::Panel: {
        reader.requireOnly({kCommonFields, {"backgroundColor", "backgroundPicture", "backgroundCaps"}});
        PanelSettings panel;
        if (reader.has("backgroundColor")) {
            Color4B color;
            readColor(reader, "backgroundColor", color);
            panel.backgroundColor = color;
        }
        reader.readPicture("backgroundPicture", panel.backgroundPicture);
        readCaps(reader, "backgroundCaps", panel.backgroundCaps);
        return panel;
    }
    case WidgetKind::Button: {
        reader.requireOnly({kCommonFields, {"normal", "pressed", "disabled", "caps", "title", "pressedZoom", "enabled"}});
        ButtonSettings button;
        reader.readPicture("normal", button.normalPicture, true);
        reader.readPicture("pressed", button.pressedPicture);
        reader.readPicture("disabled", button.disabledPicture);
        readCaps(reader, "caps", button.caps);
        readButtonTitle(reader, button.title);
        reader.readBool("pressedZoom", button.pressedZoom);
        reader.readBool("enabled", button.enabled);
        return button;
    }
    case WidgetKind::Text: {
        reader.requireOnly({kCommonFields, kStyleFields});
        TextSettings text;
        readTextLook(reader, text.style);
        return text;
    }
    case WidgetKind::Image: {
        reader.requireOnly({kCommonFields, {"picture", "caps"}});
        ImageSettings image;
        reader.readPicture("picture", image.picture);
        readCaps(reader, "caps", image.caps);
        return image;
    }
    case WidgetKind::LoadingBar: {
        reader.requireOnly({kCommonFields, {"picture", "direction", "percent"}});
        LoadingBarSettings bar;
        reader.readPicture("picture", bar.picture, true);
        readChoice(reader, "direction", bar.direction,
                   {{"leftToRight", BarDirection::LeftToRight}, {"rightToLeft", BarDirection::RightToLeft}});
        reader.readNumber("percent", bar.percent, 0.0f, 100.0f);
        return bar;
    }
    case WidgetKind::Slider: {
        reader.requireOnly({kCommonFields, {"track", "fill", "thumb", "percent"}});
        SliderSettings slider;
        reader.readPicture("track", slider.trackPicture, true);
        reader.readPicture("fill", slider.fillPicture);
        reader.readPicture("thumb", slider.thumbPicture);
        reader.readNumber("percent", slider.percent, 0.0f, 100.0f);
        return slider;
    }
    case WidgetKind::TextAtlas: {
        reader.requireOnly({kCommonFields, {"picture", "firstChar", "itemSize", "text"}});
        TextAtlasSettings atlas;
        reader.readPicture("picture", atlas.picture, true);
        std::string first(1, atlas.firstCharacter);
        reader.readString("firstChar", first);
        if (first.size() != 1) {
            reader.failField("firstChar", "expected exactly one character");
        }
        atlas.firstCharacter = first.empty() ? '0' : first[0];
        Vec2 item;
        if (reader.present("itemSize", true) && readNumberPair(reader, "itemSize", item, false, 1.0f)) {
            atlas.itemSize = {item.x, item.y};
        }
        reader.readString("text", atlas.text);
        return atlas;
    }
    case WidgetKind::ListView: {
        reader.requireOnly({kCommonFields, {"direction", "itemSpacing"}});
        ListViewSettings list;
        readChoice(reader, "direction", list.direction,
                   {{"vertical", ListDirection::Vertical}, {"horizontal", ListDirection::Horizontal}});
        reader.readNumber("itemSpacing", list.itemSpacing, 0.0f, kLargeExtent);
        return list;
    }
    case WidgetKind::PageView: {
        reader.requireOnly({kCommonFields, {"currentPage"}});
        PageViewSettings pages;
        reader.readInt("currentPage", pages.currentPage, 0, 10000);
        return pages;
    }
    }
    return PanelSettings{};
}

void readCommon(FieldReader& reader, WidgetDefinition& widget)
{
    if (reader.has("position")) {
        readLengthPair(reader, "position", widget.position.x, widget.position.y);
    }
    Vec2 pair;
    if (readNumberPair(reader, "anchor", pair, false, -kLargeExtent)) {
        widget.anchor = pair;
    }
    if (reader.has("size")) {
        LayoutSize size;
        readLengthPair(reader, "size", size.width, size.height);
        widget.size = size;
    }
    readNumberPair(reader, "scale", widget.scale, true, -kLargeExtent);
    reader.readNumber("rotation", widget.rotation, -kLargeExtent, kLargeExtent);
    reader.readBool("visible", widget.visible);
    reader.readInt("z", widget.zOrder, -100000, 100000);
    if (reader.has("tag")) {
        int tag = 0;
        reader.readInt("tag", tag, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        widget.tag = tag;
    }
    int opacity = widget.opacity;
    reader.readInt("opacity", opacity, 0, 255);
    widget.opacity = static_cast<std::uint8_t>(opacity);
    if (widget.kind() != WidgetKind::Text && reader.has("color")) {
        Color4B tint;
        readColor(reader, "color", tint);
        widget.color = tint.rgb();
    }
    reader.readOptionalBool("touchEnabled", widget.touchEnabled);
}

std::string childPlace(const std::string& parentWhere, const Json::Value& child, Json::ArrayIndex index)
{
    if (child.isObject() && child["name"].isString() && !child["name"].asString().empty()) {
        return parentWhere + "/" + child["name"].asString();
    }
    return parentWhere + "/children[" + std::to_string(index) + "]";
}

bool readWidget(const Json::Value& object, const std::string& where, WidgetDefinition& widget, ParseFault& fault,
                int depth);

constexpr int kMaxDepth = 64;

void readChildren(FieldReader& reader, WidgetDefinition& widget, ParseFault& fault, int depth)
{
    if (!reader.has("children")) {
        return;
    }
    const Json::Value& children = reader.value("children");
    if (!children.isArray()) {
        reader.failField("children", "expected an array of widgets");
        return;
    }
    widget.children.resize(children.size());
    for (Json::ArrayIndex i = 0; i < children.size() && !fault.isSet(); ++i) {
        readWidget(children[i], childPlace(reader.where(), children[i], i), widget.children[i], fault, depth + 1);
    }
}

bool readWidget(const Json::Value& object, const std::string& where, WidgetDefinition& widget, ParseFault& fault,
                int depth)
{
    if (!object.isObject()) {
        fault = {where, "expected a widget object"};
        return false;
    }
    if (depth > kMaxDepth) {
        fault = {where, "widgets nested deeper than " + std::to_string(kMaxDepth) + " levels"};
        return false;
    }
    FieldReader reader(object, where, fault);
    std::string kindText;
    reader.readString("kind", kindText, true);
    if (reader.failed()) {
        return false;
    }
    const std::optional<WidgetKind> kind = kindFromName(kindText);
    if (!kind) {
        reader.fail("unknown kind \"" + kindText + "\"");
        return false;
    }
    reader.readString("name", widget.name);
    widget.settings = readSettings(*kind, reader);
    readCommon(reader, widget);
    readChildren(reader, widget, fault, depth);
    return !fault.isSet();
}

bool parseJson(const std::string& text, Json::Value& root, std::string& error)
{
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["strictRoot"] = true;
    builder["rejectDupKeys"] = true;
    builder["failIfExtra"] = true;
    builder["allowTrailingCommas"] = true;
    return json::parse(text, builder, root, error);
}

} // namespace

// [SECTION] Entry

LayoutParseResult parseLayout(const std::string& text, const std::string& fileName)
{
    LayoutParseResult result;
    Json::Value document;
    std::string jsonError;
    if (!parseJson(text, document, jsonError)) {
        result.error = fileName + ": not valid JSON: " + jsonError;
        return result;
    }
    if (!document.isObject()) {
        result.error = fileName + ": expected a JSON object with \"root\"";
        return result;
    }

    auto layout = std::make_unique<LayoutDefinition>();
    ParseFault fault;
    FieldReader reader(document, "layout", fault);
    reader.requireOnly({{"version", "designSize", "root"}});
    reader.readInt("version", layout->version, kFormatVersion, kFormatVersion);
    Vec2 design{layout->designSize.width, layout->designSize.height};
    if (readNumberPair(reader, "designSize", design, false, 1.0f)) {
        layout->designSize = {design.x, design.y};
    }
    if (reader.present("root", true) && !fault.isSet()) {
        readWidget(document["root"], "root", layout->root, fault, 0);
    }
    if (fault.isSet()) {
        result.error = fileName + ": " + fault.where + ": " + fault.message;
        return result;
    }
    result.layout = std::move(layout);
    return result;
}

} // namespace engine::ui
