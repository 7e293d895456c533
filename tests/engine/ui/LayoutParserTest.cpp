/*
 * Feeds JSON text to parseLayout and checks both outcomes: a good text yields a widget tree with
 * its defaults, common fields and per-kind settings, and a bad one yields a null layout with an
 * error line. Most texts describe just one or a few widgets, which withChild wraps in a root panel
 * before parse hands them over under one fixed file name. The faulty texts form a table that a
 * single parameterised test runs row by row, while depth limits and picture names have tests of
 * their own. The tests share no state and can run in any order.
 */
#include "engine/ui/LayoutParser.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

using namespace engine;
using namespace engine::ui;

namespace {

// The name given here comes back at the start of the error text, so the fault tests below compare
// against this exact string; change both together.
LayoutParseResult parse(const std::string& text)
{
    return parseLayout(text, "ui/Test.csb");
}

/// A layout whose root panel holds the one given widget.
std::string withChild(const std::string& widget)
{
    // The text is pasted in unchanged, so it may also be several objects parted by commas, or a
    // broken one. Error paths begin with the JSON key "root", not with the name "Root" given here:
    // a child named X is reported as root/X.
    return R"({"root": {"kind": "panel", "name": "Root", "children": [)" + widget + "]}}";
}

} // namespace

TEST(LayoutParser, FillsDefaultsForEveryLeftOutField)
{
    const LayoutParseResult result = parse(R"({"root": {"kind": "panel"}})");
    ASSERT_NE(result.layout, nullptr) << result.error;
    // The text gives no design size, so this is the parser's default.
    EXPECT_EQ(result.layout->designSize, Size(1536, 2048));
    const WidgetDefinition& root = result.layout->root;
    EXPECT_EQ(root.kind(), WidgetKind::Panel);
    EXPECT_EQ(root.name, "");
    EXPECT_EQ(root.position.x, LayoutLength{});
    // Anchor, size and touchEnabled are optionals that stay empty when left out, so later code can
    // tell "not given" from a given value. Fields such as scale and opacity get a plain default
    // instead.
    EXPECT_FALSE(root.anchor.has_value());
    EXPECT_FALSE(root.size.has_value());
    EXPECT_EQ(root.scale, Vec2(1, 1));
    EXPECT_TRUE(root.visible);
    EXPECT_EQ(root.opacity, 255);
    EXPECT_FALSE(root.touchEnabled.has_value());
    EXPECT_TRUE(root.children.empty());
}

TEST(LayoutParser, ReadsCommonFieldsWithRelativeLengths)
{
    const LayoutParseResult result = parse(withChild(R"({
        "kind": "image", "name": "Image_Bg",
        "position": ["50%", "100%-120"], "anchor": [0, 1], "size": [300, "25% + 8"],
        "scale": 1.5, "rotation": 90, "visible": false, "z": 3, "tag": 7, "opacity": 128,
        "color": "#102030", "touchEnabled": true
    })"));
    // Without a layout the lines below would dereference null, so the test stops here and prints
    // the parser's error.
    ASSERT_NE(result.layout, nullptr) << result.error;
    const WidgetDefinition& image = result.layout->root.children.at(0);
    EXPECT_EQ(image.name, "Image_Bg");
    // Lengths stay relative until resolved against a parent size. For 1000 x 800, x is 50% of 1000
    // = 500 and y is 100% of 800 less 120 = 680.
    EXPECT_EQ(image.position.resolve({1000, 800}), Vec2(500, 680));
    EXPECT_EQ(*image.anchor, Vec2(0, 1));
    // A bare number ignores the parent, so the width stays 300. The height is 25% of 800 plus 8 =
    // 208, and the blanks around the plus sign do no harm.
    EXPECT_EQ(image.size->resolve({1000, 800}), Size(300, 208));
    // A single number for scale fills both axes.
    EXPECT_EQ(image.scale, Vec2(1.5f, 1.5f));
    EXPECT_EQ(image.rotation, 90.0f);
    EXPECT_FALSE(image.visible);
    EXPECT_EQ(image.zOrder, 3);
    EXPECT_EQ(*image.tag, 7);
    EXPECT_EQ(image.opacity, 128);
    EXPECT_EQ(image.color, Color3B(0x10, 0x20, 0x30));
    // The field is an optional; comparing it with true fails for an empty one as well as for
    // false.
    EXPECT_EQ(image.touchEnabled, true);
}

TEST(LayoutParser, ReadsEveryKindsOwnSettings)
{
    // Nine siblings in one text. The checks below reach them by index, so a new widget belongs at
    // the end, or the indices and the count must move with it.
    const LayoutParseResult result = parse(withChild(R"(
        {"kind": "panel", "backgroundColor": [10, 20, 30, 40], "backgroundPicture": "ui/bg.png"},
        {"kind": "button", "normal": "ui/n.png", "pressed": "ui/p.png", "disabled": "ui/d.png",
         "pressedZoom": true, "enabled": false, "caps": 70,
         "title": {"text": "Go", "fontSize": 80, "glow": "#ffffff", "color": [1, 2, 3]}},
        {"kind": "text", "text": "Hi", "font": "DejaVu Sans", "fontSize": 50, "color": "#ff000080",
         "align": "left", "outline": {"color": "#ffffff", "width": 2},
         "shadow": {"color": [0, 0, 0, 255], "offset": [2, -2], "blur": 0}, "glow": [255, 255, 255]},
        {"kind": "image", "picture": "ui/i.png", "caps": [1, 2, 3, 4]},
        {"kind": "loadingBar", "picture": "ui/bar.png", "direction": "rightToLeft", "percent": 40},
        {"kind": "slider", "track": "ui/t.png", "fill": "ui/f.png", "thumb": "ui/b.png", "percent": 80},
        {"kind": "textAtlas", "picture": "ui/digits.png", "firstChar": "0", "itemSize": [20, 30], "text": "12"},
        {"kind": "listView", "direction": "horizontal", "itemSpacing": 12, "size": [400, 300]},
        {"kind": "pageView", "currentPage": 1, "children": [{"kind": "panel"}, {"kind": "panel"}]}
    )"));
    ASSERT_NE(result.layout, nullptr) << result.error;
    const auto& c = result.layout->root.children;
    // Guards the indexing below: with fewer children, c[8] would read past the end of the vector.
    ASSERT_EQ(c.size(), 9u);

    // std::get throws when the variant holds another type, so each such line also checks that the
    // kind chose the right settings struct.
    const auto& panel = std::get<PanelSettings>(c[0].settings);
    EXPECT_EQ(*panel.backgroundColor, Color4B(10, 20, 30, 40));
    EXPECT_EQ(panel.backgroundPicture, "ui/bg.png");

    const auto& button = std::get<ButtonSettings>(c[1].settings);
    EXPECT_EQ(button.normalPicture, "ui/n.png");
    EXPECT_EQ(button.pressedPicture, "ui/p.png");
    EXPECT_EQ(button.disabledPicture, "ui/d.png");
    EXPECT_TRUE(button.pressedZoom);
    // One number for caps is used for all four values; the image further down gives the four
    // separately and keeps their order.
    EXPECT_EQ(button.caps, (Caps{70, 70, 70, 70}));
    EXPECT_FALSE(button.enabled);
    EXPECT_EQ(button.title.text, "Go");
    EXPECT_EQ(button.title.fontSize, 80.0f);
    EXPECT_EQ(*button.title.glow, Color4B::white());
    // Three channels leave alpha at 255. The six-digit hex glow above gets the same full alpha.
    EXPECT_EQ(button.title.color, Color4B(1, 2, 3, 255));

    const auto& text = std::get<TextSettings>(c[2].settings).style;
    EXPECT_EQ(text.text, "Hi");
    EXPECT_EQ(text.font, "DejaVu Sans");
    EXPECT_EQ(text.fontSize, 50.0f);
    // The last of the four hex pairs is alpha: 80 in hex is 128.
    EXPECT_EQ(text.color, Color4B(255, 0, 0, 128));
    EXPECT_EQ(text.alignment, TextAlignment::Left);
    EXPECT_EQ(text.outline->width, 2);
    EXPECT_EQ(text.shadow->offset, Vec2(2, -2));
    EXPECT_EQ(*text.glow, Color4B::white());

    EXPECT_EQ(std::get<ImageSettings>(c[3].settings).picture, "ui/i.png");
    EXPECT_EQ(std::get<ImageSettings>(c[3].settings).caps, (Caps{1, 2, 3, 4}));

    const auto& bar = std::get<LoadingBarSettings>(c[4].settings);
    EXPECT_EQ(bar.direction, BarDirection::RightToLeft);
    EXPECT_EQ(bar.percent, 40.0f);

    const auto& slider = std::get<SliderSettings>(c[5].settings);
    EXPECT_EQ(slider.trackPicture, "ui/t.png");
    EXPECT_EQ(slider.thumbPicture, "ui/b.png");
    EXPECT_EQ(slider.percent, 80.0f);

    const auto& atlas = std::get<TextAtlasSettings>(c[6].settings);
    // The JSON holds a text of one character, while the setting is that single character; a longer
    // text is refused in the fault table.
    EXPECT_EQ(atlas.firstCharacter, '0');
    EXPECT_EQ(atlas.itemSize, Size(20, 30));
    EXPECT_EQ(atlas.text, "12");

    const auto& list = std::get<ListViewSettings>(c[7].settings);
    EXPECT_EQ(list.direction, ListDirection::Horizontal);
    EXPECT_EQ(list.itemSpacing, 12.0f);

    EXPECT_EQ(std::get<PageViewSettings>(c[8].settings).currentPage, 1);
    EXPECT_EQ(c[8].children.size(), 2u);
}

// A title given as a string is short for a title object with only its text set. The normal picture
// has to be there because a button without one is refused.
TEST(LayoutParser, ButtonTitleMayBeAPlainText)
{
    const LayoutParseResult result =
        parse(withChild(R"({"kind": "button", "normal": "ui/n.png", "title": "Play"})"));
    ASSERT_NE(result.layout, nullptr) << result.error;
    EXPECT_EQ(std::get<ButtonSettings>(result.layout->root.children[0].settings).title.text, "Play");
}

TEST(LayoutParser, AcceptsCommentsAndTrailingCommasForHandWrittenFiles)
{
    // Holds a line comment, a block comment and two trailing commas, one after the root's last
    // field and one after the root itself. Strict JSON allows none of these.
    const LayoutParseResult result =
        parse("// the screen\n{ /* root */ \"root\": {\"kind\": \"panel\", \"children\": [],},}");
    EXPECT_NE(result.layout, nullptr) << result.error;
}

// One row of the fault table: a complete layout text with a fault, and what its error must
// mention.
struct BrokenLayout
{
    // Becomes part of the generated test name, so it must be unique in the table and use only
    // letters, digits and underscores, as GoogleTest requires.
    const char* label;
    std::string text;
    /// Every part must appear in the single error line.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenLayout. Without it, failures would show the struct as raw bytes.
void PrintTo(const BrokenLayout& broken, std::ostream* out)
{
    *out << broken.label;
}

class LayoutParserFaults : public ::testing::TestWithParam<BrokenLayout>
{
};

TEST_P(LayoutParserFaults, GiveNullAndOneLineNamingFileAndFault)
{
    const BrokenLayout& broken = GetParam();
    const LayoutParseResult result = parse(broken.text);
    EXPECT_EQ(result.layout, nullptr);
    // The message must fit on one line even when the faulty text spans several, as the last row of
    // the table does.
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // exactly when the error begins with the file name.
    EXPECT_EQ(result.error.rfind("ui/Test.csb: ", 0), 0u) << result.error;
    // The parts are looked up separately, so the wording and order around them may change without
    // breaking a row.
    for (const std::string& part : broken.expected) {
        EXPECT_NE(result.error.find(part), std::string::npos) << "missing \"" << part << "\" in: " << result.error;
    }
}

// Rows that expect a path show how it is built: a named widget adds its name, an unnamed one its
// place such as children[0], and a nested object its key, as in root/children[0]/outline. Field
// names are expected in quotes. Keep a new row to one fault and fill in the fields its kind
// requires, or a different error may be reported first; the row for a too long firstChar therefore
// gives a picture and an itemSize.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutParserFaults,
    ::testing::Values(
        BrokenLayout{"BadJson", R"({"root": {"kind": "panel" "name": "x"}})", {"not valid JSON"}},
        BrokenLayout{"EmptyText", "", {"not valid JSON"}},
        BrokenLayout{"TrailingText", R"({"root": {"kind": "panel"}} x)", {"not valid JSON"}},
        BrokenLayout{"DuplicateKey", R"({"root": {"kind": "panel", "kind": "text"}})", {"not valid JSON"}},
        BrokenLayout{"NotAnObject", "[1, 2]", {"expected a JSON object"}},
        BrokenLayout{"NoRoot", "{}", {"layout", "\"root\"", "missing"}},
        BrokenLayout{"RootNotObject", R"({"root": 5})", {"root", "expected a widget object"}},
        BrokenLayout{"WrongVersion", R"({"version": 2, "root": {"kind": "panel"}})", {"\"version\""}},
        BrokenLayout{"UnknownTopField", R"({"root": {"kind": "panel"}, "extra": 1})", {"unknown field \"extra\""}},
        BrokenLayout{"UnknownKind", withChild(R"({"kind": "buton", "name": "Button_Back"})"),
                     {"root/Button_Back", "unknown kind \"buton\""}},
        BrokenLayout{"MissingKind", withChild(R"({"name": "X"})"), {"root/X", "\"kind\"", "missing"}},
        BrokenLayout{"KindNotText", withChild(R"({"kind": 3})"), {"root/children[0]", "\"kind\"", "expected a text"}},
        BrokenLayout{"MisspeltField", withChild(R"({"kind": "panel", "visble": false})"),
                     {"unknown field \"visble\""}},
        BrokenLayout{"FieldOfAnotherKind", withChild(R"({"kind": "text", "normal": "ui/n.png"})"),
                     {"unknown field \"normal\""}},
        BrokenLayout{"WrongPositionType", withChild(R"({"kind": "panel", "name": "P", "position": "top"})"),
                     {"root/P", "\"position\"", "two lengths"}},
        BrokenLayout{"BadPercentText", withChild(R"({"kind": "panel", "position": ["50%%", 0]})"),
                     {"\"position\""}},
        BrokenLayout{"VisibleNotBool", withChild(R"({"kind": "panel", "visible": "no"})"),
                     {"\"visible\"", "true or false"}},
        BrokenLayout{"OpacityOutOfRange", withChild(R"({"kind": "panel", "opacity": 300})"), {"\"opacity\""}},
        BrokenLayout{"BadColor", withChild(R"({"kind": "text", "color": "#12345"})"), {"\"color\"", "colour"}},
        BrokenLayout{"ChannelOutOfRange", withChild(R"({"kind": "panel", "backgroundColor": [0, 0, 256]})"),
                     {"\"backgroundColor\""}},
        BrokenLayout{"ButtonWithoutPicture", withChild(R"({"kind": "button", "name": "B"})"),
                     {"root/B", "\"normal\"", "missing"}},
        BrokenLayout{"BarWithoutPicture", withChild(R"({"kind": "loadingBar"})"), {"\"picture\"", "missing"}},
        BrokenLayout{"PercentOutOfRange", withChild(R"({"kind": "loadingBar", "picture": "p.png", "percent": 120})"),
                     {"\"percent\"", "0 to 100"}},
        BrokenLayout{"UnknownDirection", withChild(R"({"kind": "listView", "direction": "diagonal"})"),
                     {"\"direction\"", "\"vertical\""}},
        BrokenLayout{"AtlasFirstCharTooLong",
                     withChild(R"({"kind": "textAtlas", "picture": "d.png", "itemSize": [1, 1], "firstChar": "01"})"),
                     {"\"firstChar\""}},
        BrokenLayout{"AtlasWithoutItemSize", withChild(R"({"kind": "textAtlas", "picture": "d.png"})"),
                     {"\"itemSize\"", "missing"}},
        BrokenLayout{"FontSizeZero", withChild(R"({"kind": "text", "fontSize": 0})"), {"\"fontSize\""}},
        BrokenLayout{"UnknownOutlineField", withChild(R"({"kind": "text", "outline": {"colour": "#fff"}})"),
                     {"root/children[0]/outline", "unknown field \"colour\""}},
        BrokenLayout{"NegativeCaps", withChild(R"({"kind": "image", "caps": [1, -2, 3, 4]})"), {"\"caps\""}},
        BrokenLayout{"ChildrenNotArray", withChild(R"({"kind": "panel", "children": {}})"), {"\"children\""}},
        BrokenLayout{"DeepFaultNamesWholePath",
                     withChild(R"({"kind": "panel", "name": "Panel_Top", "children": [
                         {"kind": "button", "name": "Button_Back", "normal": "n.png", "scale": "big"}]})"),
                     {"root/Panel_Top/Button_Back", "\"scale\""}}),
    [](const ::testing::TestParamInfo<BrokenLayout>& param) { return std::string(param.param.label); });

// The depth is picked to hit the widget tree's own limit and not the JSON reader's. Each panel
// opens an object and an array, so the text nests 1 + 2 * 100 + 1 = 202 levels, below the reader's
// 256. From 128 panels on it would be 258, and the reader's error, which also says "deeper", would
// satisfy the check instead.
TEST(LayoutParser, RefusesTreesNestedBeyondAnySensibleDepth)
{
    std::string text = R"({"root": )";
    for (int i = 0; i < 100; ++i) {
        text += R"({"kind": "panel", "children": [)";
    }
    text += R"({"kind": "panel"})";
    // Closes each array and object opened above, so the text is well-formed and depth is its only
    // fault.
    for (int i = 0; i < 100; ++i) {
        text += "]}";
    }
    text += "}";
    const LayoutParseResult result = parse(text);
    EXPECT_EQ(result.layout, nullptr);
    EXPECT_NE(result.error.find("deeper"), std::string::npos) << result.error;
}

TEST(LayoutParser, PictureNamesMustStayInsideTheAssets)
{
    // The second name goes down one folder and up two, so it ends outside even though it starts
    // with a folder; the third is absolute.
    for (const char* picture : {"../x.png", "ui/../../x.png", "/etc/passwd"}) {
        // The bad name is tried in three fields of different kinds, since each field that takes a
        // picture has to apply the rule. The button also gets a good normal picture, so that only
        // the pressed one is at fault.
        for (const std::string& widget :
             {std::string(R"({"kind": "image", "picture": ")") + picture + R"("})",
              std::string(R"({"kind": "button", "normal": "n.png", "pressed": ")") + picture + R"("})",
              std::string(R"({"kind": "panel", "backgroundPicture": ")") + picture + R"("})"}) {
            const LayoutParseResult result = parse(withChild(widget));
            EXPECT_EQ(result.layout, nullptr) << widget;
            EXPECT_NE(result.error.find("expected a picture name inside the assets"), std::string::npos) << result.error;
        }
    }
    // The counterpart: a name with nested folders is accepted, so slashes as such are not refused.
    EXPECT_NE(parse(withChild(R"({"kind": "image", "picture": "ui/ui2/common_bg.png"})")).layout, nullptr);
}

TEST(LayoutParser, JsonNestedPastTheReadersLimitIsRefusedNotThrown)
{
    // Nested 1001 deep, the JSON reader threw before the tree's own depth check could run.
    const std::string arrays = std::string(1001, '[') + std::string(1001, ']');
    // Builds 1001 objects, each the value of key "a" in the one around it, with 0 in the
    // innermost.
    const std::string objects = [] {
        std::string text;
        for (int i = 0; i < 1001; ++i) {
            text += R"({"a": )";
        }
        return text + "0" + std::string(1001, '}');
    }();
    // The nesting is placed as the whole text, as the root and as a widget's text field. Each
    // would also be wrong for its place, yet the depth must be what gets reported, because the
    // reader gives up before the parser looks at any field.
    for (const std::string& text : {arrays, R"({"root": )" + objects + "}", withChild(R"({"kind": "text", "text": )" +
                                                                                       arrays + "}")}) {
        const LayoutParseResult result = parse(text);
        EXPECT_EQ(result.layout, nullptr);
        EXPECT_NE(result.error.find("ui/Test.csb: not valid JSON: nested deeper than 256 levels"), std::string::npos)
            << result.error;
    }
}
