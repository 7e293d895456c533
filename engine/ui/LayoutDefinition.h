#pragma once
// Plain definitions of a layout file: what the parser makes of the JSON text and what the builder
// turns into widgets. Every field holds the default that a layout file may leave out, so a definition
// made in code with only a kind is already valid.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::ui {

/// A length along one axis: a share of the parent's extent plus a fixed offset, in design units.
/// "50%" is {50, 0}; "100%-120" is {100, -120}; a plain number 30 is {0, 30}.
struct LayoutLength
{
    float percent = 0.0f;
    float offset = 0.0f;

    float resolve(float parentExtent) const { return parentExtent * percent / 100.0f + offset; }
    bool operator==(const LayoutLength& o) const { return percent == o.percent && offset == o.offset; }
};

struct LayoutPoint
{
    LayoutLength x;
    LayoutLength y;

    Vec2 resolve(Size parent) const { return {x.resolve(parent.width), y.resolve(parent.height)}; }
};

struct LayoutSize
{
    LayoutLength width;
    LayoutLength height;

    Size resolve(Size parent) const { return {width.resolve(parent.width), height.resolve(parent.height)}; }
};

enum class TextAlignment { Left, Center, Right };

struct TextOutline
{
    Color4B color = Color4B::black();
    int width = 1;
};

struct TextShadow
{
    Color4B color = Color4B::black();
    Vec2 offset{2.0f, -2.0f};
    int blur = 0;
};

/// The look of a text: a title of a button or a text widget.
struct TextLook
{
    std::string text;
    /// Empty: the system font.
    std::string font;
    float fontSize = 40.0f;
    Color4B color = Color4B::white();
    TextAlignment alignment = TextAlignment::Center;
    std::optional<TextOutline> outline;
    std::optional<TextShadow> shadow;
    std::optional<Color4B> glow;
};

/// Border widths in picture pixels that keep their size when a picture is stretched.
struct Caps
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    bool any() const { return left > 0.0f || right > 0.0f || top > 0.0f || bottom > 0.0f; }
    bool operator==(const Caps& o) const
    {
        return left == o.left && right == o.right && top == o.top && bottom == o.bottom;
    }
};

struct PanelSettings
{
    std::optional<Color4B> backgroundColor;
    /// Empty: no picture.
    std::string backgroundPicture;
    Caps backgroundCaps;
};

struct ButtonSettings
{
    std::string normalPicture;
    /// Empty: the normal picture.
    std::string pressedPicture;
    /// Empty: the normal picture.
    std::string disabledPicture;
    Caps caps;
    TextLook title;
    bool pressedZoom = false;
    bool enabled = true;
};

struct TextSettings
{
    TextLook style;
};

struct ImageSettings
{
    /// Empty: no picture until the code loads one.
    std::string picture;
    Caps caps;
};

enum class BarDirection { LeftToRight, RightToLeft };

struct LoadingBarSettings
{
    std::string picture;
    BarDirection direction = BarDirection::LeftToRight;
    float percent = 100.0f;
};

struct SliderSettings
{
    std::string trackPicture;
    /// Empty: no fill drawn over the track.
    std::string fillPicture;
    /// Empty: no thumb.
    std::string thumbPicture;
    float percent = 0.0f;
};

struct TextAtlasSettings
{
    std::string picture;
    char firstCharacter = '0';
    Size itemSize;
    std::string text;
};

enum class ListDirection { Vertical, Horizontal };

struct ListViewSettings
{
    ListDirection direction = ListDirection::Vertical;
    float itemSpacing = 0.0f;
};

struct PageViewSettings
{
    int currentPage = 0;
};

using WidgetSettings = std::variant<PanelSettings, ButtonSettings, TextSettings, ImageSettings,
                                    LoadingBarSettings, SliderSettings, TextAtlasSettings,
                                    ListViewSettings, PageViewSettings>;

/// The kinds in the order of `WidgetSettings`, so `WidgetKind(settings.index())` names the kind.
enum class WidgetKind { Panel, Button, Text, Image, LoadingBar, Slider, TextAtlas, ListView, PageView };

/// The name a layout file uses for a kind ("panel", "button" ...).
const char* kindName(WidgetKind kind);
/// The kind a layout file name stands for; empty for a name that is no kind.
std::optional<WidgetKind> kindFromName(const std::string& name);

struct WidgetDefinition
{
    std::string name;
    LayoutPoint position;
    /// Empty: the kind's default, (0, 0) for containers and (0.5, 0.5) for the others.
    std::optional<Vec2> anchor;
    /// Empty: the kind's own size (its picture, its text) or, for containers, the parent's size.
    std::optional<LayoutSize> size;
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    bool visible = true;
    int zOrder = 0;
    std::optional<int> tag;
    std::uint8_t opacity = 255;
    Color3B color = Color3B::white();
    /// Empty: the kind's default, on for buttons, list views and page views, off for the others.
    std::optional<bool> touchEnabled;
    WidgetSettings settings;
    std::vector<WidgetDefinition> children;

    WidgetKind kind() const { return static_cast<WidgetKind>(settings.index()); }
};

struct LayoutDefinition
{
    int version = 1;
    /// The size that percentages of the root resolve against.
    Size designSize{1536.0f, 2048.0f};
    WidgetDefinition root;
};

} // namespace engine::ui
