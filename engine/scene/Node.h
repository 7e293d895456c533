#pragma once
// The scene-graph node: the base of everything that is placed, drawn, updated or animated.
//
// Ownership: a parent retains its children. A removed child is released at the end of the frame
// (through the autorelease pool), so a node may remove itself from inside its own callback.
//
// Lifecycle steps, each recursive over the children:
//  - enter (`onEnter`): the node joins the running scene graph; its timers, actions and
//    listeners resume. The enter callback runs at the very start of the step.
//  - enter-finished (`onEnterFinished`): after enter, once any scene transition has finished.
//    The start callback (`onStart`) runs here on a node that enters afresh, before its children's.
//  - exit-started (`onExitStarted`): before exit. The finish callback (`onFinish`) runs here,
//    after the children's, unless the node is game-paused.
//  - exit (`onExit`): the node leaves the running scene graph; its timers, actions and listeners
//    stand still. The exit callback runs at the very start of the step.
//  - cleanup (`cleanup`): its actions and timers are stopped for good.
// A child added to a running parent gets enter (and enter-finished when the parent's has run);
// a child removed from a running parent gets exit-started and exit, and cleanup when asked.
//
// Game-paused flag: a scene covered by a pause scene is marked game-paused (`setIsPauseGame`)
// so that neither its start nor its finish callbacks run while it leaves and comes back. Adding
// a child does not copy the flag; the director marks the covered scene once more as it pushes
// the pause scene, so a node that joined it in between stands still with it.
//
// Coordinates: y up, rotation in degrees clockwise. The anchor is a fraction of the content
// size; by default the position is where the anchor sits in the parent. With the anchor not
// counted in the position (layers and scenes), the position is the lower-left corner instead;
// rotation and scale still pivot about the anchor.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Renderer;
class Action;

/// Bits of the flags passed down a visit.
enum VisitFlags : std::uint32_t
{
    kVisitTransformChanged = 1u << 0,
};

class Node : public Ref
{
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    ~Node() override;

    virtual bool init();

    // -- Children ------------------------------------------------------------------------------
    /// Adds a child at its current local z-order; a node with a parent is refused. A child of
    /// a running parent gets its enter steps at once.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    /// Children in drawing order: ascending local z-order, equal z-orders by arrival.
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Moves a child to another local z-order; it goes last among its new equals.
    virtual void reorderChild(Node* child, int localZOrder);

    /// Removal with cleanup unless asked otherwise.
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // -- Identity ------------------------------------------------------------------------------
    int getTag() const { return m_tag; }
    virtual void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& name) { m_name = name; }
    void* getUserData() const { return m_userData; }
    virtual void setUserData(void* data) { m_userData = data; }

    // -- Geometry ------------------------------------------------------------------------------
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const;
    /// Off: the position places the lower-left corner, not the anchor.
    virtual void setAnchorCountsInPosition(bool counts);
    bool getAnchorCountsInPosition() const { return m_anchorCountsInPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    /// The x scale; the two agree unless they were set apart.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    /// Set by a parent that clips (a list, a page view) on content it knows lies wholly outside
    /// its box, for the length of its own visit only: visit skips the subtree as it skips an
    /// invisible one, so nothing of it is drawn nor waited for (its pictures, its text). Nothing
    /// else changes: it stays visible, touchable and running.
    void setOutOfSight(bool outOfSight) { m_outOfSight = outOfSight; }
    bool isOutOfSight() const { return m_outOfSight; }

    /// The rectangle the content covers in the parent's coordinates (after scale and rotation).
    Rect getBoundingBox() const;

    Mat4 getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // -- Drawing order -------------------------------------------------------------------------
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return m_localZOrder; }
    /// Draw commands are sorted by this first; 0 keeps the scene-graph order.
    virtual void setGlobalZOrder(float globalZOrder) { m_globalZOrder = globalZOrder; }
    float getGlobalZOrder() const { return m_globalZOrder; }
    /// True when this node is drawn before `other`, a node of the same graph (the global
    /// z-order aside): a child with a negative local z-order comes before its parent, the
    /// others after it, siblings by local z-order and then arrival. Costs the depth of the two.
    bool isDrawnBefore(const Node& other) const;
    /// True when `ancestor` is this node or one of its parents.
    bool isInSubtreeOf(const Node& ancestor) const;

    // -- Opacity and colour --------------------------------------------------------------------
    /// Opacity cascades to the children by default (fading a button fades its title); colour
    /// does not (a tinted panel leaves its contents alone). Displayed = own x parent's displayed.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return m_opacity; }
    std::uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_color; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    /// Recomputes the displayed values from the parent's; subclasses refresh their vertices here.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // -- Drawing -------------------------------------------------------------------------------
    /// Draws the subtree: children with z < 0, then this node, then the other children.
    /// Invisible nodes, and nodes out of sight, are skipped with their subtree.
    virtual void visit(Renderer& renderer, const Mat4& parentTransform, std::uint32_t parentFlags);
    /// Queues this node's own drawing; a plain node draws nothing.
    virtual void draw(Renderer& renderer, const Mat4& transform, std::uint32_t flags);

    // -- Lifecycle -----------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterFinished();
    virtual void onExitStarted();
    virtual void onExit();
    virtual void cleanup();
    /// True between enter and exit: the node is in the running scene graph.
    bool isRunning() const { return m_running; }

    void setOnEnterCallback(std::function<void()> callback) { m_onEnterCallback = std::move(callback); }
    void setOnExitCallback(std::function<void()> callback) { m_onExitCallback = std::move(callback); }
    void setOnEnterFinishedCallback(std::function<void()> callback) { m_onEnterFinishedCallback = std::move(callback); }
    void setOnExitStartedCallback(std::function<void()> callback) { m_onExitStartedCallback = std::move(callback); }

    // -- Game pause, start and finish, user number --------------------------------------------
    /// Marks the node and its whole subtree; pausing also sets the was-paused mark, which makes
    /// the next enter-finished step skip the start callback. Unpausing never clears that mark.
    virtual void setIsPauseGame(bool paused);
    virtual bool getIsPauseGame() const { return m_isPauseGame; }
    /// Runs the start callback, if any.
    virtual void onStart();
    /// Runs the finish callback, if any.
    virtual void onFinish();
    /// Replaces the callback; an empty one clears it.
    void setOnStartCallback(std::function<void()> callback) { m_onStartCallback = std::move(callback); }
    void setOnFinishCallback(std::function<void()> callback) { m_onFinishCallback = std::move(callback); }
    virtual double getUserNumber() const { return m_userNumber; }
    virtual void setUserNumber(double number) { m_userNumber = number; }

    // -- Scheduling ----------------------------------------------------------------------------
    /// Calls the virtual `update` every frame, at priority 0.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    /// Per-frame work; called only once `scheduleUpdate` asked for it.
    virtual void update(float dt);

    /// Timers by key (see Scheduler): every frame, every `interval` seconds, or with repeat and
    /// delay. They stand still while the node is out of the running scene graph.
    void schedule(Scheduler::Callback callback, const std::string& key);
    void schedule(Scheduler::Callback callback, float interval, const std::string& key);
    void schedule(Scheduler::Callback callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    /// One call after `delay` seconds.
    void scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // -- Actions -------------------------------------------------------------------------------
    /// Starts the action on this node and returns it; null is ignored.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    /// The first running action with this tag, or null.
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    /// Suspends (resumes) this node's timers, actions and listeners, without the children's.
    void pause();
    void resume();

protected:
    /// Covers the window: content size = the window, anchor (0.5, 0.5) not counted in the
    /// position, so the position places the lower-left corner (layers and scenes).
    void fitToWindow();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);
    /// Puts a child that has just arrived among the children, which stay sorted by z and arrival.
    void placeChild(Node* child);
    std::vector<RefPtr<Node>> childrenSnapshot() const;
    /// Runs a lifecycle step on every child.
    void forEachChild(void (Node::*step)());
    std::uint8_t opacityForChildren() const;
    Color3B colorForChildren() const;

    Node* m_parent = nullptr;
    bool m_detaching = false;
    std::vector<Node*> m_children;
    int m_tag = kInvalidTag;
    std::string m_name;
    void* m_userData = nullptr;

    Vec2 m_position;
    Vec2 m_anchor;
    bool m_anchorCountsInPosition = true;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_visible = true;
    bool m_outOfSight = false;
    bool m_transformChanged = true;

    int m_localZOrder = 0;
    std::uint64_t m_arrival = 0;
    float m_globalZOrder = 0.0f;

    std::uint8_t m_opacity = 255;
    std::uint8_t m_displayedOpacity = 255;
    bool m_cascadeOpacity = true;
    Color3B m_color = Color3B::white();
    Color3B m_displayedColor = Color3B::white();
    bool m_cascadeColor = false;

    bool m_running = false;
    bool m_enterFinished = false;
    std::function<void()> m_onEnterCallback;
    std::function<void()> m_onExitCallback;
    std::function<void()> m_onEnterFinishedCallback;
    std::function<void()> m_onExitStartedCallback;

    bool m_isPauseGame = false;
    bool m_wasPauseGame = false;
    std::function<void()> m_onStartCallback;
    std::function<void()> m_onFinishCallback;
    double m_userNumber = 0.0;
};

} // namespace engine
