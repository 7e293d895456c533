/*
 * Collects the frames of an animation and drops null ones, so its duration counts only those kept:
 * three entries, one of them null, at a delay of 0.1 last 0.2 seconds.
 */
#include "engine/scene/SpriteFrameAnimation.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops)
{
    auto* animation = new (std::nothrow) Animation();
    if (animation == nullptr) {
        return nullptr;
    }
    if (!animation->init(frames, delayPerUnit, loops)) {
        delete animation;
        return nullptr;
    }
    // Comes after the init check, since the failure path deletes the object directly.
    animation->autorelease();
    return animation;
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned int loops)
{
    for (SpriteFrame* frame : frames) {
        addSpriteFrame(frame);
    }
    m_delayPerUnit = delayPerUnit;
    m_loops = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (frame != nullptr) {
        m_frames.emplace_back(frame);
    }
}

} // namespace engine
