/*
 * Helpers behind a reward claim: a counter stepped by its owner's frame calls, a notification
 * observer that follows a node in and out of the scene, and a burst of sprites. The counter's
 * refresh fixes the step once, from the distance at that moment, and later advances spend it until
 * the target is met. The burst gives each sprite its whole action sequence up front, so nothing
 * here has to be called again once it has started.
 */
#include "screens/RewardDialogTools.h"

#include <cmath>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "framework/tools/MathTools.h"
#include "framework/tools/Singleton.h"
#include "platform/JniAdAbout.h"

namespace RewardDialogTools {

namespace {

constexpr float kPi = 3.14159265358979f;
/// The radius of the ring the sprites burst out to before they fly.
constexpr float kBurstRadius = 200.0f;

} // namespace

void RollingCounter::reset(long value)
{
    shown = value;
    target = value;
    step = 0;
}

void RollingCounter::refresh(long value)
{
    target = value;
    // From 0 to 95 the step is 10, so nine advances show 90 and the tenth stops at 95. Rounding up
    // goes toward zero for a falling counter: a drop of 95 steps by -9, and a drop of less than 10
    // gives step 0, which advance replaces with 1 per frame.
    step = static_cast<long>(std::ceil(static_cast<double>(target - shown) * 0.1));
}

bool RollingCounter::advance()
{
    if (shown == target) {
        return false;
    }
    // A step of 0 (a refresh with no distance left, or a counter set by hand) would never arrive.
    const long move = step != 0 ? step : (target > shown ? 1 : -1);
    shown += move;
    // The test follows the sign of the move, so an overshoot in either direction is caught and
    // clamped to the target below.
    const bool passed = move > 0 ? shown >= target : shown <= target;
    if (passed) {
        shown = target;
    }
    return true;
}

bool hasRewardVideo()
{
    return ruvo::JniAdAbout::getIntance()->getIsHasAD(ruvo::AdType::RewardVideo);
}

void observeRewardWhileRunning(engine::Node* node, std::function<void(void*)> handler, std::function<void()> onEnter)
{
    const std::string& name = ruvo::JniAdAbout::g_sNotificationShowRewardComplete;
    // The lambdas hold their own copy of the name. Removing the observer at each exit keeps a node
    // that enters again from being registered twice.
    node->setOnEnterCallback([node, handler, name, onEnter]() {
        engine::NotificationCenter::instance().addObserver(node, handler, name);
        if (onEnter) {
            onEnter();
        }
    });
    node->setOnExitCallback([node, name]() { engine::NotificationCenter::instance().removeObserver(node, name); });
}

bool isVideoWatched(const void* object)
{
    // The object is read as the address of an int, so whoever posts the notification must pass
    // one; null, 0 and negative values count as not watched.
    return object != nullptr && *static_cast<const int*>(object) > 0;
}

void moveToHeightOf(engine::Node* node, const engine::Node* reference)
{
    const engine::Node* referenceParent = reference->getParent();
    // A position is relative to its parent, so the height goes through world space. With unscaled
    // parents at world heights 300 and 100, a reference at 40 lies at 340 and the node gets 240;
    // its x stays as it was.
    const engine::Vec2 world = referenceParent != nullptr ? referenceParent->convertToWorldSpace(reference->getPosition())
                                                          : reference->getPosition();
    const engine::Node* parent = node->getParent();
    const engine::Vec2 local = parent != nullptr ? parent->convertToNodeSpace(world) : world;
    node->setPositionY(local.y);
}

engine::Vec2 burstStartPoint(bool hasVideo, bool afterVideo)
{
    if (!hasVideo) {
        return engine::Vec2{500.0f, 703.0f};
    }
    return afterVideo ? engine::Vec2{500.0f, 603.0f} : engine::Vec2{500.0f, 823.0f};
}

int playRewardBurst(engine::Node* parent, long amount, const RewardBurst& burst,
                    const std::function<engine::Sprite*()>& makeSprite)
{
    if (amount <= 0) {
        return 0;
    }
    // The minimum is taken as long before the cast, so a huge amount cannot overflow the int.
    const int count = static_cast<int>(std::min<long>(amount, burst.maxSprites));
    const float firstAngle = ruvo::MathTools::randFloatNum(0.0f, 360.0f);
    int flown = 0;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = makeSprite();
        if (sprite == nullptr) {
            continue;
        }
        // Four sprites from a first angle of 30 degrees leave at 30, 120, 210 and 300. The angle
        // depends on the index, so a skipped null sprite leaves a gap in the ring.
        const float radians = (firstAngle + static_cast<float>(i) * 360.0f / static_cast<float>(count)) * kPi / 180.0f;
        const engine::Vec2 ring{burst.start.x + kBurstRadius * std::cos(radians),
                                burst.start.y + kBurstRadius * std::sin(radians)};
        sprite->setPosition(burst.start);
        sprite->setScale(0.1f);
        parent->addChild(sprite, burst.zOrder);
        // With the default flight of 0.3 s a sprite lives 0.9 s: 0.3 out, 0.1 waiting, 0.3 flying,
        // 0.2 fading. Removal must stay last, as it ends the sprite.
        sprite->runAction(engine::Sequence::create({
            engine::Spawn::create({engine::ScaleTo::create(0.3f, 0.6f), engine::MoveTo::create(0.3f, ring)}),
            engine::Delay::create(0.1f),
            engine::Spawn::create({engine::ScaleTo::create(burst.flightSeconds, 0.3f),
                                   engine::MoveTo::create(burst.flightSeconds, burst.destination)}),
            engine::Spawn::create({engine::ScaleTo::create(0.2f, 0.1f), engine::FadeOut::create(0.2f)}),
            engine::RemoveSelf::create(),
        }));
        ++flown;
    }
    return flown;
}

} // namespace RewardDialogTools
