#pragma once
// Pages side by side, one shown at a time; a horizontal swipe turns the page. Page i lies at
// (i × view width, 0) on the inner container. The view owns its pages.
#include "engine/ui/ScrollingWidget.h"

#include <functional>
#include <vector>

namespace engine::ui {

class PageView : public ScrollingWidget
{
public:
    /// Called after a swipe has turned the page; `getCurrentPage()` is the new page.
    using PageTurnListener = std::function<void(PageView* sender)>;

    /// The share of the view's width a swipe must travel to turn the page.
    static constexpr float kTurnShare = 0.2f;
    /// Seconds a page takes to settle after a swipe.
    static constexpr float kSettleSeconds = 0.15f;

    static PageView* create();

    /// Appends a page (its position is replaced by its place among the pages).
    void addPage(Widget* page) { appendContent(page); }
    void removeAllPages();
    std::size_t getPageCount() const { return content().size(); }
    /// Null for an index outside the pages.
    Widget* getPage(std::size_t index) const { return contentAt(index); }

    /// Shows the page at once; an index beyond the pages shows the nearest one.
    void setCurrentPage(int index);
    /// Slides to the page over `seconds` (at once for 0); the current page is the new one at once.
    void scrollToPage(int index, float seconds);
    int getCurrentPage() const { return m_currentPage; }

    /// Replaces the listener; an empty one removes it.
    void setPageTurnListener(PageTurnListener listener) { m_turnListener = std::move(listener); }

protected:
    Widget* makeEmptyCopy() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void copyChildrenFrom(const Widget& source) override;
    bool scrollsHorizontally() const override { return true; }
    void onDragMoved(Vec2 delta) override;
    void onDragEnded(Vec2 total) override;
    void relayout() override;
    void addClonedContent(Widget* copy) override { addPage(copy); }

private:
    int clampedPage(int index) const;
    float containerXForPage(int index) const;

    int m_currentPage = 0;
    PageTurnListener m_turnListener;
};

} // namespace engine::ui
