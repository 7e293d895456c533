#pragma once
// The play-again screen the game-over dialog opens: an empty layer that waits 0.3 s and then
// starts a new run of the same mode (resets the run rules and opens a new play layer).
#include "framework/scene/UILayer.h"

class UIContinue : public ruvo::UILayer
{
public:
    explicit UIContinue(int mode);

    /// mode: 0 general, 1 endless.
    static UIContinue* create(int mode);

    bool init() override;
    /// Counts the wait down; the frame that ends it opens the new run, once.
    virtual void upTime(float dt);

    int getMode() const { return m_nMode; }

private:
    void startNewRun();

    int m_nMode = 0;
    float m_fTime = 0.3f;
};
