#include "engine/ui/PageView.h"

#include "engine/actions/IntervalActions.h"

#include <algorithm>

namespace engine::ui {

namespace {

constexpr int kSlideActionTag = 0x5A6E;

} // namespace

PageView* PageView::create()
{
    return make<PageView>();
}

void PageView::addPage(Widget* page)
{
    if (page == nullptr) {
        return;
    }
    getInnerContainer()->addChild(page);
    m_pages.push_back(page);
    relayout();
}

void PageView::removeAllPages()
{
    for (Widget* page : m_pages) {
        getInnerContainer()->removeChild(page);
    }
    m_pages.clear();
    m_currentPage = 0;
    relayout();
}

Widget* PageView::getPage(std::size_t index) const
{
    return index < m_pages.size() ? m_pages[index] : nullptr;
}

int PageView::clampedPage(int index) const
{
    if (m_pages.empty()) {
        return 0;
    }
    return std::clamp(index, 0, static_cast<int>(m_pages.size()) - 1);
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
    const float lowest = containerXForPage(std::max(0, static_cast<int>(m_pages.size()) - 1));
    container->setPositionX(std::clamp(container->getPositionX() + delta.x, lowest, 0.0f));
}

void PageView::onDragEnded(Vec2 total)
{
    const float turnDistance = getContentSize().width * kTurnShare;
    int target = m_currentPage;
    if (total.x <= -turnDistance) {
        target = m_currentPage + 1;
    } else if (total.x >= turnDistance) {
        target = m_currentPage - 1;
    }
    const int before = m_currentPage;
    scrollToPage(target, kSettleSeconds);
    if (m_currentPage != before && m_turnListener) {
        const RefPtr<PageView> keepAlive(this);
        const PageTurnListener listener = m_turnListener;
        listener(this);
    }
}

void PageView::relayout()
{
    const Size& view = getContentSize();
    getInnerContainer()->setContentSize({view.width * static_cast<float>(std::max<std::size_t>(m_pages.size(), 1)),
                                         view.height});
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        placeBoxAt(m_pages[i], {view.width * static_cast<float>(i), 0.0f});
    }
    m_currentPage = clampedPage(m_currentPage);
    getInnerContainer()->stopActionByTag(kSlideActionTag);
    getInnerContainer()->setPosition(containerXForPage(m_currentPage), 0.0f);
}

void PageView::copyPropertiesFrom(const Widget& source)
{
    ScrollingWidget::copyPropertiesFrom(source);
    if (const auto* pages = dynamic_cast<const PageView*>(&source)) {
        m_currentPage = pages->m_currentPage;
        m_turnListener = pages->m_turnListener;
    }
}

} // namespace engine::ui
