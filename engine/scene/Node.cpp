/*
 * Keeps a tree of reference-counted nodes and carries transforms, colour, opacity, drawing and
 * lifecycle steps down it. The child list stays sorted by z-order and then by arrival; visit and
 * isDrawnBefore both depend on that order. m_running records whether a node has entered: it
 * decides whether an added or removed child gets its enter or exit steps at once, and whether new
 * timers and actions start paused. Timers, actions and listeners live in managers reached through
 * the Director, filed under the node's address, so the destructor has to withdraw them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// One counter serves all nodes and starts at 1, so a later arrival has the larger number and ties
// in z-order can be settled.
std::uint64_t nextArrival()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler()
{
    return Director::instance().getScheduler();
}

ActionManager& actionManager()
{
    return Director::instance().getActionManager();
}

// Counts the steps to the root: a node without a parent has depth 0, its child depth 1.
int depthOf(const Node* node)
{
    int depth = 0;
    for (const Node* parent = node->getParent(); parent != nullptr; parent = parent->getParent()) {
        ++depth;
    }
    return depth;
}

} // namespace

Node* Node::create()
{
    return make<Node>();
}

Node::Node() = default;

Node::~Node()
{
    // A node dies only once nothing holds it, so nothing may call into it any more.
    Director& director = Director::instance();
    // The callback made by scheduleUpdateWithPriority captures a bare pointer to the node, so it
    // must be gone before the memory is.
    director.getScheduler().unscheduleAllForTarget(this);
    director.getActionManager().forgetTarget(this);
    director.getEventDispatcher().removeListenersForNode(this);
    NotificationCenter::instance().removeAllObservers(this);
    for (Node* child : m_children) {
        // A child that someone else still holds outlives this node, so its parent pointer is
        // cleared before the reference is given back.
        child->m_parent = nullptr;
        child->release();
    }
}

bool Node::init()
{
    return true;
}

// -- Children ----------------------------------------------------------------------------------

void Node::addChild(Node* child)
{
    if (child != nullptr) {
        addChild(child, child->m_localZOrder);
    }
}

void Node::addChild(Node* child, int localZOrder)
{
    assert(child != nullptr && "addChild of a null node");
    assert((child == nullptr || child->m_parent == nullptr) && "addChild of a node that already has a parent");
    assert(child != this && "a node cannot be its own child");
    // Where asserts are compiled out, the same three cases are refused here and the tree stays as
    // it was.
    if (child == nullptr || child->m_parent != nullptr || child == this) {
        return;
    }
    insertChild(child, localZOrder);
    // A child joining a running parent catches up with it. The second step is left out while the
    // parent has not reached it, because the parent's own onEnterFinished will then deliver it;
    // calling it here too would run it twice.
    if (m_running) {
        child->onEnter();
        if (m_enterFinished) {
            child->onEnterFinished();
        }
    }
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (child != nullptr) {
        // Set before the child is added, so its enter callbacks can already rely on the tag.
        child->setTag(tag);
    }
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (child != nullptr) {
        child->setName(name);
    }
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder)
{
    // This is the reference the parent owns; detachChild or the destructor gives it back.
    child->retain();
    child->m_parent = this;
    // The z-order must be known before placeChild, which searches by it.
    child->m_localZOrder = localZOrder;
    child->m_arrival = nextArrival();
    child->m_transformChanged = true;
    placeChild(child);
    // The displayed values are products with the parent's, so the child's whole subtree is
    // recomputed for its new parent.
    child->updateDisplayedOpacity(opacityForChildren());
    child->updateDisplayedColor(colorForChildren());
}

void Node::placeChild(Node* child)
{
    // The newest arrival goes after every child of its z-order and below.
    const auto after = std::upper_bound(m_children.begin(), m_children.end(), child->m_localZOrder,
                                        [](int z, const Node* other) { return z < other->m_localZOrder; });
    // With z-orders -1, 0, 0, 2 in the list, a new child at 0 goes in at index 3, in front of the
    // 2.
    m_children.insert(after, child);
}

Node* Node::getChildByTag(int tag) const
{
    assert(tag != kInvalidTag && "look-up by the invalid tag");
    // Looks at direct children only. If several share the tag, the one drawn first is returned.
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : m_children) {
        if (child->m_name == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder)
{
    assert(child != nullptr && child->m_parent == this && "reorderChild of a node that is not a child");
    if (child == nullptr || child->m_parent != this) {
        return;
    }
    child->m_localZOrder = localZOrder;
    // A fresh arrival number moves the child in front of its equals, even when the z-order passed
    // is the one it already had.
    child->m_arrival = nextArrival();
    // Taken out before placeChild searches, since the changed z-order could leave the list
    // unsorted. The parent check above guarantees that find succeeds.
    m_children.erase(std::find(m_children.begin(), m_children.end(), child));
    placeChild(child);
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent != nullptr) {
        m_parent->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    // A null pointer or a node that is not a child is simply not found, and nothing happens.
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found != m_children.end()) {
        detachChild(static_cast<std::size_t>(found - m_children.begin()), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Iterates over a copy because removeChild changes the list. A child that an exit callback has
    // already removed is no longer found and is passed over; one added by such a callback stays.
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        removeChild(child.get(), cleanup);
    }
}

void Node::detachChild(std::size_t index, bool cleanup)
{
    Node* child = m_children[index];
    if (child->m_detaching) {
        // A finish or exit callback of the child asked for the removal already under way.
        return;
    }
    child->m_detaching = true;
    // The exit steps run while the child is still in the list and has its parent, so its callbacks
    // can still reach the tree.
    if (m_running) {
        child->onExitStarted();
        child->onExit();
    }
    // Without cleanup the timers and actions stay with the managers, paused by onExit, and carry
    // on when a later onEnter resumes the child.
    if (cleanup) {
        child->cleanup();
    }
    child->m_detaching = false;
    // The exit steps may have rearranged the children; find the child again.
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end() || child->m_parent != this) {
        return;
    }
    // Erasing the bare pointer releases nothing; the retain made in insertChild is balanced by the
    // autorelease below.
    m_children.erase(found);
    child->m_parent = nullptr;
    // The parent's reference ends with the frame, so code running inside the child survives.
    child->autorelease();
}

std::vector<RefPtr<Node>> Node::childrenSnapshot() const
{
    // The RefPtr copies hold the children for the length of a walk, so one removed halfway is not
    // destroyed under the caller.
    return {m_children.begin(), m_children.end()};
}

void Node::forEachChild(void (Node::*step)())
{
    // A copy: a step may add or remove children; one that left meanwhile is skipped.
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->m_parent == this) {
            (child.get()->*step)();
        }
    }
}

// The position then means the lower-left corner, while scaling and rotation still turn about the
// middle of the window.
void Node::fitToWindow()
{
    setAnchorPoint({0.5f, 0.5f});
    setAnchorCountsInPosition(false);
    setContentSize(Director::instance().getWinSize());
}

// -- Geometry ----------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position)
{
    m_position = position;
    m_transformChanged = true;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    m_anchor = anchor;
    m_transformChanged = true;
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

void Node::setAnchorCountsInPosition(bool counts)
{
    m_anchorCountsInPosition = counts;
    m_transformChanged = true;
}

void Node::setContentSize(const Size& size)
{
    m_contentSize = size;
    m_transformChanged = true;
}

void Node::setScale(float scale)
{
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_transformChanged = true;
}

void Node::setScaleX(float scaleX)
{
    setScale(scaleX, m_scaleY);
}

void Node::setScaleY(float scaleY)
{
    setScale(m_scaleX, scaleY);
}

void Node::setRotation(float degrees)
{
    m_rotation = degrees;
    m_transformChanged = true;
}

// Reads from right to left: a point is shifted by the anchor, scaled, rotated and then moved to
// the pivot. With size 40 x 20, anchor (0.5, 0.5), position (100, 50) and scale 2, the corner (0,
// 0) becomes (-20, -10), then (-40, -20), then (60, 30).
Mat4 Node::getNodeToParentTransform() const
{
    constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 pivot = m_position;
    if (!m_anchorCountsInPosition) {
        // Adding the anchor here cancels the shift at the end for an unscaled, unrotated node, so
        // its corner (0, 0) lands exactly on the position.
        pivot += anchor;
    }
    Mat4 transform = Mat4::translation(pivot.x, pivot.y);
    if (m_rotation != 0.0f) {
        // Clockwise degrees: a negative turn about z.
        transform = transform * Mat4::rotationZ(-m_rotation * kRadiansPerDegree);
    }
    if (m_scaleX != 1.0f || m_scaleY != 1.0f) {
        transform = transform * Mat4::scaling(m_scaleX, m_scaleY);
    }
    if (anchor != Vec2{}) {
        transform = transform * Mat4::translation(-anchor.x, -anchor.y);
    }
    return transform;
}

Mat4 Node::getNodeToWorldTransform() const
{
    Mat4 transform = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, since its transform applies after those below it.
    // Nothing is cached, so the cost grows with depth.
    for (const Node* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->m_parent) {
        transform = ancestor->getNodeToParentTransform() * transform;
    }
    return transform;
}

Mat4 Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverseAffine();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Rect Node::getBoundingBox() const
{
    const Mat4 transform = getNodeToParentTransform();
    // All four corners are needed because a rotation can make any of them the extreme: a 40 x 20
    // node turned by 90 degrees has a 20 x 40 box. The box is in the parent's space and leaves out
    // the children.
    const Vec2 corners[] = {
        transform.transformPoint({0.0f, 0.0f}),
        transform.transformPoint({m_contentSize.width, 0.0f}),
        transform.transformPoint({0.0f, m_contentSize.height}),
        transform.transformPoint({m_contentSize.width, m_contentSize.height}),
    };
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// -- Drawing order -----------------------------------------------------------------------------

void Node::setLocalZOrder(int localZOrder)
{
    // A node with a parent goes through reorderChild, because writing the field directly would
    // leave the parent's list unsorted.
    if (m_parent != nullptr) {
        m_parent->reorderChild(this, localZOrder);
    } else {
        m_localZOrder = localZOrder;
    }
}

bool Node::isInSubtreeOf(const Node& ancestor) const
{
    for (const Node* node = this; node != nullptr; node = node->m_parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

bool Node::isDrawnBefore(const Node& other) const
{
    // Lift the deeper node to the other's depth, keeping the child it came up through.
    const Node* mine = this;
    const Node* theirs = &other;
    const Node* myBranch = nullptr;
    const Node* theirBranch = nullptr;
    int myDepth = depthOf(mine);
    int theirDepth = depthOf(theirs);
    // With depths 4 and 2 this climbs two steps, leaving mine at depth 2 and myBranch at depth 3.
    for (; myDepth > theirDepth; --myDepth) {
        myBranch = mine;
        mine = mine->m_parent;
    }
    for (; theirDepth > myDepth; --theirDepth) {
        theirBranch = theirs;
        theirs = theirs->m_parent;
    }
    // One holds the other: the branch below the holder is drawn before it when its z is negative.
    if (mine == theirs) {
        // A branch on their side means this node is the ancestor, drawn first unless that branch
        // has a negative z-order.
        if (theirBranch != nullptr) {
            return theirBranch->m_localZOrder >= 0;
        }
        // Here the other node is the ancestor. Comparing a node with itself leaves both branches
        // null and gives false.
        return myBranch != nullptr && myBranch->m_localZOrder < 0;
    }
    // Otherwise the two branches meet as siblings, which are kept sorted by z and arrival.
    while (mine->m_parent != theirs->m_parent) {
        // Both sides are at equal depth, so climbing in step ends at siblings or, for separate
        // trees, at two roots whose parents are both null.
        mine = mine->m_parent;
        theirs = theirs->m_parent;
    }
    if (mine->m_localZOrder != theirs->m_localZOrder) {
        return mine->m_localZOrder < theirs->m_localZOrder;
    }
    return mine->m_arrival < theirs->m_arrival;
}

// -- Opacity and colour ------------------------------------------------------------------------

std::uint8_t Node::opacityForChildren() const
{
    // 255 is the neutral factor: with the cascade off, children show their own opacity unchanged.
    return m_cascadeOpacity ? m_displayedOpacity : std::uint8_t{255};
}

Color3B Node::colorForChildren() const
{
    return m_cascadeColor ? m_displayedColor : Color3B::white();
}

void Node::setOpacity(std::uint8_t opacity)
{
    m_opacity = opacity;
    const std::uint8_t parentOpacity = m_parent != nullptr ? m_parent->opacityForChildren() : std::uint8_t{255};
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    // The product is rounded down: 200 under a parent of 100 gives 20000 / 255 = 78. The result is
    // then passed through the whole subtree, so every displayed value is ready before drawing.
    m_displayedOpacity = static_cast<std::uint8_t>(m_opacity * parentOpacity / 255);
    const std::uint8_t forChildren = opacityForChildren();
    for (Node* child : m_children) {
        child->updateDisplayedOpacity(forChildren);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    m_cascadeOpacity = enabled;
    // The node's own displayed opacity does not depend on this switch, so only the children are
    // recomputed.
    const std::uint8_t forChildren = opacityForChildren();
    for (Node* child : m_children) {
        child->updateDisplayedOpacity(forChildren);
    }
}

void Node::setColor(const Color3B& color)
{
    m_color = color;
    updateDisplayedColor(m_parent != nullptr ? m_parent->colorForChildren() : Color3B::white());
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // The same rounding down as for opacity, channel by channel: 200 under 128 gives 25600 / 255 =
    // 100.
    const auto mix = [](std::uint8_t own, std::uint8_t parent) {
        return static_cast<std::uint8_t>(own * parent / 255);
    };
    m_displayedColor = {mix(m_color.r, parentColor.r), mix(m_color.g, parentColor.g), mix(m_color.b, parentColor.b)};
    const Color3B forChildren = colorForChildren();
    for (Node* child : m_children) {
        child->updateDisplayedColor(forChildren);
    }
}

void Node::setCascadeColorEnabled(bool enabled)
{
    m_cascadeColor = enabled;
    const Color3B forChildren = colorForChildren();
    for (Node* child : m_children) {
        child->updateDisplayedColor(forChildren);
    }
}

// -- Drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Mat4& parentTransform, std::uint32_t parentFlags)
{
    // The whole subtree is skipped. The change mark stays up, so the move is still reported once
    // the node is visited again.
    if (!m_visible || m_outOfSight) {
        return;
    }
    std::uint32_t flags = parentFlags;
    if (m_transformChanged) {
        // Added to the flags handed down, since a moved node also moves its descendants, whose own
        // marks may be clear.
        flags |= kVisitTransformChanged;
        m_transformChanged = false;
    }
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    std::size_t index = 0;
    // The list is sorted, so the negative z-orders form its front. They are drawn under this node,
    // and the second loop goes on from the same index with the rest on top.
    for (; index < m_children.size() && m_children[index]->m_localZOrder < 0; ++index) {
        m_children[index]->visit(renderer, transform, flags);
    }
    draw(renderer, transform, flags);
    for (; index < m_children.size(); ++index) {
        m_children[index]->visit(renderer, transform, flags);
    }
}

void Node::draw(Renderer& /*renderer*/, const Mat4& /*transform*/, std::uint32_t /*flags*/)
{
}

// -- Lifecycle ---------------------------------------------------------------------------------

void Node::onEnter()
{
    // The node does not count as running yet, so a child added by this callback is not entered by
    // addChild; the walk below enters it once.
    if (m_onEnterCallback) {
        m_onEnterCallback();
    }
    m_enterFinished = false;
    forEachChild(&Node::onEnter);
    // Timers and actions added during the enter callback started paused, because m_running was
    // still false; this sets them going.
    resume();
    m_running = true;
}

void Node::onEnterFinished()
{
    if (!m_isPauseGame) {
        if (m_wasPauseGame) {
            // Back from under a pause scene: this node has started already.
            m_wasPauseGame = false;
        } else {
            // The mark is up while onStart runs, so an onEnterFinished that arrives from inside it
            // takes the branch above and does not start the node again.
            m_wasPauseGame = true;
            onStart();
            // A start callback that paused its own scene keeps the mark, so the return from that
            // pause does not start the node a second time.
            if (!m_isPauseGame) {
                m_wasPauseGame = false;
            }
        }
    }
    if (m_onEnterFinishedCallback) {
        m_onEnterFinishedCallback();
    }
    // Set before the walk: a child added by one of the callbacks in it is missing from the walk's
    // copy and gets this step from addChild instead.
    m_enterFinished = true;
    forEachChild(&Node::onEnterFinished);
}

void Node::onExitStarted()
{
    if (m_onExitStartedCallback) {
        m_onExitStartedCallback();
    }
    forEachChild(&Node::onExitStarted);
    // A node leaving because of a pause has not finished. Otherwise onFinish runs after the
    // children's, the reverse of onStart, which runs before theirs.
    if (!m_isPauseGame) {
        onFinish();
    }
}

void Node::onExit()
{
    if (m_onExitCallback) {
        m_onExitCallback();
    }
    pause();
    // Cleared before the children exit, so a child added from their callbacks is not entered into
    // a tree that is leaving.
    m_running = false;
    forEachChild(&Node::onExit);
}

// Drops the actions and timers of the whole subtree. Listeners are not touched here; they stay
// until the destructor removes them.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChild(&Node::cleanup);
}

// -- Game pause, start and finish --------------------------------------------------------------

void Node::setIsPauseGame(bool paused)
{
    if (paused) {
        // Only raised here, never lowered with the pause: the next onEnterFinished finds it,
        // clears it and skips onStart.
        m_wasPauseGame = true;
    }
    m_isPauseGame = paused;
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child) {
            child->setIsPauseGame(paused);
        }
    }
}

void Node::onStart()
{
    if (m_onStartCallback) {
        m_onStartCallback();
    }
}

void Node::onFinish()
{
    if (m_onFinishCallback) {
        m_onFinishCallback();
    }
}

// -- Scheduling --------------------------------------------------------------------------------

void Node::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    // While the node is not running the callback starts paused, and onEnter resumes it. update is
    // virtual, so the override of a derived class is what gets called.
    scheduler().scheduleUpdate(this, priority, !m_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::update(float /*dt*/)
{
}

void Node::schedule(Scheduler::Callback callback, const std::string& key)
{
    schedule(std::move(callback), 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, const std::string& key)
{
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, unsigned int repeat, float delay,
                    const std::string& key)
{
    // The other forms of schedule and scheduleOnce all end here, so the paused start for a node
    // that is not running applies to each of them.
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key)
{
    // Repeat 0 leaves a single call, and the wait is passed as the delay rather than as the
    // interval.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks()
{
    scheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler().isScheduled(key, this);
}

// -- Actions -----------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    assert(action != nullptr && "runAction of a null action");
    if (action == nullptr) {
        return nullptr;
    }
    // An action given to a node that has not entered waits, paused, for onEnter, so it can be set
    // up before the node is on screen.
    actionManager().addAction(action, this, !m_running);
    return action;
}

void Node::stopAction(Action* action)
{
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions()
{
    actionManager().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// Stops this node's timers, actions and listeners but not its children's; onExit reaches those
// through its own walk. m_running is left alone, so pausing is not the same as leaving.
void Node::pause()
{
    Director& director = Director::instance();
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
    director.getEventDispatcher().pauseListenersForNode(this);
}

// The counterpart of pause, again for this node alone. onEnter calls it, so a node paused by hand
// before it enters is running again afterwards.
void Node::resume()
{
    Director& director = Director::instance();
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
    director.getEventDispatcher().resumeListenersForNode(this);
}

} // namespace engine
