#pragma once
// The shared part of the list view and the page view: content on an inner node that slides under a
// finger, clipped to the widget's box. A touch that starts on any widget inside stays with that
// widget until the finger has travelled `kDragThreshold` along the scrolling axis; from then on the
// container takes it over (the inner widget makes no click) and slides.
#include "engine/ui/Widget.h"

#include <vector>

namespace engine::ui {

class ScrollingWidget : public Widget
{
public:
    /// Design units a finger travels before a touch becomes a drag.
    static constexpr float kDragThreshold = 20.0f;

    bool init() override;
    void setContentSize(const Size& size) override;

    /// Draws the content clipped to the widget's box.
    void visit(Renderer& renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;

    /// The node that holds the items or pages and slides.
    Node* getInnerContainer() const { return m_container; }
    bool isDragging() const { return m_dragging; }

protected:
    /// The scrolling axis: x for horizontal content, y for vertical.
    virtual bool scrollsHorizontally() const = 0;
    /// The finger moved by `delta` while dragging.
    virtual void onDragMoved(Vec2 delta) = 0;
    /// The drag ended after moving by `total` from where the touch began.
    virtual void onDragEnded(Vec2 total) = 0;
    /// Lays the items (or pages) out again after a change of size or of the content.
    virtual void relayout() = 0;
    /// Adds a cloned item (or page) to the container.
    virtual void addClonedContent(Widget* copy) = 0;

    /// The items (or pages) in order; the container owns them.
    const std::vector<Widget*>& content() const { return m_content; }
    Widget* contentAt(std::size_t index) const { return index < m_content.size() ? m_content[index] : nullptr; }
    /// Puts the widget on the container after the others and lays them out again.
    void appendContent(Widget* widget);
    /// Removes every item (or page) and lays out the empty container.
    void removeAllContent();

    void onDescendantTouch(TouchPhase phase, Widget* origin, Touch* touch) override;

    /// The node's box after its scale.
    static Size scaledSize(const Node* node);
    /// Moves the node so that its scaled box has its lower-left corner at `corner`.
    static void placeBoxAt(Node* node, Vec2 corner);
    void copyChildrenFrom(const Widget& source) override;

private:
    Node* m_container = nullptr;
    std::vector<Widget*> m_content;
    bool m_tracking = false;
    bool m_dragging = false;
    Vec2 m_dragStart;
};

} // namespace engine::ui
