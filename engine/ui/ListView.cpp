#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

ListView* ListView::create()
{
    return make<ListView>();
}

void ListView::setDirection(ListDirection direction)
{
    m_direction = direction;
    relayout();
}

void ListView::setItemSpacing(float spacing)
{
    m_itemSpacing = std::max(0.0f, spacing);
    relayout();
}

void ListView::removeAllItems()
{
    m_scrollOffset = 0.0f;
    removeAllContent();
}

float ListView::contentLength() const
{
    float length = 0.0f;
    for (const Widget* item : content()) {
        const Size size = scaledSize(item);
        length += scrollsHorizontally() ? size.width : size.height;
    }
    if (content().size() > 1) {
        length += m_itemSpacing * static_cast<float>(content().size() - 1);
    }
    return length;
}

float ListView::getMaxScrollOffset() const
{
    const Size& view = getContentSize();
    return std::max(0.0f, contentLength() - (scrollsHorizontally() ? view.width : view.height));
}

void ListView::setScrollOffset(float offset)
{
    m_scrollOffset = std::clamp(offset, 0.0f, getMaxScrollOffset());
    placeContainer();
}

void ListView::onDragMoved(Vec2 delta)
{
    // Dragging up (or to the left) brings later items into view.
    setScrollOffset(m_scrollOffset + (scrollsHorizontally() ? -delta.x : delta.y));
}

void ListView::relayout()
{
    const Size& view = getContentSize();
    const float length = contentLength();
    if (scrollsHorizontally()) {
        getInnerContainer()->setContentSize({std::max(length, view.width), view.height});
        float left = 0.0f;
        for (Widget* item : content()) {
            const Size size = scaledSize(item);
            placeBoxAt(item, {left, view.height - size.height});
            left += size.width + m_itemSpacing;
        }
    } else {
        const float height = std::max(length, view.height);
        getInnerContainer()->setContentSize({view.width, height});
        float top = height;
        for (Widget* item : content()) {
            const Size size = scaledSize(item);
            placeBoxAt(item, {0.0f, top - size.height});
            top -= size.height + m_itemSpacing;
        }
    }
    m_scrollOffset = std::clamp(m_scrollOffset, 0.0f, getMaxScrollOffset());
    placeContainer();
}

void ListView::placeContainer()
{
    const Size& view = getContentSize();
    const Size& content = getInnerContainer()->getContentSize();
    if (scrollsHorizontally()) {
        getInnerContainer()->setPosition(-m_scrollOffset, 0.0f);
    } else {
        getInnerContainer()->setPosition(0.0f, view.height - content.height + m_scrollOffset);
    }
}

void ListView::copyPropertiesFrom(const Widget& source)
{
    ScrollingWidget::copyPropertiesFrom(source);
    if (const auto* list = dynamic_cast<const ListView*>(&source)) {
        m_direction = list->m_direction;
        m_itemSpacing = list->m_itemSpacing;
    }
}

void ListView::copyChildrenFrom(const Widget& source)
{
    ScrollingWidget::copyChildrenFrom(source);
    if (const auto* list = dynamic_cast<const ListView*>(&source)) {
        setScrollOffset(list->m_scrollOffset);
    }
}

} // namespace engine::ui
