#pragma once
// A column (or row) of items that scrolls by drag within the list's box. Items are laid out from
// the top (or from the left) in the order they were appended, `itemSpacing` apart; the list owns them.
#include "engine/ui/LayoutDefinition.h"
#include "engine/ui/ScrollingWidget.h"

#include <vector>

namespace engine::ui {

class ListView : public ScrollingWidget
{
public:
    static ListView* create();

    void setDirection(ListDirection direction);
    ListDirection getDirection() const { return m_direction; }
    void setItemSpacing(float spacing);
    float getItemSpacing() const { return m_itemSpacing; }

    /// Appends an item at the end of the list (its position is replaced by its place in the list).
    void appendItem(Widget* item) { appendContent(item); }
    void removeAllItems();
    std::size_t getItemCount() const { return content().size(); }
    /// Null for an index outside the list.
    Widget* getItem(std::size_t index) const { return contentAt(index); }
    const std::vector<Widget*>& getItems() const { return content(); }

    /// How far the content has scrolled from its start (the top, or the left), in design units;
    /// never beyond the end of the content.
    float getScrollOffset() const { return m_scrollOffset; }
    void setScrollOffset(float offset);
    /// The furthest the content can scroll: its length beyond the list's own extent, or 0.
    float getMaxScrollOffset() const;

    /// Lays the items out again; for an item whose size changed after it was appended.
    void refreshLayout() { relayout(); }

protected:
    Widget* makeEmptyCopy() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void copyChildrenFrom(const Widget& source) override;
    bool scrollsHorizontally() const override { return m_direction == ListDirection::Horizontal; }
    void onDragMoved(Vec2 delta) override;
    void onDragEnded(Vec2) override {}
    void relayout() override;
    void addClonedContent(Widget* copy) override { appendItem(copy); }

private:
    float contentLength() const;
    void placeContainer();

    ListDirection m_direction = ListDirection::Vertical;
    float m_itemSpacing = 0.0f;
    float m_scrollOffset = 0.0f;
};

} // namespace engine::ui
