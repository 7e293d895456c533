#pragma once
// The data a frame-animation action plays: frames shown one after another, `delayPerUnit`
// seconds each, `loops` times (the action that plays it decides about repeating for ever).
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Animation : public Ref
{
public:
    /// Autoreleased. Null frames in the list are left out.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned int loops);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    void addSpriteFrame(SpriteFrame* frame);
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float delay) { m_delayPerUnit = delay; }
    unsigned int getLoops() const { return m_loops; }
    /// Whether the sprite shows its earlier frame again when the animation ends.
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    /// Seconds for one loop: frames x delay.
    float getDuration() const { return static_cast<float>(m_frames.size()) * m_delayPerUnit; }

private:
    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delayPerUnit = 0.0f;
    unsigned int m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

} // namespace engine
