// Page views and list views driven by injected touches and fixed frame steps.
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"

#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

// Each test gets a new scene and sends touches through the director's input queue, so they take
// the normal route to the widgets. The counters collect what the widgets' listeners report.
class ScrollingWidgetTest : public velmora_test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_scene = runNewScene();
    }

    // Runs one frame after queuing, so the phases of a gesture reach the widgets in separate
    // frames and the effects can be checked right after the call.
    void touch(TouchPhase phase, Vec2 location)
    {
        director().getInputQueue().pushTouch(phase, 1, location);
        velmora_test::stepFrames(1);
    }
    /// Down at `from`, four moves to `to`, up at `to`.
    void swipe(Vec2 from, Vec2 to)
    {
        touch(TouchPhase::Began, from);
        // The moves are evenly spaced and the fourth lands on the end point. From x 450 to 250
        // they go to 400, 350, 300 and 250.
        for (int i = 1; i <= 4; ++i) {
            touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / 4.0f));
        }
        touch(TouchPhase::Ended, to);
    }

    /// A page view of 500 x 400 at (100, 100) with `count` pages; page i holds a clickable panel.
    PageView* addPageView(int count)
    {
        PageView* pages = PageView::create();
        pages->setContentSize({500.0f, 400.0f});
        pages->setPosition(100.0f, 100.0f);
        for (int i = 0; i < count; ++i) {
            Panel* page = Panel::create({500.0f, 400.0f});
            Panel* face = Panel::create({300.0f, 200.0f});
            face->setName("Face");
            // On screen, page 0's face covers x 200 … 500 and y 200 … 400: the view's 100 plus
            // this 100, then its size. The swipes and taps below start inside that box where a
            // click is at stake.
            face->setPosition(100.0f, 100.0f);
            face->setTouchEnabled(true);
            // The faces of all pages add to one counter, so a click on any page shows up.
            face->setClickListener([this](Widget*) { ++m_faceClicks; });
            page->addChild(face);
            pages->addPage(page);
        }
        // Stores the page as it is during the call, so the tests also prove that the current page
        // is already updated when the listener runs.
        pages->setPageTurnListener([this](PageView* sender) { m_turns.push_back(sender->getCurrentPage()); });
        m_scene->addChild(pages);
        return pages;
    }

    Scene* m_scene = nullptr;
    int m_faceClicks = 0;
    // The page reached by each reported turn, oldest first.
    std::vector<int> m_turns;
};

TEST_F(ScrollingWidgetTest, PagesLieSideBySide)
{
    PageView* pages = addPageView(3);
    ASSERT_EQ(pages->getPageCount(), 3u);
    // Pages sit at index times width, here 2 * 500, inside the inner container. Scrolling moves
    // the container, so these positions do not change with the current page.
    EXPECT_EQ(pages->getPage(2)->getPosition(), Vec2(1000.0f, 0.0f));
    EXPECT_EQ(pages->getPage(3), nullptr);
}

TEST_F(ScrollingWidgetTest, SwipeTurnsThePageAndReportsIt)
{
    PageView* pages = addPageView(3);
    swipe({450.0f, 300.0f}, {250.0f, 300.0f}); // 200 to the left, over a fifth of 500
    EXPECT_EQ(pages->getCurrentPage(), 1);
    EXPECT_EQ(m_turns, std::vector<int>{1});
    EXPECT_EQ(m_faceClicks, 0) << "a swipe that started on a clickable widget makes no click";
    // The page index changes as the finger lifts, but the container still has to slide. Waiting
    // for exactly -500 makes sure the first turn has come to rest before the second swipe begins.
    ASSERT_TRUE(velmora_test::stepUntil(
        [&] { return pages->getInnerContainer()->getPositionX() == -500.0f; }, 60));

    swipe({250.0f, 300.0f}, {450.0f, 300.0f});
    EXPECT_EQ(pages->getCurrentPage(), 0);
    EXPECT_EQ(m_turns, (std::vector<int>{1, 0}));
}

TEST_F(ScrollingWidgetTest, ShortSwipeOrSwipePastTheEndsKeepsThePage)
{
    PageView* pages = addPageView(2);
    swipe({450.0f, 300.0f}, {400.0f, 300.0f}); // 50: below the turn distance
    EXPECT_EQ(pages->getCurrentPage(), 0);
    // At 300 this is well over the turn distance of 100, so what stops the turn is that no page
    // comes before the first.
    swipe({250.0f, 300.0f}, {550.0f, 300.0f}); // to the right of the first page
    EXPECT_EQ(pages->getCurrentPage(), 0);
    EXPECT_TRUE(m_turns.empty());
    // Gives the container time to slide back to its place before its position is read.
    velmora_test::stepFrames(20);
    EXPECT_EQ(pages->getInnerContainer()->getPositionX(), 0.0f);
}

TEST_F(ScrollingWidgetTest, TapOnAPageStillClicks)
{
    addPageView(2);
    touch(TouchPhase::Began, {300.0f, 300.0f});
    touch(TouchPhase::Moved, {305.0f, 300.0f}); // within the drag threshold
    touch(TouchPhase::Ended, {305.0f, 300.0f});
    EXPECT_EQ(m_faceClicks, 1);
}

TEST_F(ScrollingWidgetTest, ScrollToPageSlidesOverTheGivenTime)
{
    PageView* pages = addPageView(3);
    pages->scrollToPage(2, 0.1f);
    EXPECT_EQ(pages->getCurrentPage(), 2) << "the current page changes at once";
    EXPECT_TRUE(m_turns.empty()) << "only swipes report turns";
    // Three frames must leave the 0.1 second slide under way, and the six after them must finish
    // it at -2 * 500. A different frame step would upset both counts.
    velmora_test::stepFrames(3);
    const float midway = pages->getInnerContainer()->getPositionX();
    EXPECT_LT(midway, 0.0f);
    EXPECT_GT(midway, -1000.0f);
    velmora_test::stepFrames(6);
    EXPECT_FLOAT_EQ(pages->getInnerContainer()->getPositionX(), -1000.0f);

    pages->setCurrentPage(7);
    EXPECT_EQ(pages->getCurrentPage(), 2) << "an index past the end shows the last page";
    pages->setCurrentPage(0);
    // No frame runs in between, so this also shows that setCurrentPage jumps where scrollToPage
    // slides.
    EXPECT_EQ(pages->getInnerContainer()->getPositionX(), 0.0f);
}

TEST_F(ScrollingWidgetTest, CloneShowsTheSamePageWithPagesOfItsOwn)
{
    PageView* pages = addPageView(3);
    pages->setCurrentPage(2);
    auto* copy = dynamic_cast<PageView*>(pages->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPageCount(), 3u);
    EXPECT_EQ(copy->getCurrentPage(), 2);
    // Both faces have the same name, so differing pointers prove that the pages were copied and
    // not shared.
    EXPECT_NE(copy->getPage(0)->findWidget("Face"), pages->getPage(0)->findWidget("Face"));
}

TEST_F(ScrollingWidgetTest, PagesOutsideTheViewTakeNoTouch)
{
    PageView* pages = addPageView(2);
    int outsideClicks = 0;
    // Covers the whole scene behind the page view and catches a touch that the view does not take.
    // Without it the test could not tell a touch passed on from one swallowed.
    Panel* below = Panel::create({1536.0f, 2048.0f});
    below->setTouchEnabled(true);
    below->setClickListener([&](Widget*) { ++outsideClicks; });
    m_scene->addChild(below, -1);
    // Page 1's face lies at x 700 … 1000 on screen, outside the view's box (100 … 600).
    touch(TouchPhase::Began, {800.0f, 300.0f});
    touch(TouchPhase::Ended, {800.0f, 300.0f});
    EXPECT_EQ(m_faceClicks, 0);
    EXPECT_EQ(outsideClicks, 1);
    EXPECT_EQ(pages->getCurrentPage(), 0);
}

// Adds a row template to the scene and touch helpers of the page view tests.
class ListViewTest : public ScrollingWidgetTest
{
protected:
    /// A row template: a 400 x 100 panel holding a named text-less panel and a clickable one.
    static Panel* makeTemplate()
    {
        Panel* row = Panel::create({400.0f, 100.0f});
        row->setName("Panel_Item");
        // The template is hidden so that it neither shows nor takes touches when it sits in the
        // scene; a clone meant to be seen is made visible again.
        row->setVisible(false);
        Panel* inner = Panel::create({50.0f, 50.0f});
        inner->setName("Image_Lock");
        inner->setTag(3);
        Panel* button = Panel::create({100.0f, 80.0f});
        button->setName("Button_Buy");
        button->setPosition(250.0f, 10.0f);
        button->setTouchEnabled(true);
        // The button sits two levels down and outside the 50 x 50 box of its parent, so the tests
        // cover a search by name through the subtree and a click beyond the parent's bounds.
        inner->addChild(button);
        row->addChild(inner);
        return row;
    }
};

TEST_F(ListViewTest, ClonedRowsAreLaidOutFromTheTopAndFoundByName)
{
    ListView* list = ListView::create();
    list->setContentSize({400.0f, 300.0f});
    list->setItemSpacing(10.0f);
    m_scene->addChild(list);
    Panel* row = makeTemplate();
    m_scene->addChild(row);

    std::vector<int> clickedRows;
    for (int i = 0; i < 5; ++i) {
        Widget* clone = row->clone();
        ASSERT_NE(clone, nullptr);
        clone->setVisible(true);
        auto* buy = clone->findWidgetAs<Panel>("Button_Buy");
        ASSERT_NE(buy, nullptr);
        EXPECT_NE(buy, row->findWidget("Button_Buy")) << "the clone has widgets of its own";
        // Tags the button with its row, which the listener reads back from the sender; this is how
        // a click is traced to a row.
        buy->setUserNumber(i);
        buy->setClickListener([&](Widget* sender) { clickedRows.push_back(static_cast<int>(sender->getUserNumber())); });
        list->appendItem(clone);
    }
    ASSERT_EQ(list->getItemCount(), 5u);
    EXPECT_EQ(list->getItem(5), nullptr);
    EXPECT_EQ(list->getItem(2)->getName(), "Panel_Item");
    EXPECT_EQ(list->getItem(2)->findWidget("Image_Lock")->getTag(), 3);

    // The first row's top edge meets the list's top edge; rows go down 110 apart.
    const Rect first = list->getItem(0)->getBoundingBox();
    const Rect second = list->getItem(1)->getBoundingBox();
    // The list stays at the scene's origin and is 300 high, so its top edge is at y 300 in world
    // space.
    EXPECT_FLOAT_EQ(list->getInnerContainer()->convertToWorldSpace({0.0f, first.getMaxY()}).y, 300.0f);
    EXPECT_FLOAT_EQ(first.getMinY() - second.getMaxY(), 10.0f);
    // Five rows of 100 and four gaps of 10 make 540, of which 300 fit in view, leaving 240 to
    // scroll. There is no gap after the last row.
    EXPECT_FLOAT_EQ(list->getMaxScrollOffset(), 5 * 100.0f + 4 * 10.0f - 300.0f);

    // Row 0's buy button sits at y 210 … 290 on screen.
    touch(TouchPhase::Began, {300.0f, 250.0f});
    touch(TouchPhase::Ended, {300.0f, 250.0f});
    EXPECT_EQ(clickedRows, std::vector<int>{0});
}

TEST_F(ListViewTest, DragScrollsWithinTheContentAndMakesNoClick)
{
    ListView* list = ListView::create();
    list->setContentSize({400.0f, 300.0f});
    m_scene->addChild(list);
    Panel* row = makeTemplate();
    int clicks = 0;
    row->findWidget("Button_Buy")->setClickListener([&](Widget*) { ++clicks; });
    for (int i = 0; i < 5; ++i) {
        list->appendItem(row->clone());
    }
    swipe({300.0f, 250.0f}, {300.0f, 400.0f}); // up by 150: later rows come into view
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 150.0f);
    EXPECT_EQ(clicks, 0);

    // Asks for 550 more on top of the 150 already scrolled, far beyond the content, so the offset
    // stops at its maximum. The finger also leaves the list's box, and the drag still counts.
    swipe({300.0f, 50.0f}, {300.0f, 600.0f});
    EXPECT_FLOAT_EQ(list->getScrollOffset(), list->getMaxScrollOffset()) << "never past the last row";
    // The same at the other end: 1150 downwards stops at 0.
    swipe({300.0f, 250.0f}, {300.0f, -900.0f});
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0.0f);
}

TEST_F(ListViewTest, CloneCopiesSettingsListenersAndTheWholeSubtree)
{
    ListView* list = ListView::create();
    list->setContentSize({400.0f, 300.0f});
    list->setDirection(ListDirection::Horizontal);
    list->setName("ListView_Content");
    list->setUserNumber(2.5);
    list->appendItem(makeTemplate());
    list->appendItem(makeTemplate());
    // Two items 400 wide in a view of 400 leave 400 to scroll, so 150 is within range and is kept
    // as given.
    list->setScrollOffset(150.0f);

    Widget* copy = list->clone();
    auto* copiedList = dynamic_cast<ListView*>(copy);
    ASSERT_NE(copiedList, nullptr);
    EXPECT_EQ(copiedList->getName(), "ListView_Content");
    EXPECT_EQ(copiedList->getDirection(), ListDirection::Horizontal);
    EXPECT_EQ(copiedList->getUserNumber(), 2.5);
    EXPECT_EQ(copiedList->getContentSize(), Size(400.0f, 300.0f));
    ASSERT_EQ(copiedList->getItemCount(), 2u);
    // The second item starts where the first one's width of 400 ends. Its y of 200 is the list's
    // height of 300 less the item's 100, so items in a row line up with the top edge.
    EXPECT_EQ(copiedList->getItem(1)->getPosition(), Vec2(400.0f, 200.0f)) << "laid out left to right";
    // The copy must keep this offset although its items are laid out anew in a container of its
    // own.
    EXPECT_EQ(copiedList->getScrollOffset(), 150.0f);
    Widget* button = copiedList->getItem(1)->findWidget("Button_Buy");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getPosition(), Vec2(250.0f, 10.0f));
    EXPECT_EQ(copy->findWidget("Missing"), nullptr);
}

} // namespace
