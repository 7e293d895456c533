#include "engine/ui/ScrollingWidget.h"

#include "engine/ui/ClipRegion.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

bool ScrollingWidget::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_container = Node::create();
    if (m_container == nullptr) {
        return false;
    }
    addChild(m_container);
    setAnchorPoint({0.0f, 0.0f});
    setClipsChildren(true);
    setTouchEnabled(true);
    return true;
}

void ScrollingWidget::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    if (m_container != nullptr) {
        relayout();
    }
}

void ScrollingWidget::visit(Renderer& renderer, const Mat4& parentTransform, std::uint32_t parentFlags)
{
    if (!isVisible()) {
        return;
    }
    const Mat4 world = parentTransform * getNodeToParentTransform();
    const Size& size = getContentSize();
    const Vec2 corners[4] = {world.transformPoint({0.0f, 0.0f}), world.transformPoint({size.width, 0.0f}),
                             world.transformPoint({0.0f, size.height}),
                             world.transformPoint({size.width, size.height})};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    beginClipRegion(renderer, getGlobalZOrder(), Rect(low, Size(high.x - low.x, high.y - low.y)));
    Widget::visit(renderer, parentTransform, parentFlags);
    endClipRegion(renderer, getGlobalZOrder());
}

void ScrollingWidget::onDescendantTouch(TouchPhase phase, Widget* origin, Touch* touch)
{
    const Vec2 location = touch->getLocation();
    switch (phase) {
    case TouchPhase::Began:
        m_tracking = true;
        m_dragging = false;
        m_dragStart = location;
        break;
    case TouchPhase::Moved: {
        if (!m_tracking) {
            break;
        }
        const Vec2 travelled = location - m_dragStart;
        const float along = scrollsHorizontally() ? travelled.x : travelled.y;
        if (!m_dragging && std::fabs(along) >= kDragThreshold) {
            m_dragging = true;
            origin->loseTouch();
            onDragMoved(travelled);
        } else if (m_dragging) {
            onDragMoved(touch->getDelta());
        }
        break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (m_dragging) {
            m_dragging = false;
            onDragEnded(location - m_dragStart);
        }
        m_tracking = false;
        break;
    }
}

void ScrollingWidget::appendContent(Widget* widget)
{
    if (widget == nullptr) {
        return;
    }
    m_container->addChild(widget);
    m_content.push_back(widget);
    relayout();
}

void ScrollingWidget::removeAllContent()
{
    for (Widget* widget : m_content) {
        m_container->removeChild(widget);
    }
    m_content.clear();
    relayout();
}

Size ScrollingWidget::scaledSize(const Node* node)
{
    const Size& size = node->getContentSize();
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

void ScrollingWidget::placeBoxAt(Node* node, Vec2 corner)
{
    if (node->getAnchorCountsInPosition()) {
        const Size size = scaledSize(node);
        const Vec2 anchor = node->getAnchorPoint();
        corner += Vec2{anchor.x * size.width, anchor.y * size.height};
    }
    node->setPosition(corner);
}

void ScrollingWidget::copyChildrenFrom(const Widget& source)
{
    Widget::copyChildrenFrom(source);
    const auto* scrolling = dynamic_cast<const ScrollingWidget*>(&source);
    if (scrolling == nullptr) {
        return;
    }
    for (Node* child : scrolling->m_container->getChildren()) {
        if (const auto* widget = dynamic_cast<const Widget*>(child)) {
            if (Widget* copy = widget->clone()) {
                addClonedContent(copy);
            }
        }
    }
}

} // namespace engine::ui
