/*
 * Turns a layout file into a tree of widgets. The text is read, parsed into a definition and
 * cached by file name; the tree's pictures are then queued for decoding, and a builder walks the
 * definition from the root down, making a widget, giving it its common properties and attaching
 * its finished children. A fault in reading, parsing or building yields null and a log line in
 * place of a partial tree. Prefetching a file ahead of loading it fills the same cache, so
 * unchanged text is not parsed twice.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/host/AssetFiles.h"
#include "engine/host/Console.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutParser.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <unordered_map>
#include <vector>

namespace engine::ui {

namespace {

void logFault(const std::string& line)
{
    writeConsoleLine("[LayoutLoader] " + line);
}

/// The pictures a widget of these settings names (empty names included).
std::vector<std::string> picturesOf(const WidgetSettings& settings)
{
    // One overload per alternative of WidgetSettings: std::visit does not compile if one is left
    // out, so a new kind has to state its pictures here.
    struct Pictures
    {
        std::vector<std::string> operator()(const PanelSettings& s) const { return {s.backgroundPicture}; }
        std::vector<std::string> operator()(const ButtonSettings& s) const
        {
            return {s.normalPicture, s.pressedPicture, s.disabledPicture};
        }
        std::vector<std::string> operator()(const TextSettings&) const { return {}; }
        std::vector<std::string> operator()(const ImageSettings& s) const { return {s.picture}; }
        std::vector<std::string> operator()(const LoadingBarSettings& s) const { return {s.picture}; }
        std::vector<std::string> operator()(const SliderSettings& s) const
        {
            return {s.trackPicture, s.fillPicture, s.thumbPicture};
        }
        std::vector<std::string> operator()(const TextAtlasSettings& s) const { return {s.picture}; }
        std::vector<std::string> operator()(const ListViewSettings&) const { return {}; }
        std::vector<std::string> operator()(const PageViewSettings&) const { return {}; }
    };
    return std::visit(Pictures{}, settings);
}

/// Starts decoding the pictures of the widget and of everything below it on the picture workers.
void prefetchPicturesOf(const WidgetDefinition& definition)
{
    for (const std::string& picture : picturesOf(definition.settings)) {
        TextureCache::instance().prefetchImage(picture);
    }
    for (const WidgetDefinition& child : definition.children) {
        prefetchPicturesOf(child);
    }
}

/// Builds one tree; the first fault stops it and is logged once.
class LayoutBuilder
{
public:
    explicit LayoutBuilder(std::string fileName) : m_fileName(std::move(fileName)) {}

    Widget* build(const LayoutDefinition& layout)
    {
        // The root resolves its percentages against the design size, and its path begins the place
        // given in the log, as in: menu.json: root/ok: picture "a.png" not found.
        Widget* root = buildWidget(layout.root, layout.designSize, "root");
        if (root == nullptr) {
            logFault(m_fileName + ": " + m_where + ": " + m_fault);
        }
        return root;
    }

private:
    Widget* buildWidget(const WidgetDefinition& definition, Size parentSize, const std::string& where)
    {
        if (!checkPictures(definition, where)) {
            return nullptr;
        }
        Widget* widget = makeWidget(definition);
        if (widget == nullptr) {
            return fail(where, std::string("a widget of kind \"") + kindName(definition.kind()) + "\" cannot be made");
        }
        // The size must be settled before the children are built, because their percentages
        // resolve against this widget's content size. In a panel 800 wide, a child width of "50%"
        // becomes 400.
        applyCommon(*widget, definition, parentSize);
        for (std::size_t i = 0; i < definition.children.size(); ++i) {
            const WidgetDefinition& childDefinition = definition.children[i];
            const std::string childWhere =
                where + "/" + (childDefinition.name.empty() ? "children[" + std::to_string(i) + "]" : childDefinition.name);
            Widget* child = buildWidget(childDefinition, widget->getContentSize(), childWhere);
            // The fault is recorded already; the levels above only pass the null up, so the rest
            // of the tree is not built.
            if (child == nullptr) {
                return nullptr;
            }
            adopt(*widget, child);
        }
        // The page is chosen after the loop because the pages are not added until then. std::get
        // throws on another alternative, so this relies on makeWidget making a PageView from
        // PageViewSettings alone.
        if (auto* pages = dynamic_cast<PageView*>(widget)) {
            pages->setCurrentPage(std::get<PageViewSettings>(definition.settings).currentPage);
        }
        return widget;
    }

    // Attaches a child the way its parent takes children: lists and page views have their own
    // calls, which get no z order, while a plain parent is passed the one applyCommon stored on
    // the child.
    static void adopt(Widget& parent, Widget* child)
    {
        if (auto* list = dynamic_cast<ListView*>(&parent)) {
            list->appendItem(child);
        } else if (auto* pages = dynamic_cast<PageView*>(&parent)) {
            pages->addPage(child);
        } else {
            parent.addChild(child, child->getLocalZOrder());
        }
    }

    /// Loads every picture the widget names up front, so a missing one is reported with its place.
    bool checkPictures(const WidgetDefinition& definition, const std::string& where)
    {
        for (const std::string& picture : picturesOf(definition.settings)) {
            // A picture loaded already is known by its name alone: no file is looked at.
            if (picture.empty() || TextureCache::instance().getTextureForKey(picture) != nullptr) {
                continue;
            }
            // Existence is asked first to tell a missing file from one that is there but does not
            // load, giving each its own message.
            if (!AssetFiles::instance().isFileExist(picture)) {
                fail(where, "picture \"" + picture + "\" not found");
                return false;
            }
            if (TextureCache::instance().addImage(picture) == nullptr) {
                fail(where, "picture \"" + picture + "\" cannot be loaded");
                return false;
            }
        }
        return true;
    }

    // Makes the bare widget and applies the settings particular to its kind. Pictures and text go
    // in here, before applyCommon, so that a size given in the layout is applied over the widget's
    // own. Null means that creation or a picture load failed, and buildWidget turns it into a
    // fault naming the kind.
    static Widget* makeWidget(const WidgetDefinition& definition)
    {
        struct Maker
        {
            Widget* operator()(const PanelSettings& s) const
            {
                Panel* panel = Panel::create();
                if (panel != nullptr) {
                    if (s.backgroundColor) {
                        panel->setBackgroundColor(*s.backgroundColor);
                    }
                    if (!s.backgroundPicture.empty()) {
                        if (!panel->setBackgroundPicture(s.backgroundPicture)) {
                            return nullptr;
                        }
                        panel->setBackgroundCaps(s.backgroundCaps);
                    }
                }
                return panel;
            }
            Widget* operator()(const ButtonSettings& s) const
            {
                Button* button = Button::create();
                if (button == nullptr || !button->loadPictures(s.normalPicture, s.pressedPicture, s.disabledPicture)) {
                    return nullptr;
                }
                button->setCaps(s.caps);
                button->applyTitleStyle(s.title);
                button->setPressedZoomEnabled(s.pressedZoom);
                button->setEnabled(s.enabled);
                return button;
            }
            Widget* operator()(const TextSettings& s) const
            {
                Text* text = Text::create();
                if (text != nullptr) {
                    text->applyStyle(s.style);
                }
                return text;
            }
            Widget* operator()(const ImageSettings& s) const
            {
                // Created without a name and loaded apart, since ImageView::create ignores a
                // failed load. An empty name is no fault: code can load a picture later.
                ImageView* image = ImageView::create();
                if (image == nullptr || (!s.picture.empty() && !image->loadPicture(s.picture))) {
                    return nullptr;
                }
                image->setCaps(s.caps);
                return image;
            }
            Widget* operator()(const LoadingBarSettings& s) const
            {
                LoadingBar* bar = LoadingBar::create();
                if (bar == nullptr || !bar->loadPicture(s.picture)) {
                    return nullptr;
                }
                bar->setDirection(s.direction);
                bar->setPercent(s.percent);
                return bar;
            }
            Widget* operator()(const SliderSettings& s) const
            {
                Slider* slider = Slider::create();
                if (slider == nullptr || !slider->loadPictures(s.trackPicture, s.fillPicture, s.thumbPicture)) {
                    return nullptr;
                }
                slider->setPercent(s.percent);
                return slider;
            }
            Widget* operator()(const TextAtlasSettings& s) const
            {
                TextAtlas* atlas = TextAtlas::create();
                if (atlas == nullptr || !atlas->setAtlas(s.picture, s.itemSize, s.firstCharacter)) {
                    return nullptr;
                }
                atlas->setString(s.text);
                return atlas;
            }
            Widget* operator()(const ListViewSettings& s) const
            {
                ListView* list = ListView::create();
                if (list != nullptr) {
                    list->setDirection(s.direction);
                    list->setItemSpacing(s.itemSpacing);
                }
                return list;
            }
            Widget* operator()(const PageViewSettings&) const { return PageView::create(); }
        };
        return std::visit(Maker{}, definition.settings);
    }

    // The kinds that default to their parent's size and to an anchor at (0, 0), so that one left
    // at position 0 and scale 1 covers its parent exactly.
    static bool isContainer(WidgetKind kind)
    {
        return kind == WidgetKind::Panel || kind == WidgetKind::ListView || kind == WidgetKind::PageView;
    }

    static void applyCommon(Widget& widget, const WidgetDefinition& definition, Size parentSize)
    {
        const WidgetKind kind = definition.kind();
        widget.setName(definition.name);
        widget.setAnchorPoint(definition.anchor.value_or(isContainer(kind) ? Vec2(0.0f, 0.0f) : Vec2(0.5f, 0.5f)));
        // A size is set only if the layout gives one or the kind is a container. For an ImageView
        // the call itself matters: it fixes the size, and later pictures are stretched to it.
        if (definition.size) {
            widget.setContentSize(definition.size->resolve(parentSize));
        } else if (isContainer(kind)) {
            widget.setContentSize(parentSize);
        }
        widget.setPosition(definition.position.resolve(parentSize));
        widget.setScale(definition.scale.x, definition.scale.y);
        widget.setRotation(definition.rotation);
        widget.setVisible(definition.visible);
        widget.setLocalZOrder(definition.zOrder);
        if (definition.tag) {
            widget.setTag(*definition.tag);
        }
        widget.setOpacity(definition.opacity);
        // A text got its colour with its style in makeWidget; the definition's own colour, white
        // by default, is not applied over it.
        if (kind != WidgetKind::Text) {
            widget.setColor(definition.color);
        }
        if (definition.touchEnabled) {
            widget.setTouchEnabled(*definition.touchEnabled);
        }
    }

    Widget* fail(const std::string& where, const std::string& fault)
    {
        // Keeps the first fault, so a later call cannot replace the place where the trouble began.
        if (m_fault.empty()) {
            m_where = where;
            m_fault = fault;
        }
        return nullptr;
    }

    std::string m_fileName;
    std::string m_where;
    std::string m_fault;
};

/// The checked definition of a layout file's text, or null (and one log line).
std::unique_ptr<LayoutDefinition> definitionOf(const std::string& text, const std::string& fileName)
{
    // Empty text can mean a missing or an empty file; the second look at the file only picks the
    // message.
    if (text.empty()) {
        logFault(
            fileName + ": " +
            (AssetFiles::instance().isFileExist(fileName) ? "the file is empty" : "no such layout file"));
        return nullptr;
    }
    LayoutParseResult parsed = parseLayout(text, fileName);
    if (!parsed.layout) {
        logFault(parsed.error);
    }
    return std::move(parsed.layout);
}

/// A layout file's text as last parsed, with its definition.
struct ParsedLayout
{
    std::string text;
    std::shared_ptr<const LayoutDefinition> layout;
};

/// The definition of the layout file, parsed once for as long as the file reads the same:
/// screens are opened again and again, and the file is read each time (a few kilobytes) while
/// only a changed one is parsed again.
std::shared_ptr<const LayoutDefinition> parsedLayout(const std::string& fileName)
{
    // Lives as long as the program, with one entry per file name whose last text parsed well; a
    // changed text for that name replaces the entry.
    static std::unordered_map<std::string, ParsedLayout> parsed;
    std::string text = AssetFiles::instance().getStringFromFile(fileName);
    const auto known = parsed.find(fileName);
    if (known != parsed.end() && !text.empty() && known->second.text == text) {
        return known->second.layout;
    }
    std::shared_ptr<const LayoutDefinition> layout = definitionOf(text, fileName);
    if (!layout) {
        // A file that fails drops its older definition, so no screen is built from outdated text,
        // and a faulty text is parsed and logged again on each call.
        parsed.erase(fileName);
        return nullptr;
    }
    // The layout is shared, so a caller still building from it keeps it alive if the entry is
    // replaced or erased.
    parsed[fileName] = ParsedLayout{std::move(text), layout};
    return layout;
}

} // namespace

// Goes round the cache: the caller gets a definition of its own and can change it without touching
// the shared one.
std::unique_ptr<LayoutDefinition> readLayoutFile(const std::string& fileName)
{
    return definitionOf(AssetFiles::instance().getStringFromFile(fileName), fileName);
}

Widget* buildLayout(const LayoutDefinition& layout, const std::string& fileName)
{
    return LayoutBuilder(fileName).build(layout);
}

void prefetchLayoutPictures(const std::string& fileName)
{
    // A faulty file is logged by parsedLayout and otherwise skipped; a later loadLayout tries it
    // afresh.
    if (const std::shared_ptr<const LayoutDefinition> layout = parsedLayout(fileName)) {
        prefetchPicturesOf(layout->root);
    }
}

Widget* loadLayout(const std::string& fileName)
{
    const std::shared_ptr<const LayoutDefinition> layout = parsedLayout(fileName);
    if (!layout) {
        return nullptr;
    }
    // The pictures not loaded yet are decoded side by side on the workers while the tree is
    // built; the first draw of each waits for its own.
    prefetchPicturesOf(layout->root);
    return buildLayout(*layout, fileName);
}

} // namespace engine::ui
