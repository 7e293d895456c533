/*
 * Turns the progress of an interval action into a frame number and hands that frame to the target.
 * Animation holds the frames and their timing; Animate takes its duration from it at init, looks
 * up the target's AnimationTarget side at start, and calls it from update() only when the frame
 * changes.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Animation* Animation::create(const std::vector<Ref*>& frames, float delayPerFrame, unsigned int loops)
{
    return make<Animation>(frames, delayPerFrame, loops);
}

bool Animation::init(const std::vector<Ref*>& frames, float delayPerFrame, unsigned int loops)
{
    // A kept animation made again with other frames keeps the room of its list.
    m_frames.clear();
    m_frames.reserve(frames.size());
    for (Ref* frame : frames) {
        if (frame != nullptr) {
            m_frames.emplace_back(frame);
        }
    }
    // A negative delay counts as 0 and zero loops as 1, which keeps the duration from going
    // negative and the frame total in Animate::update above 0.
    m_delayPerFrame = std::max(0.0f, delayPerFrame);
    m_loops = std::max(1u, loops);
    return true;
}

float Animation::getDuration() const
{
    return static_cast<float>(m_frames.size()) * m_delayPerFrame * static_cast<float>(m_loops);
}

Animate* Animate::create(Animation* animation)
{
    return make<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    if (animation == nullptr) {
        return false;
    }
    m_animation = animation;
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // Null when the node cannot show frames; update() then returns early.
    m_frameTarget = dynamic_cast<AnimationTarget*>(target);
    m_shownAny = false;
}

void Animate::update(float t)
{
    const auto& frames = m_animation->getFrames();
    if (m_frameTarget == nullptr || frames.empty()) {
        return;
    }
    const std::size_t count = frames.size();
    const std::size_t total = count * m_animation->getLoops();
    // A frame shows from its start time on, so the last frame shows at the very end.
    const auto step = static_cast<std::size_t>(std::floor(t * static_cast<float>(total) + 1e-4f));
    const std::size_t index = std::min(step, total - 1) % count;
    // The index alone is not enough: on a new run it still holds the last run's value.
    if (m_shownAny && index == m_shownIndex) {
        return;
    }
    m_shownAny = true;
    m_shownIndex = index;
    m_frameTarget->showAnimationFrame(frames[index].get());
}

void Animate::stop()
{
    m_frameTarget = nullptr;
    IntervalAction::stop();
}

} // namespace engine
