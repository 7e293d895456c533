/*
 * Holds a row of widgets on an inner container, clips them to the box and turns touches into
 * drags. Each item is both a child of m_container, which owns it, and an entry in m_content, which
 * keeps the order; the two change together, followed by relayout. onDescendantTouch decides when a
 * touch becomes a drag and reports movement to the derived class, which moves the container. init
 * must have run before content is added, because it makes the container.
 */
#include "engine/ui/ScrollingWidget.h"

#include "engine/ui/ClipRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {
namespace {

/// Grows `low`..`high` by the world corners of the content box of every visible node of the
/// subtree: what the subtree can draw.
void addDrawnCorners(const Node& node, const Mat4& parentWorld, Vec2& low, Vec2& high)
{
    // A hidden node hides its whole subtree, so the children are not visited either.
    if (!node.isVisible()) {
        return;
    }
    const Mat4 world = parentWorld * node.getNodeToParentTransform();
    const Size& size = node.getContentSize();
    // A node without an area adds nothing itself, but its children may still have a size and are
    // visited below.
    if (size.width > 0.0f && size.height > 0.0f) {
        for (const Vec2 corner : {Vec2(0.0f, 0.0f), Vec2(size.width, 0.0f), Vec2(0.0f, size.height),
                                  Vec2(size.width, size.height)}) {
            const Vec2 point = world.transformPoint(corner);
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
    }
    for (const Node* child : node.getChildren()) {
        addDrawnCorners(*child, world, low, high);
    }
}

/// Whether the subtree can draw a pixel inside `area` (a box only touching its edge draws none).
bool drawsInside(const Node& node, const Mat4& parentWorld, const Rect& area)
{
    // The box starts inside out. A subtree with nothing to draw leaves it so, and the tests below
    // then fail, which counts it as not inside.
    constexpr float kFar = std::numeric_limits<float>::max();
    Vec2 low(kFar, kFar);
    Vec2 high(-kFar, -kFar);
    addDrawnCorners(node, parentWorld, low, high);
    return low.x < area.getMaxX() && high.x > area.getMinX() && low.y < area.getMaxY() &&
           high.y > area.getMinY();
}

} // namespace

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
    // A size may be set before init has made the container, and relayout needs one to work on.
    if (m_container != nullptr) {
        relayout();
    }
}

void ScrollingWidget::visit(Renderer& renderer, const Mat4& parentTransform, std::uint32_t parentFlags)
{
    // An item of one scrolling widget can itself be a scrolling widget. When the outer one has
    // marked it, returning here also spares the clip region.
    if (!isVisible() || isOutOfSight()) {
        return;
    }
    const Mat4 world = parentTransform * getNodeToParentTransform();
    const Size& size = getContentSize();
    const Vec2 corners[4] = {world.transformPoint({0.0f, 0.0f}), world.transformPoint({size.width, 0.0f}),
                             world.transformPoint({0.0f, size.height}),
                             world.transformPoint({size.width, size.height})};
    // After a rotation or a negative scale the corners can lie in any order, so the clip box is
    // the smallest upright rectangle around all four.
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    const Rect box(low, Size(high.x - low.x, high.y - low.y));
    // Items wholly outside the box are not drawn at all: the clip would hide them anyway, and a
    // long list would otherwise wait for the pictures of every row at its first frame.
    const Mat4 contentWorld = world * m_container->getNodeToParentTransform();
    for (Widget* item : m_content) {
        // The test takes in the item's subtree, so an item whose own box has left the view is
        // still drawn while one of its children reaches into it.
        item->setOutOfSight(!drawsInside(*item, contentWorld, box));
    }
    beginClipRegion(renderer, getGlobalZOrder(), box);
    Widget::visit(renderer, parentTransform, parentFlags);
    endClipRegion(renderer, getGlobalZOrder());
    for (Widget* item : m_content) {
        // The mark holds for this drawing pass only; the next one works it out again from the new
        // positions.
        item->setOutOfSight(false);
    }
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
        // Without a touch that began here, m_dragStart would be left over from an earlier one.
        if (!m_tracking) {
            break;
        }
        const Vec2 travelled = location - m_dragStart;
        // Movement across the scrolling axis does not count: in a vertical list, a finger that
        // goes 60 sideways and 15 up starts no drag.
        const float along = scrollsHorizontally() ? travelled.x : travelled.y;
        if (!m_dragging && std::fabs(along) >= kDragThreshold) {
            m_dragging = true;
            origin->loseTouch();
            // The first step passes on the whole distance since the touch began, later ones just
            // the newest delta. Together they equal the finger's travel, so the content does not
            // lag behind by the threshold.
            onDragMoved(travelled);
        } else if (m_dragging) {
            onDragMoved(touch->getDelta());
        }
        break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (m_dragging) {
            // Cleared before the hook runs, so isDragging is already false inside onDragEnded. A
            // cancelled touch ends the drag like a lifted finger, which lets the content settle.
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
    // The list holds plain pointers to widgets the container may just have released, so it is
    // emptied before relayout walks it.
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
    // When the anchor counts, setPosition places the anchor point rather than the corner. A node
    // 100 wide at scale 2 with anchor x 0.5 is therefore set 100 to the right of the corner.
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
    // The items sit on the container, so they are cloned from there; children that are not widgets
    // are passed over. Each copy goes through addClonedContent, so the derived class adds it in
    // its own way.
    for (Node* child : scrolling->m_container->getChildren()) {
        if (const auto* widget = dynamic_cast<const Widget*>(child)) {
            if (Widget* copy = widget->clone()) {
                addClonedContent(copy);
            }
        }
    }
}

} // namespace engine::ui
