// Widgets drawn offscreen and read back: what a layout says must be where the player sees it.
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/engine/ui/UiFixtures.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

// Each test builds a widget tree in design units on a 1536 x 2048 window, draws it with draw() and
// reads single points back with pixelAt(). The y axis points up, so a larger y is nearer the top.
class WidgetDrawingTest : public velmora_test::OffscreenGLTest
{
protected:
    void SetUp() override
    {
        OffscreenGLTest::SetUp();
        Director::instance().setWinSize({1536.0f, 2048.0f});
        velmora_test::installUiFixtures();
    }

    // Draws one complete frame on opaque black: the visit hands the tree to m_renderer, render()
    // draws it, and captureFrame() takes the result that pixelAt() reads. A change to a widget
    // therefore shows in pixelAt() only after another draw(), and a point that nothing covers
    // reads as (0, 0, 0, 255).
    void draw(Node& root)
    {
        view().beginFrame(Color4F(0, 0, 0, 1));
        root.visit(m_renderer, Mat4::identity(), 0);
        m_renderer.render();
        captureFrame();
    }

    /// Whether any pixel of the design rectangle, sampled every 4 units, passes `test`.
    template <class Test>
    bool anyPixel(const Rect& area, Test test) const
    {
        // The far edges are excluded: a 400 x 100 area gives 100 x 25 samples. Something thinner
        // than 4 units can slip between them, so false means that no sample passed, not that the
        // area is empty.
        for (float y = area.getMinY(); y < area.getMaxY(); y += 4.0f) {
            for (float x = area.getMinX(); x < area.getMaxX(); x += 4.0f) {
                if (test(pixelAt({x, y}))) {
                    return true;
                }
            }
        }
        return false;
    }

    Renderer m_renderer;
};

TEST_F(WidgetDrawingTest, ListViewShowsOnlyTheRowsInsideItsBox)
{
    RefPtr<Panel> screen(Panel::create({1536.0f, 2048.0f}));
    ListView* list = ListView::create();
    list->setContentSize({800.0f, 600.0f});
    list->setPosition(400.0f, 800.0f);
    screen->addChild(list);
    const Color4B colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (const Color4B& colour : colours) {
        Panel* row = Panel::create({800.0f, 400.0f});
        row->setBackgroundColor(colour);
        list->appendItem(row);
    }
    // The box spans x 400 to 1200 and y 800 to 1400. Rows stack from its top: the first covers y
    // 1000 to 1400 and the second 600 to 1000, so the second reaches y 700 and only clipping keeps
    // that point black.
    draw(*screen);
    EXPECT_EQ(pixelAt({800.0f, 1300.0f}), colours[0]) << "the first row fills the top";
    EXPECT_EQ(pixelAt({800.0f, 900.0f}), colours[1]);
    EXPECT_EQ(pixelAt({800.0f, 700.0f}), Color4B(0, 0, 0, 255)) << "rows below the box are clipped";

    // Three rows of 400 in a box of 600 leave 600 to scroll. The last row then covers y 800 to
    // 1200 and the second 1200 to 1600, which would show at y 1500 without clipping.
    list->setScrollOffset(list->getMaxScrollOffset());
    draw(*screen);
    EXPECT_EQ(pixelAt({800.0f, 900.0f}), colours[2]) << "the last row scrolled into view";
    EXPECT_EQ(pixelAt({800.0f, 1500.0f}), Color4B(0, 0, 0, 255)) << "rows above the box are clipped";
}

TEST_F(WidgetDrawingTest, RowsOutsideAListsBoxAreNotDrawnAndShowTheirPicturesTheFirstTimeTheyAre)
{
    // Each row shows a picture of its own colour, at rest until something draws it.
    velmora_test::TempFolder folder;
    TextureCache& cache = TextureCache::instance();
    RefPtr<Panel> screen(Panel::create({1536.0f, 2048.0f}));
    ListView* list = ListView::create();
    list->setContentSize({800.0f, 600.0f});
    list->setPosition(400.0f, 800.0f);
    list->setItemSpacing(20.0f);
    screen->addChild(list);
    std::vector<Texture2D*> pictures;
    std::vector<Color4B> colours;
    for (int row = 0; row < 6; ++row) {
        // Red climbs by 40 a row while blue falls by as much, from (0, 200, 250) to (200, 200,
        // 50), so no two rows share a colour and both bytes stay in range.
        const auto shade = static_cast<std::uint8_t>(40 * row);
        const Color4B colour(shade, 200, static_cast<std::uint8_t>(250 - shade), 255);
        const std::string file = folder.path() + "row" + std::to_string(row) + ".png";
        ASSERT_TRUE(velmora_test::solidImage(800, 300, colour).savePng(file));
        // The picture is put at rest before any view uses it, so isResting() later tells whether
        // drawing woke it.
        cache.restImage(file);
        Panel* item = Panel::create({800.0f, 300.0f});
        ImageView* picture = ImageView::create(file);
        ASSERT_NE(picture, nullptr);
        picture->setPosition(400.0f, 150.0f);
        item->addChild(picture);
        list->appendItem(item);
        pictures.push_back(cache.getTextureForKey(file));
        colours.push_back(colour);
    }

    // With 300 a row and 20 between, row 0 covers y 1100 to 1400, row 1 780 to 1080 and row 2 460
    // to 760. Row 1 is cut by the box's bottom at 800 but still drawn; row 2 lies wholly below it,
    // as do all later rows.
    draw(*screen);
    EXPECT_EQ(pixelAt({800.0f, 1250.0f}), colours[0]);
    EXPECT_EQ(pixelAt({800.0f, 930.0f}), colours[1]);
    for (std::size_t row = 0; row < pictures.size(); ++row) {
        EXPECT_EQ(pictures[row]->isResting(), row >= 2) << "row " << row;
    }

    // Scrolled to the end: the rows that come into the box are drawn whole in that first frame.
    list->setScrollOffset(list->getMaxScrollOffset());
    // The content is 6 x 300 + 5 x 20 = 1900 high, so the largest offset is 1300. Row 5 then
    // covers y 800 to 1100 and row 4 1120 to 1420, while rows 2 and 3 have jumped past the box
    // without a frame in which they were inside it.
    draw(*screen);
    EXPECT_EQ(pixelAt({800.0f, 1250.0f}), colours[4]);
    EXPECT_EQ(pixelAt({800.0f, 950.0f}), colours[5]);
    EXPECT_TRUE(pictures[2]->isResting()) << "a row the scroll passed over is not drawn";
    // TextureCache is one shared instance, so the pictures woken here are put back to rest before
    // the test ends.
    for (Texture2D* picture : pictures) {
        cache.restTexture(*picture);
    }
}

TEST_F(WidgetDrawingTest, PanelBackgroundTakesOpacityFromItsAncestors)
{
    RefPtr<Panel> root(Panel::create({1536.0f, 2048.0f}));
    Panel* panel = Panel::create({400.0f, 400.0f});
    panel->setBackgroundColor({255, 255, 255, 255});
    panel->setPosition(200.0f, 200.0f);
    root->addChild(panel);
    // Only the root's opacity changes; the panel keeps its own. The second draw at 255 shows that
    // the black point came from the opacity and not from a misplaced panel, which covers 200 to
    // 600 both ways.
    root->setOpacity(0);
    draw(*root);
    EXPECT_EQ(pixelAt({400.0f, 400.0f}), Color4B(0, 0, 0, 255));
    root->setOpacity(255);
    draw(*root);
    EXPECT_EQ(pixelAt({400.0f, 400.0f}), Color4B(255, 255, 255, 255));
    EXPECT_EQ(pixelAt({100.0f, 100.0f}), Color4B(0, 0, 0, 255));
}

TEST_F(WidgetDrawingTest, LayoutIsDrawnWhereItSays)
{
    RefPtr<Widget> root(loadLayout("ui/Drawn.csb"));
    ASSERT_TRUE(root);
    draw(*root);
    const Color4B blue(0, 0, 255, 255);
    const Color4B black(0, 0, 0, 255);
    // The panel covers (200, 400) to (1200, 1200).
    EXPECT_EQ(pixelAt({220.0f, 420.0f}), blue);
    EXPECT_EQ(pixelAt({1180.0f, 1180.0f}), blue);
    // These two points lie 20 units outside the left and right edges, at heights where the panel
    // itself is blue.
    EXPECT_EQ(pixelAt({180.0f, 420.0f}), black);
    EXPECT_EQ(pixelAt({1220.0f, 1180.0f}), black);
    // The 200 x 100 button is centred on (700, 600).
    EXPECT_EQ(pixelAt({700.0f, 600.0f}), velmora_test::kButtonColor);
    // The button spans x 600 to 800 and y 550 to 650, so this point is 10 units inside its
    // lower-left corner. The next two lie 20 units past its right and top edges, where the panel
    // shows again.
    EXPECT_EQ(pixelAt({610.0f, 560.0f}), velmora_test::kButtonColor);
    EXPECT_EQ(pixelAt({820.0f, 600.0f}), blue);
    EXPECT_EQ(pixelAt({700.0f, 670.0f}), blue);
    // The yellow text is centred on (700, 1050), inside the panel's top part.
    auto yellow = [](Color4B c) { return c.r > 200 && c.g > 200 && c.b < 80; };
    // Glyph edges blend with the blue behind them, so the test accepts strong yellow instead of
    // one exact colour.
    EXPECT_TRUE(anyPixel(Rect(500.0f, 1000.0f, 400.0f, 100.0f), yellow));
    // This area takes in the whole button, whose red is 0 and so cannot count as yellow.
    EXPECT_FALSE(anyPixel(Rect(200.0f, 400.0f, 1000.0f, 500.0f), yellow));
}

TEST_F(WidgetDrawingTest, TextWithASizeOfItsOwnWrapsInsideItsBox)
{
    RefPtr<Panel> root(Panel::create({1536.0f, 2048.0f}));
    Text* text = Text::create("MMMM MMMM MMMM", "", 60.0f);
    ASSERT_NE(text, nullptr);
    text->setAnchorPoint({0.0f, 0.0f});
    text->setPosition(200.0f, 1400.0f);
    text->setContentSize({400.0f, 300.0f});
    text->setAlignment(TextAlignment::Left);
    // The string is replaced after the box has its size, with one more letter, so the text has to
    // be laid out again without the box growing to fit it.
    text->setText("MMMM MMMM MMMMM");
    EXPECT_EQ(text->getContentSize(), Size(400.0f, 300.0f)) << "a text box keeps its size";
    root->addChild(text);
    draw(*root);
    auto lit = [](Color4B c) { return c.r > 128; };
    // The box covers y 1400 to 1700. One band lies just under its top and the other just above its
    // bottom, so both are lit only if the text is spread over more than one line.
    EXPECT_TRUE(anyPixel(Rect(200.0f, 1620.0f, 400.0f, 60.0f), lit)) << "the first line";
    EXPECT_TRUE(anyPixel(Rect(200.0f, 1420.0f, 400.0f, 60.0f), lit)) << "the last line";
    EXPECT_FALSE(anyPixel(Rect(620.0f, 1400.0f, 400.0f, 300.0f), lit)) << "nothing right of the box";
}

TEST_F(WidgetDrawingTest, CapsKeepTheirWidthWhenAPictureIsStretched)
{
    RefPtr<Panel> root(Panel::create({1536.0f, 2048.0f}));
    ImageView* image = ImageView::create("fixture/frame.png"); // border 16 of 64
    ASSERT_NE(image, nullptr);
    image->setAnchorPoint({0.0f, 0.0f});
    image->setPosition(200.0f, 200.0f);
    image->setContentSize({640.0f, 320.0f});
    root->addChild(image);

    draw(*root);
    // Without caps the picture is scaled by 10 across and by 5 upwards, so its side borders become
    // 160 wide. This point is 40 units in from the left, which is column 4 of the picture and
    // still border.
    EXPECT_EQ(pixelAt({240.0f, 360.0f}), velmora_test::kFrameColor) << "stretched whole, the border grows";

    // With caps the border stays 16 units wide at the new size: x 200 to 216 and 824 to 840, y 200
    // to 216 and 504 to 520. Each of the four border points below lies 6 units inside its edge.
    image->setCaps({16.0f, 16.0f, 16.0f, 16.0f});
    draw(*root);
    EXPECT_EQ(pixelAt({206.0f, 360.0f}), velmora_test::kFrameColor) << "left border";
    EXPECT_EQ(pixelAt({834.0f, 360.0f}), velmora_test::kFrameColor) << "right border";
    EXPECT_EQ(pixelAt({500.0f, 514.0f}), velmora_test::kFrameColor) << "top border";
    EXPECT_EQ(pixelAt({500.0f, 206.0f}), velmora_test::kFrameColor) << "bottom border";
    // The same point as before the caps, now 24 units past the left border.
    EXPECT_EQ(pixelAt({240.0f, 360.0f}), Color4B::white()) << "the middle stretches, the border does not";
    // 40 units in from the right and from the top; stretched whole, this point would map to column
    // 60 of 64 and be border.
    EXPECT_EQ(pixelAt({800.0f, 480.0f}), Color4B::white());
}

TEST_F(WidgetDrawingTest, LoadingBarDrawsOnlyItsFilledShareFromItsSide)
{
    RefPtr<Panel> root(Panel::create({1536.0f, 2048.0f}));
    LoadingBar* bar = LoadingBar::create("fixture/bar.png", 25.0f); // 400 x 40
    ASSERT_NE(bar, nullptr);
    bar->setAnchorPoint({0.0f, 0.0f});
    bar->setPosition(400.0f, 1000.0f);
    root->addChild(bar);
    draw(*root);
    // A quarter of 400 is 100 units, so the fill covers x 400 to 500.
    EXPECT_EQ(pixelAt({420.0f, 1020.0f}), velmora_test::kBarColor);
    EXPECT_EQ(pixelAt({560.0f, 1020.0f}), Color4B(0, 0, 0, 255)) << "past a quarter of the bar";

    // The same quarter now hangs from the right end, x 700 to 800, so the filled and empty ends
    // change places.
    bar->setDirection(BarDirection::RightToLeft);
    draw(*root);
    EXPECT_EQ(pixelAt({420.0f, 1020.0f}), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelAt({780.0f, 1020.0f}), velmora_test::kBarColor);

    bar->setPercent(0.0f);
    draw(*root);
    EXPECT_EQ(pixelAt({780.0f, 1020.0f}), Color4B(0, 0, 0, 255));
}

TEST_F(WidgetDrawingTest, LoadingBarFillsItsShareOfTheBoxTheLayoutGivesIt)
{
    // One design unit per frame pixel, so "within a pixel" is a tolerance of one unit.
    useDesignResolution(static_cast<float>(velmora_test::kFrameWidth),
                        static_cast<float>(velmora_test::kFrameHeight));
    RefPtr<Panel> root(Panel::create({384.0f, 512.0f}));
    LoadingBar* bar = LoadingBar::create("fixture/bar.png"); // a 400 x 40 picture in a 250 x 20 box
    ASSERT_NE(bar, nullptr);
    bar->setContentSize({250.0f, 20.0f});
    bar->setPosition(192.0f, 256.0f); // anchored at its centre: the box spans x 67 … 317, y 246 … 266
    root->addChild(bar);
    // Counts the pixels of one frame row that have exactly the bar's colour. Adding 0.5 samples
    // the middle of each pixel. A column blended at the edge of the fill does not count, which the
    // tolerance of one column allows for.
    const auto filledColumns = [this](float y) {
        int columns = 0;
        for (int x = 0; x < velmora_test::kFrameWidth; ++x) {
            columns += pixelAt({x + 0.5f, y}) == velmora_test::kBarColor ? 1 : 0;
        }
        return columns;
    };
    for (const BarDirection direction : {BarDirection::LeftToRight, BarDirection::RightToLeft}) {
        bar->setDirection(direction);
        // The four shares come to 0, 75, 232.5 and 250 columns; 93 % ends half-way through a
        // pixel. The bar is reused for the second direction, so it also has to go from full back
        // to empty.
        for (const float percent : {0.0f, 30.0f, 93.0f, 100.0f}) {
            bar->setPercent(percent);
            draw(*root);
            const bool fromLeft = direction == BarDirection::LeftToRight;
            SCOPED_TRACE(std::to_string(percent) + (fromLeft ? " % from the left" : " % from the right"));
            EXPECT_NEAR(filledColumns(256.0f), 250.0f * percent / 100.0f, 1.0f);
            // Comparing two booleans for being unequal means that the end pixel has the bar's
            // colour exactly when the percentage is not zero. 67.5 and 316.5 are the middles of
            // the box's first and last columns.
            EXPECT_NE(pixelAt({fromLeft ? 67.5f : 316.5f, 256.0f}) == velmora_test::kBarColor, percent == 0.0f)
                << "the fill starts at its side of the box";
            EXPECT_EQ(filledColumns(267.5f), 0) << "nothing above the box";
            EXPECT_EQ(filledColumns(244.5f), 0) << "nothing below the box";
            // These are the top and bottom pixel rows of the box, so a fill that is not scaled to
            // the full 20 units would give different counts.
            EXPECT_EQ(filledColumns(265.5f), filledColumns(246.5f)) << "the box's full height";
        }
    }
}

TEST_F(WidgetDrawingTest, TextAtlasDrawsEachCharactersGlyph)
{
    RefPtr<Panel> root(Panel::create({1536.0f, 2048.0f}));
    TextAtlas* atlas = TextAtlas::create();
    // '0' is the character of the first glyph, so '9' takes glyph 9 with grey 25 x 9 = 225 and '4'
    // takes glyph 4 with grey 100. 'x' lies 72 places after '0', far beyond the ten glyphs.
    ASSERT_TRUE(atlas->setAtlas("fixture/digits.png", {20.0f, 30.0f}, '0'));
    atlas->setString("9x4"); // 'x' has no glyph: a blank
    atlas->setAnchorPoint({0.0f, 0.0f});
    atlas->setPosition(400.0f, 1000.0f);
    atlas->setScale(4.0f); // glyphs of 80 x 120 design units, so a pixel sits well inside each
    root->addChild(atlas);
    draw(*root);
    // The three points are the middles of 80-unit cells starting at x 400, 480 and 560. Finding
    // the 4 in the third cell shows that a blank still takes up a glyph's width.
    EXPECT_EQ(pixelAt({440.0f, 1060.0f}), Color4B(225, 225, 225, 255)) << "glyph 9";
    EXPECT_EQ(pixelAt({520.0f, 1060.0f}), Color4B(0, 0, 0, 255)) << "no glyph for 'x'";
    EXPECT_EQ(pixelAt({600.0f, 1060.0f}), Color4B(100, 100, 100, 255)) << "glyph 4";
}

} // namespace
