/*
 * Shows a page by moving the inner container left by the page's index times the view's width.
 * m_currentPage is the page being moved to, so during a slide it is already ahead of what is on
 * screen. A drag moves the container directly, and its end hands a target page to scrollToPage.
 * Changes of size or content go through relayout, which places the pages again and jumps to the
 * current one.
 */
#include "engine/ui/PageView.h"

#include "engine/actions/IntervalActions.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Lets a running slide be found and stopped apart from other actions on the container.
constexpr int kSlideActionTag = 0x5A6E;

} // namespace

PageView* PageView::create()
{
    return make<PageView>();
}

void PageView::removeAllPages()
{
    m_currentPage = 0;
    removeAllContent();
}

int PageView::clampedPage(int index) const
{
    // Without pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (content().empty()) {
        return 0;
    }
    return std::clamp(index, 0, static_cast<int>(content().size()) - 1);
}

float PageView::containerXForPage(int index) const
{
    return -static_cast<float>(index) * getContentSize().width;
}

void PageView::setCurrentPage(int index)
{
    scrollToPage(index, 0.0f);
}

void PageView::scrollToPage(int index, float seconds)
{
    m_currentPage = clampedPage(index);
    Node* container = getInnerContainer();
    // A slide still running would go on moving the container away from the new target.
    container->stopActionByTag(kSlideActionTag);
    const Vec2 target{containerXForPage(m_currentPage), 0.0f};
    if (seconds <= 0.0f) {
        container->setPosition(target);
        return;
    }
    if (Action* slide = MoveTo::create(seconds, target)) {
        slide->setTag(kSlideActionTag);
        container->runAction(slide);
    }
}

void PageView::onDragMoved(Vec2 delta)
{
    Node* container = getInnerContainer();
    container->stopActionByTag(kSlideActionTag);
    // Three pages in a view 400 wide keep x between -800 and 0, so a drag cannot pull past the
    // first or last page. With no pages both bounds are 0.
    const float lowest = containerXForPage(std::max(0, static_cast<int>(content().size()) - 1));
    container->setPositionX(std::clamp(container->getPositionX() + delta.x, lowest, 0.0f));
}

void PageView::onDragEnded(Vec2 total)
{
    // In a view 400 wide a swipe must travel 80. To the left leads to the next page, to the right
    // to the previous one, and a shorter swipe slides back to the current page.
    const float turnDistance = getContentSize().width * kTurnShare;
    int target = m_currentPage;
    if (total.x <= -turnDistance) {
        target = m_currentPage + 1;
    } else if (total.x >= turnDistance) {
        target = m_currentPage - 1;
    }
    const int before = m_currentPage;
    scrollToPage(target, kSettleSeconds);
    // At either end scrollToPage clamps the target back to the same page, so the listener is not
    // called.
    if (m_currentPage != before && m_turnListener) {
        // The listener may drop the last reference to this view or set another listener, so the
        // view and the running function are both held until the call returns.
        const RefPtr<PageView> keepAlive(this);
        const PageTurnListener listener = m_turnListener;
        listener(this);
    }
}

void PageView::relayout()
{
    const Size& view = getContentSize();
    getInnerContainer()->setContentSize({view.width * static_cast<float>(std::max<std::size_t>(content().size(), 1)),
                                         view.height});
    for (std::size_t i = 0; i < content().size(); ++i) {
        placeBoxAt(content()[i], {view.width * static_cast<float>(i), 0.0f});
    }
    // The page count may have shrunk, so the index is brought back into range before the container
    // is placed by it.
    m_currentPage = clampedPage(m_currentPage);
    getInnerContainer()->stopActionByTag(kSlideActionTag);
    getInnerContainer()->setPosition(containerXForPage(m_currentPage), 0.0f);
}

void PageView::copyPropertiesFrom(const Widget& source)
{
    ScrollingWidget::copyPropertiesFrom(source);
    if (const auto* pages = dynamic_cast<const PageView*>(&source)) {
        m_turnListener = pages->m_turnListener;
    }
}

void PageView::copyChildrenFrom(const Widget& source)
{
    ScrollingWidget::copyChildrenFrom(source);
    if (const auto* pages = dynamic_cast<const PageView*>(&source)) {
        // The index is clamped to the pages present, so it can be set only after the base call has
        // cloned them; in copyPropertiesFrom it would be too early.
        setCurrentPage(pages->m_currentPage);
    }
}

} // namespace engine::ui
