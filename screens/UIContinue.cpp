/*
 * Counts a short wait down in a scheduled callback, then resets the run rules before the play
 * layer is created, so that the layer is built on fresh rules.
 */
#include "screens/UIContinue.h"

#include "engine/base/Ref.h"
#include "framework/log/Log.h"
#include "game/data/GamePlayData.h"
#include "game/play/GamePlayLayer.h"
#include "screens/ScreenKit.h"

UIContinue::UIContinue(int mode) : m_nMode(mode) {}

UIContinue* UIContinue::create(int mode)
{
    return engine::makeConstructed<UIContinue>(mode);
}

bool UIContinue::init()
{
    if (!ruvo::UILayer::init()) {
        return false;
    }
    schedule([this](float dt) { upTime(dt); }, "UIContinue::upTime");
    return true;
}

void UIContinue::upTime(float dt)
{
    // A spent timer leaves the callback idle, so a run that could not be made is not tried again.
    if (m_fTime <= 0.0f) {
        return;
    }
    m_fTime -= dt;
    if (m_fTime <= 0.0f) {
        startNewRun();
    }
}

void UIContinue::startNewRun()
{
    ruvo::Singleton<GamePlayData>::getIntance()->init(m_nMode);
    GamePlayLayer* run = GamePlayLayer::create();
    if (run == nullptr) {
        RUVO_LOG("upTime", "UIContinue: the new run cannot be made; the screen stays");
        return;
    }
    ScreenKit::open(run);
}
