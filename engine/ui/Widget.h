#pragma once
// The base of every UI widget: a node that can take its own touches, report clicks, be found by
// name anywhere below a root, and be cloned with its whole widget subtree.
//
// Touches. A touch-enabled widget listens for touches itself, beside the scene's own routing: while
// it is in the running scene graph it holds a one-by-one touch listener for its node, so the topmost
// widget in drawing order hears a touch first. It claims a touch that goes down inside its box while
// it, and every ancestor, is visible, it is enabled, and no clipping ancestor hides that point; a
// claimed touch is swallowed, so nothing below it (the scene's listener included) hears it.
// A click is a claimed touch that comes up inside the box again; a finger that comes up outside, or
// a touch that a scrolling ancestor takes over for a drag, makes no click.
//
// Children made by the widget itself (its pictures, its title) are plain nodes; only widget children
// are cloned and searched. `getRenderer()` is the node that draws the widget's main picture.
//
// Usage:
//     auto* root = engine::ui::loadLayout("ui/GamePause.csb");
//     auto* next = root->findWidgetAs<engine::ui::Button>("Button_Next");
//     next->setClickListener([](engine::ui::Widget* sender) { ... });
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine::ui {

class Widget : public Node
{
public:
    /// Called with the clicked widget; it may remove that widget (or its screen) from the scene.
    using ClickListener = std::function<void(Widget* sender)>;

    bool init() override;

    // -- Touches -------------------------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// A disabled widget takes no touch (and buttons show their disabled picture).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    /// Replaces the click listener; an empty one removes it.
    void setClickListener(ClickListener listener) { m_clickListener = std::move(listener); }
    bool hasClickListener() const { return static_cast<bool>(m_clickListener); }
    /// True while a claimed finger is down inside the widget.
    bool isHighlighted() const { return m_highlighted; }
    /// Whether a point in world (design) coordinates falls inside the widget's box.
    virtual bool hitTest(const Vec2& worldPoint) const;
    /// Called by a scrolling ancestor that takes the current touch over for a drag: no click follows.
    void loseTouch();

    // -- Look-up and cloning -------------------------------------------------------------------
    /// The first widget named `name` in this subtree, this widget included, depth first in child
    /// order; null when there is none.
    Widget* findWidget(const std::string& name);
    template <class T>
    T* findWidgetAs(const std::string& name)
    {
        return dynamic_cast<T*>(findWidget(name));
    }
    /// A copy of this widget and of its widget subtree, names, settings and listeners included;
    /// autoreleased, without a parent. Null when a copy cannot be made.
    Widget* clone() const;

    /// The node that draws the widget's main picture (the target of a shader switch).
    virtual Node* getRenderer() { return this; }

    // -- Node steps ----------------------------------------------------------------------------
    void onEnter() override;
    void onExit() override;

protected:
    /// The local z-order of the nodes a widget makes for itself (pictures, titles), below every
    /// widget child.
    static constexpr int kInternalZOrder = -(1 << 20);

    /// A fresh, initialised widget of the same class (autoreleased).
    virtual Widget* makeEmptyCopy() const = 0;
    /// Copies this kind's settings from `source` (the base copies the node's and the widget's own).
    virtual void copyPropertiesFrom(const Widget& source);
    /// Adds clones of the source's widget children; containers place them in their own way.
    virtual void copyChildrenFrom(const Widget& source);

    /// Shows the pressed look (or the normal one).
    virtual void onHighlightChanged(bool highlighted);
    /// A touch of this widget or of a widget below it, in every phase, for scrolling containers.
    /// `origin` is the widget that claimed the touch.
    virtual void onDescendantTouch(TouchPhase phase, Widget* origin, Touch* touch);
    /// Whether this widget hides what lies outside its box (its children are clipped).
    void setClipsChildren(bool clips) { m_clipsChildren = clips; }
    bool clipsChildren() const { return m_clipsChildren; }

private:
    /// Inside the box, with the widget and its ancestors visible and no clipping ancestor hiding it.
    bool isShownAt(const Vec2& worldPoint) const;
    bool canClaim(const Vec2& worldPoint) const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch, bool cancelled);
    void tellAncestors(TouchPhase phase, Touch* touch);
    void setHighlighted(bool highlighted);
    void listen();
    void stopListening();

    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_touchLost = false;
    bool m_clipsChildren = false;
    ClickListener m_clickListener;
    RefPtr<TouchListener> m_listener;
};

/// The first widget named `name` below `root` (a plain node or a widget, itself included).
Widget* findWidget(Node* root, const std::string& name);

} // namespace engine::ui
