#pragma once
// Frame animation: shows a list of frames one after another, each for the same time.
//
// The frames are whatever the target knows how to show (sprite frames for a sprite): the target
// implements AnimationTarget. On a target that does not, the animation only takes its time.
//
// Usage:
//     auto* animation = Animation::create(frames, 0.05f);          // once
//     sprite->runAction(RepeatForever::create(Animate::create(animation)));
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

/// A node that can show one frame of an animation.
class AnimationTarget
{
public:
    virtual ~AnimationTarget() = default;
    virtual void showAnimationFrame(Ref* frame) = 0;
};

class Animation : public Ref
{
public:
    /// `loops` rounds of the frames (1 = played once). Null frames are skipped.
    static Animation* create(const std::vector<Ref*>& frames, float delayPerFrame, unsigned int loops = 1);
    /// Also makes a kept animation again with other frames; an `Animate` of it then needs its own
    /// `init` again for the new duration.
    bool init(const std::vector<Ref*>& frames, float delayPerFrame, unsigned int loops);

    const std::vector<RefPtr<Ref>>& getFrames() const { return m_frames; }
    float getDelayPerFrame() const { return m_delayPerFrame; }
    unsigned int getLoops() const { return m_loops; }
    /// Frames x delay x loops, in seconds.
    float getDuration() const;

private:
    std::vector<RefPtr<Ref>> m_frames;
    float m_delayPerFrame = 0.0f;
    unsigned int m_loops = 1;
};

class Animate : public IntervalAction
{
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* getAnimation() const { return m_animation.get(); }

private:
    RefPtr<Animation> m_animation;
    AnimationTarget* m_frameTarget = nullptr;
    std::size_t m_shownIndex = 0;
    bool m_shownAny = false;
};

} // namespace engine
