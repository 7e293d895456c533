// Layout files made into widget trees: every kind with its settings, look-up, clones, touches
// through the real input path, modal dialogs, broken files and the assets' own layouts.
#include "engine/ui/LayoutLoader.h"

#include "engine/host/AssetFiles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "tests/engine/ui/UiFixtures.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <typeinfo>

using namespace engine;
using namespace engine::ui;

namespace {

// Gives the tests fixture layouts and pictures, a way to keep loaded trees alive and a touch that
// goes through the director's input queue.
class LayoutLoaderTest : public velmora_test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        velmora_test::installUiFixtures();
    }

    /// Loads a fixture and keeps it for the whole test.
    Widget* load(const std::string& name)
    {
        Widget* root = loadLayout("ui/" + name);
        // Held before anyone checks the result, so a null is stored as well and the caller has to
        // test the returned pointer.
        m_kept.emplace_back(root);
        return root;
    }

    // Queues one phase for finger 1 and steps a frame so that it is delivered. A tap takes two
    // calls, and a finger put down must be lifted before the next tap.
    void touch(TouchPhase phase, Vec2 location)
    {
        director().getInputQueue().pushTouch(phase, 1, location);
        velmora_test::stepFrames(1);
    }

    std::vector<RefPtr<Widget>> m_kept;
};

TEST_F(LayoutLoaderTest, BuildsEveryKindWithItsSettings)
{
    Widget* root = load("AllKinds.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Panel_Root");
    EXPECT_EQ(root->getContentSize(), Size(1536, 2048)) << "a root panel without a size fills the design area";

    auto* box = root->findWidgetAs<Panel>("Panel_Box");
    ASSERT_NE(box, nullptr);
    // Red, green, blue and alpha all differ, so channels read in the wrong order would fail.
    EXPECT_EQ(*box->getBackgroundColor(), Color4B(0x10, 0x20, 0x30, 0x40));
    EXPECT_EQ(box->getBackgroundPicture(), "fixture/bg.png");
    EXPECT_EQ(box->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(box->getPosition(), Vec2(100, 100));
    EXPECT_EQ(box->getContentSize(), Size(400, 300));
    EXPECT_EQ(box->getLocalZOrder(), 2);
    EXPECT_EQ(box->getTag(), 7);
    EXPECT_FALSE(box->isTouchEnabled());

    auto* button = root->findWidgetAs<Button>("Button_Go");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), Vec2(768, 1024));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->getContentSize(), Size(200, 100)) << "the normal picture's size";
    EXPECT_EQ(button->getScale(), 1.5f);
    EXPECT_EQ(button->getTitleText(), "Go");
    EXPECT_EQ(button->getTitleFontSize(), 60.0f);
    EXPECT_TRUE(button->isPressedZoomEnabled());
    // Being enabled and taking touches are separate settings: this button is disabled and yet
    // keeps its touch flag, so enabling it later is enough to make it work.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->isTouchEnabled());
    auto* picture = dynamic_cast<Sprite*>(button->getRenderer());
    ASSERT_NE(picture, nullptr) << "the grey shader goes on the sprite that draws the picture";
    EXPECT_EQ(picture->getTexture(), TextureCache::instance().getTextureForKey("fixture/button_disabled.png"));
    // The button swaps the texture on the same sprite, so the pointer taken above stays good and
    // shows the normal picture from here on.
    button->setEnabled(true);
    EXPECT_EQ(picture->getTexture(), TextureCache::instance().getTextureForKey("fixture/button.png"));
    ASSERT_NE(button->getTitleLabel(), nullptr);
    EXPECT_TRUE(button->getTitleLabel()->getTextStyle().glow);

    auto* title = root->findWidgetAs<Text>("Label_Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getText(), "Hello");
    EXPECT_EQ(title->getFontSize(), 50.0f);
    EXPECT_EQ(title->getTextColor(), Color4B(255, 0, 0, 128));
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(title->getLabel()->getTextStyle().outlineSize, 1);
    EXPECT_TRUE(title->getLabel()->getTextStyle().shadow);
    EXPECT_EQ(title->getPosition(), Vec2(768, 1948));
    EXPECT_GT(title->getContentSize().width, 0.0f) << "a text takes the size of what it draws";

    auto* plane = root->findWidgetAs<ImageView>("Image_Plane");
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->getContentSize(), Size(128, 64)) << "a given size stretches the picture";
    EXPECT_TRUE(plane->isTouchEnabled());
    EXPECT_EQ(plane->getOpacity(), 100);
    // Loading another picture leaves a size given by the layout alone. The next widget shows the
    // opposite case.
    ASSERT_TRUE(plane->loadPicture("fixture/bar.png"));
    EXPECT_EQ(plane->getContentSize(), Size(128, 64));
    auto* later = root->findWidgetAs<ImageView>("Image_Later");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->getContentSize(), Size(0, 0));
    ASSERT_TRUE(later->loadPicture("fixture/thumb.png"));
    EXPECT_EQ(later->getContentSize(), Size(40, 40)) << "without a size of its own it takes the picture's";

    auto* bar = root->findWidgetAs<LoadingBar>("ProgressLv");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getDirection(), BarDirection::RightToLeft);
    EXPECT_EQ(bar->getPercent(), 25.0f);
    EXPECT_EQ(bar->getContentSize(), Size(400, 40));
    // Values beyond the range are held at its end, not refused.
    bar->setPercent(130.0f);
    EXPECT_EQ(bar->getPercent(), 100.0f);

    auto* slider = root->findWidgetAs<Slider>("Slider_Music");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 80.0f);
    ASSERT_NE(slider->getThumb(), nullptr);
    // The thumb's place follows from the percent as soon as the layout is built, without a touch
    // or a frame in between.
    EXPECT_FLOAT_EQ(slider->getThumb()->getPositionX(), 320.0f);
    EXPECT_FALSE(slider->isTouchEnabled());

    auto* atlas = root->findWidgetAs<TextAtlas>("AtlasLabel_Time");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getString(), "305");
    EXPECT_EQ(atlas->getGlyphCount(), 10);
    // Three digits in 60 units make 20 for each, so the five digits set below need 100. The height
    // stays that of one glyph.
    EXPECT_EQ(atlas->getContentSize(), Size(60, 30));
    atlas->setString("11111");
    EXPECT_EQ(atlas->getContentSize(), Size(100, 30));

    auto* list = root->findWidgetAs<ListView>("ListView_Content");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), ListDirection::Horizontal);
    ASSERT_EQ(list->getItemCount(), 2u);
    // The list sets the places of its items, one after the other along its direction, so the
    // second starts at x 210.
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(210, 0));
    EXPECT_TRUE(list->isTouchEnabled());

    auto* pages = root->findWidgetAs<PageView>("PageView_ShowAir");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPageCount(), 3u);
    EXPECT_EQ(pages->getCurrentPage(), 1);
    EXPECT_EQ(pages->getPage(2)->getContentSize(), Size(500, 300)) << "a page without a size fills the view";
    // Pages lie side by side at the view's width of 500, and page 1 is shown by shifting the
    // container left by one width.
    EXPECT_EQ(pages->getInnerContainer()->getPositionX(), -500.0f);
}

TEST_F(LayoutLoaderTest, FindsWidgetsDeepInTheTreeAndInsideClones)
{
    Widget* root = load("Rows.csb");
    ASSERT_NE(root, nullptr);
    Widget* deep = root->findWidget("Label_PlaneName");
    ASSERT_NE(deep, nullptr) << "four levels down";
    EXPECT_EQ(dynamic_cast<Text*>(deep)->getText(), "Plane");

    auto* list = root->findWidgetAs<ListView>("ListView_Conten");
    // This row serves as the template: the loop clones it and fills in each copy.
    Widget* row = root->findWidget("Panel_Item");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < 3; ++i) {
        Widget* clone = row->clone();
        ASSERT_NE(clone, nullptr);
        // Shown explicitly, so that a row appears even when the template it is copied from is
        // hidden.
        clone->setVisible(true);
        // Searched from the clone, not from the root, where the same name would lead to the
        // template's label.
        auto* name = clone->findWidgetAs<Text>("Label_PlaneName");
        ASSERT_NE(name, nullptr);
        name->setText("Plane " + std::to_string(i));
        // The price label sits inside the button, so this also proves that children of a button
        // are cloned and can be found.
        auto* price = clone->findWidget("Button_Buy")->findWidgetAs<Text>("Label_Price");
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->getText(), "100");
        list->appendItem(clone);
    }
    EXPECT_EQ(dynamic_cast<Text*>(deep)->getText(), "Plane") << "the template is left alone";
    ASSERT_EQ(list->getItemCount(), 3u);
    EXPECT_EQ(list->getItem(2)->findWidgetAs<Text>("Label_PlaneName")->getText(), "Plane 2");
    // Sizes from the layout are carried over to the copies, for a picture stretched to a given
    // size as well as for a button that takes its picture's size.
    EXPECT_EQ(list->getItem(1)->findWidgetAs<ImageView>("Image_item_bg")->getContentSize(), Size(1400, 300));
    EXPECT_EQ(list->getItem(1)->findWidgetAs<Button>("Button_Buy")->getContentSize(), Size(200, 100));
}

TEST_F(LayoutLoaderTest, ButtonClicksThroughInjectedTouchesAndZoomsWhilePressed)
{
    // A touch reaches widgets through a running scene, so the screen is added to one before the
    // first tap.
    Scene* scene = runNewScene();
    Widget* screen = load("Screen.csb");
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    auto* button = screen->findWidgetAs<Button>("Button_Map");
    int clicks = 0;
    button->setClickListener([&](Widget*) { ++clicks; });

    touch(TouchPhase::Began, {420.0f, 410.0f});
    // The zoom takes a few frames to reach its end value, so it is checked after five more steps
    // and not right after the touch.
    velmora_test::stepFrames(5);
    EXPECT_FLOAT_EQ(button->getContentZoom(), Button::kPressedZoom);
    EXPECT_EQ(button->getScale(), 1.0f) << "the zoom leaves the button's own scale alone";
    touch(TouchPhase::Ended, {420.0f, 410.0f});
    velmora_test::stepFrames(5);
    EXPECT_FLOAT_EQ(button->getContentZoom(), 1.0f);
    EXPECT_EQ(clicks, 1);

    touch(TouchPhase::Began, {420.0f, 410.0f});
    // The finger went down on the button but is lifted away from it. The zoom has to return to 1
    // in this case too.
    touch(TouchPhase::Moved, {800.0f, 410.0f});
    touch(TouchPhase::Ended, {800.0f, 410.0f});
    EXPECT_EQ(clicks, 1) << "no click when the finger leaves";
    velmora_test::stepFrames(5);
    EXPECT_FLOAT_EQ(button->getContentZoom(), 1.0f);

    // Reuses the point that clicked before, so the disabled state is the one thing that can stop
    // the click.
    button->setEnabled(false);
    touch(TouchPhase::Began, {420.0f, 410.0f});
    touch(TouchPhase::Ended, {420.0f, 410.0f});
    EXPECT_EQ(clicks, 1) << "a disabled button takes no touch";
}

TEST_F(LayoutLoaderTest, ModalDialogSwallowsTheTapMeantForTheScreenBelow)
{
    Scene* scene = runNewScene();
    Widget* screen = load("Screen.csb");
    Widget* dialog = load("Dialog.csb");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(dialog, nullptr);
    scene->addChild(screen);
    // The high z order puts the dialog above the screen, so it is offered touches first.
    scene->addChild(dialog, 1001);
    int screenClicks = 0;
    int closeClicks = 0;
    screen->findWidget("Button_Map")->setClickListener([&](Widget*) { ++screenClicks; });
    // The dialog is removed from within its own button's click, so the rest of the touch handling
    // has to cope with the button leaving the scene.
    dialog->findWidget("Button_Close")->setClickListener([&](Widget* sender) {
        ++closeClicks;
        findWidget(sender->getParent(), "Panel_Dialog")->removeFromParent();
    });

    // The point is on the screen's button, as the last tap of this test shows. Here the dialog
    // above takes the touch, although none of its own buttons is hit.
    touch(TouchPhase::Began, {400.0f, 400.0f});
    touch(TouchPhase::Ended, {400.0f, 400.0f});
    EXPECT_EQ(screenClicks, 0);

    touch(TouchPhase::Began, {768.0f, 1024.0f});
    touch(TouchPhase::Ended, {768.0f, 1024.0f});
    EXPECT_EQ(closeClicks, 1);

    // The same tap as the first. A dialog that was removed but still swallowed touches would fail
    // here.
    touch(TouchPhase::Began, {400.0f, 400.0f});
    touch(TouchPhase::Ended, {400.0f, 400.0f});
    EXPECT_EQ(screenClicks, 1) << "with the dialog closed the screen takes taps again";
}

// A layout that can't be loaded, with pieces of text that its error line must contain, in any
// order.
struct BrokenFile
{
    const char* file;
    std::vector<std::string> expected;
};

// The test framework finds this by the argument's type and prints the file name in its messages
// instead of the bytes of the struct.
void PrintTo(const BrokenFile& broken, std::ostream* out)
{
    *out << broken.file;
}

class LayoutLoaderFaults : public LayoutLoaderTest, public ::testing::WithParamInterface<BrokenFile>
{
};

TEST_P(LayoutLoaderFaults, GiveNullAndALineNamingTheFileAndTheFault)
{
    // Has to be in place before loading, or the error line would go by uncaught.
    velmora_test::ConsoleCapture capture;
    EXPECT_EQ(loadLayout(GetParam().file), nullptr);
    const std::vector<std::string> lines = capture.lines();
    // One fault gives one line, not a chain of follow-up errors. The check is fatal because the
    // lines below read the first entry, and the message avoids back() on an empty list.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "no line" : lines.back());
    EXPECT_NE(lines[0].find(GetParam().file), std::string::npos) << lines[0];
    for (const std::string& part : GetParam().expected) {
        EXPECT_NE(lines[0].find(part), std::string::npos) << "missing \"" << part << "\" in " << lines[0];
    }
}

// Faults inside a tree are named by the path from the root down to the widget, such as
// root/Panel_Top/Button_Back. An unknown kind or a picture that isn't there fails the whole
// layout, not just the one widget.
INSTANTIATE_TEST_SUITE_P(
    Files, LayoutLoaderFaults,
    ::testing::Values(BrokenFile{"ui/broken/BadJson.csb", {"not valid JSON"}},
                      BrokenFile{"ui/broken/UnknownKind.csb", {"root/CheckBox_Sound", "unknown kind \"checkbox\""}},
                      BrokenFile{"ui/broken/MissingPicture.csb",
                                 {"root/Panel_Top/Button_Back", "\"fixture/no_such_picture.png\""}},
                      BrokenFile{"ui/broken/Empty.csb", {"empty"}},
                      BrokenFile{"ui/broken/NoSuchFile.csb", {"no such layout file"}}));

TEST_F(LayoutLoaderTest, PicturesAreFetchedAheadAndALoadedOneIsNotLookedForAgain)
{
    // Declared before the assets root below, so on leaving the test the old root is restored first
    // and the folder goes afterwards.
    const velmora_test::TempFolder folder;
    folder.write("ui/Pictured.csb", R"({"designSize": [1536, 2048], "root": {"kind": "panel", "children": [
        {"kind": "image", "name": "Image_Ahead", "picture": "ahead.png"}]}})");
    ASSERT_TRUE(Image(6, 4).savePng(folder.path() + "ahead.png"));
    const velmora_test::ScopedAssetsRoot root(folder.path());

    // Takes the full name, while load() adds the "ui/" by itself.
    prefetchLayoutPictures("ui/Pictured.csb");
    // Asked for before any layout is built, so the texture can only have come from the prefetch.
    Texture2D* ahead = TextureCache::instance().getTextureForKey("ahead.png");
    ASSERT_NE(ahead, nullptr) << "made before the layout is";
    EXPECT_EQ(ahead->getContentSize(), Size(6, 4));
    ASSERT_NE(load("Pictured.csb"), nullptr);

    // Opened again (as screens are), the layout finds its picture by name alone.
    std::filesystem::remove(folder.path() + "ahead.png");
    // Starts after the first opening, so any line caught belongs to the second.
    velmora_test::ConsoleCapture console;
    Widget* again = load("Pictured.csb");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(console.lines().empty());
    auto* image = again->findWidgetAs<ImageView>("Image_Ahead");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), Size(6, 4));
    // The cache outlives the test, and this picture's file is gone, so a later test must not find
    // it by name.
    TextureCache::instance().removeAllTextures();
}

/// The tree as text: each node's kind, name, place, size and visibility, then its children.
std::string treeOf(const Node& node)
{
    // Node has virtual methods, so typeid gives the actual class and a panel differs from a text
    // of the same name. The spelling depends on the compiler, which is fine as long as texts are
    // compared within one run.
    std::string text = std::string(typeid(node).name()) + " " + node.getName() + " " +
                       std::to_string(node.getPosition().x) + "," + std::to_string(node.getPosition().y) + " " +
                       std::to_string(node.getContentSize().width) + "x" +
                       std::to_string(node.getContentSize().height) + (node.isVisible() ? "" : " hidden") + " {";
    // Children are put between braces in their stored order, so a child and a sibling give
    // different texts: "A {B {}}" against "A {}B {}".
    for (const Node* child : node.getChildren()) {
        text += treeOf(*child);
    }
    return text + "}";
}

TEST_F(LayoutLoaderTest, ALayoutOpenedAgainIsTheSameTreeAsOneParsedAnewUntilItsFileChanges)
{
    for (const char* name : {"ui/SelectLevel.csb", "ui/BuyPlane.csb", "ui/GamePause.csb", "ui/Loading.csb"}) {
        // Reading and building by hand goes around whatever loadLayout() keeps between openings,
        // which makes this tree the standard for the other two.
        const std::unique_ptr<LayoutDefinition> anew = readLayoutFile(name);
        ASSERT_NE(anew, nullptr) << name;
        RefPtr<Widget> parsedAnew(buildLayout(*anew, name));
        RefPtr<Widget> first(loadLayout(name));
        RefPtr<Widget> again(loadLayout(name));
        ASSERT_NE(parsedAnew, nullptr) << name;
        ASSERT_NE(first, nullptr) << name;
        ASSERT_NE(again, nullptr) << name;
        // Sharing one tree would let a change on one screen show up on the next opening.
        EXPECT_NE(first.get(), again.get()) << name << ": each opening has a tree of its own";
        EXPECT_EQ(treeOf(*again), treeOf(*parsedAnew)) << name;
        EXPECT_EQ(treeOf(*first), treeOf(*parsedAnew)) << name;
    }

    // A file that changes between two openings is read as it is now, also when it breaks.
    const velmora_test::TempFolder folder;
    // Comes after the loop on purpose: the loop reads the real assets, and from here on names lead
    // to the temporary folder.
    const velmora_test::ScopedAssetsRoot root(folder.path());
    // Builds a layout with a single text whose name is the one thing that varies, so the name
    // found tells which version of the file was read.
    const auto layoutNaming = [](const std::string& name) {
        return R"({"designSize": [1536, 2048], "root": {"kind": "panel", "children": [{"kind": "text", "name": ")" +
               name + R"("}]}})";
    };
    folder.write("ui/Changing.csb", layoutNaming("Label_Before"));
    RefPtr<Widget> before(loadLayout("ui/Changing.csb"));
    ASSERT_NE(before, nullptr);
    EXPECT_NE(before->findWidget("Label_Before"), nullptr);
    // Overwrites the file under the same name, so a tree remembered by name alone would still hold
    // the old label.
    folder.write("ui/Changing.csb", layoutNaming("Label_After"));
    RefPtr<Widget> after(loadLayout("ui/Changing.csb"));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->findWidget("Label_Before"), nullptr);
    EXPECT_NE(after->findWidget("Label_After"), nullptr);
    folder.write("ui/Changing.csb", "{ broken");
    velmora_test::ConsoleCapture console;
    // A file that no longer parses gives null and one line, and not the last version that worked.
    EXPECT_EQ(loadLayout("ui/Changing.csb"), nullptr);
    EXPECT_EQ(console.lines().size(), 1u);
}

TEST_F(LayoutLoaderTest, EveryLayoutOfTheGameLoads)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(AssetFiles::instance().getAssetsRoot()) / "ui";
    std::error_code missingFolder;
    // With the error code passed in, a folder that can't be opened gives an empty range instead of
    // an exception, and the test then checks nothing. Subfolders are not entered.
    for (const auto& entry : fs::directory_iterator(folder, missingFolder)) {
        if (entry.path().extension() == ".csb") {
            const std::string name = "ui/" + entry.path().filename().string();
            // Not fatal, so one run reports all the layouts that fail, by name.
            EXPECT_NE(loadLayout(name), nullptr) << name;
        }
    }
}

} // namespace
