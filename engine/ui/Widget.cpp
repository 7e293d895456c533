/*
 * Turns touches on a node into highlight changes and clicks, and copies or searches widget trees.
 * onEnter and setTouchEnabled register a listener with the event dispatcher; its callbacks lead to
 * touchBegan, touchMoved and touchEnded, which report each phase up the parent chain through
 * tellAncestors. An ancestor can answer with loseTouch, and m_touchLost then suppresses highlight
 * and click until the touch ends. Cloning runs makeEmptyCopy, copyPropertiesFrom and
 * copyChildrenFrom in that order.
 */
#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine::ui {

bool Widget::init()
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// -- Touches -------------------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == m_touchEnabled) {
        return;
    }
    m_touchEnabled = enabled;
    // Outside the running scene the flag is enough: onEnter reads it and starts listening then.
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        listen();
    } else {
        stopListening();
    }
}

void Widget::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        setHighlighted(false);
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    // In the widget's own space the box is a plain rectangle from (0, 0) to the content size, so
    // the node's transform needs no separate handling.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
}

bool Widget::isShownAt(const Vec2& worldPoint) const
{
    if (!hitTest(worldPoint)) {
        return false;
    }
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
        const auto* widget = dynamic_cast<const Widget*>(node);
        // The widget's own box was tested at the top, so only ancestors are checked for clipping.
        // A row scrolled out of a clipping panel still contains the point in its own box, but the
        // panel's hitTest fails and hides it.
        if (node != this && widget != nullptr && widget->m_clipsChildren && !widget->hitTest(worldPoint)) {
            return false;
        }
    }
    return true;
}

bool Widget::canClaim(const Vec2& worldPoint) const
{
    return m_enabled && m_touchEnabled && isShownAt(worldPoint);
}

bool Widget::touchBegan(Touch* touch)
{
    if (!canClaim(touch->getLocation())) {
        return false;
    }
    m_touchLost = false;
    setHighlighted(true);
    tellAncestors(TouchPhase::Began, touch);
    return true;
}

void Widget::touchMoved(Touch* touch)
{
    // After loseTouch the finger may still be inside the box; without this check the next move
    // would bring the highlight back.
    if (!m_touchLost) {
        setHighlighted(hitTest(touch->getLocation()));
    }
    tellAncestors(TouchPhase::Moved, touch);
}

void Widget::touchEnded(Touch* touch, bool cancelled)
{
    // The listener may remove this widget, or its whole screen, from the scene.
    const RefPtr<Widget> keepAlive(this);
    tellAncestors(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, touch);
    // Worked out after the ancestors are told, since one of them may call loseTouch in this phase,
    // and before m_touchLost is reset below. Enabled state and visibility are tested again because
    // they can change while the finger is down.
    const bool clicked = !cancelled && !m_touchLost && m_enabled && isShownAt(touch->getLocation());
    setHighlighted(false);
    m_touchLost = false;
    if (clicked && m_clickListener) {
        // The call runs on a local copy, so a listener that replaces or clears m_clickListener
        // does not destroy the function being executed.
        const ClickListener listener = m_clickListener;
        listener(this);
    }
}

void Widget::tellAncestors(TouchPhase phase, Touch* touch)
{
    // The walk starts at this widget, so its own onDescendantTouch hears the touch first; plain
    // nodes on the way up are passed over.
    for (Node* node = this; node != nullptr; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            widget->onDescendantTouch(phase, this, touch);
        }
    }
}

void Widget::loseTouch()
{
    m_touchLost = true;
    setHighlighted(false);
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted != m_highlighted) {
        m_highlighted = highlighted;
        onHighlightChanged(highlighted);
    }
}

void Widget::onHighlightChanged(bool) {}

void Widget::onDescendantTouch(TouchPhase, Widget*, Touch*) {}

void Widget::listen()
{
    // Keeps one registration per widget: a second listener would report the same touches twice,
    // and stopListening could remove just the one stored.
    if (m_listener) {
        return;
    }
    TouchListener* listener = TouchListener::create();
    if (listener == nullptr) {
        return;
    }
    listener->setSwallowTouches(true);
    listener->onBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    listener->onMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    listener->onEnded = [this](Touch* touch, Event*) { touchEnded(touch, false); };
    listener->onCancelled = [this](Touch* touch, Event*) { touchEnded(touch, true); };
    Director::instance().getEventDispatcher().addListener(listener, this);
    m_listener = listener;
}

void Widget::stopListening()
{
    if (m_listener) {
        Director::instance().getEventDispatcher().removeListener(m_listener.get());
        m_listener = RefPtr<TouchListener>();
    }
    // A widget taken out in the middle of a touch gets no end callback through the removed
    // listener, so the pressed look is dropped here.
    setHighlighted(false);
}

void Widget::onEnter()
{
    Node::onEnter();
    if (m_touchEnabled) {
        listen();
    }
}

void Widget::onExit()
{
    stopListening();
    Node::onExit();
}

// -- Look-up and cloning ---------------------------------------------------------------------------

Widget* findWidget(Node* root, const std::string& name)
{
    if (root == nullptr) {
        return nullptr;
    }
    auto* widget = dynamic_cast<Widget*>(root);
    // Testing the node before its children makes the outermost match win over one nested inside
    // it; among siblings the earlier subtree wins.
    if (widget != nullptr && widget->getName() == name) {
        return widget;
    }
    for (Node* child : root->getChildren()) {
        if (Widget* found = findWidget(child, name)) {
            return found;
        }
    }
    return nullptr;
}

Widget* Widget::findWidget(const std::string& name)
{
    // The qualifier is needed because this member's name hides the free function.
    return ui::findWidget(this, name);
}

Widget* Widget::clone() const
{
    Widget* copy = makeEmptyCopy();
    if (copy == nullptr) {
        return nullptr;
    }
    copy->copyPropertiesFrom(*this);
    copy->copyChildrenFrom(*this);
    return copy;
}

void Widget::copyPropertiesFrom(const Widget& source)
{
    setName(source.getName());
    setTag(source.getTag());
    setUserNumber(source.getUserNumber());
    setUserData(source.getUserData());
    setAnchorPoint(source.getAnchorPoint());
    setAnchorCountsInPosition(source.getAnchorCountsInPosition());
    // This is a virtual call, so an override runs on the copy. Text, for example, takes it as a
    // fixed size and corrects that in its own copyPropertiesFrom.
    setContentSize(source.getContentSize());
    setPosition(source.getPosition());
    setScale(source.getScaleX(), source.getScaleY());
    setRotation(source.getRotation());
    setVisible(source.isVisible());
    setLocalZOrder(source.getLocalZOrder());
    setOpacity(source.getOpacity());
    setColor(source.getColor());
    // The copy gets the flag and not the source's m_listener, which is bound to the source;
    // highlight and lost-touch state also start fresh.
    setTouchEnabled(source.m_touchEnabled);
    setEnabled(source.m_enabled);
    m_clipsChildren = source.m_clipsChildren;
    m_clickListener = source.m_clickListener;
}

void Widget::copyChildrenFrom(const Widget& source)
{
    for (Node* child : source.getChildren()) {
        // Plain nodes are skipped because a widget makes its internal ones itself, and copying
        // them would double them. A child whose clone is null is left out and the rest are still
        // copied.
        if (const auto* widget = dynamic_cast<const Widget*>(child)) {
            if (Widget* copy = widget->clone()) {
                addChild(copy, widget->getLocalZOrder());
            }
        }
    }
}

} // namespace engine::ui
