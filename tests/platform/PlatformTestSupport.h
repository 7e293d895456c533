#pragma once
// What the platform tests share: a fresh start of the bridges' process-wide state, frame stepping
// and small listeners that record what the bridges deliver.
#include "engine/events/NotificationCenter.h"
#include "engine/host/SettingsStore.h"
#include "engine/scene/Director.h"
#include "framework/tools/Singleton.h"
#include "platform/CommonInfo.h"
#include "platform/JniAbout.h"
#include "platform/JniAdAbout.h"
#include "platform/RankListener.h"
#include "platform/SavaDataListener.h"

#include <mutex>
#include <vector>

namespace velmora_test {

/// Drains both bridges' queues (their texts and commands are dropped unseen by the test) and
/// clears the last-text statics, the stored rank and the common info.
inline void resetPlatformState()
{
    ruvo::JniAbout::getIntance()->update(0.0f);
    // One update at least, so a command counter past its last number starts again.
    do {
        ruvo::JniAdAbout::getIntance()->update(0.0f);
    } while (ruvo::JniAdAbout::getIntance()->getQueuedCommandCount() > 0);
    {
        std::lock_guard<std::mutex> lock(ruvo::JniAbout::queueLock());
        ruvo::RankListener::g_sRank.clear();
        ruvo::SavaDataListener::g_sSavaData.clear();
    }
    engine::SettingsStore::instance().setStringForKey("rank", "");
    *ruvo::Singleton<ruvo::CommonInfo>::getIntance() = ruvo::CommonInfo{};
}

/// One frame of the engine's scheduler at the game's frame interval.
inline void frame()
{
    engine::Director::instance().getScheduler().update(1.0f / 60.0f);
}

/// Observes "ShowRewardComplete" while it lives and keeps every value posted.
class RewardObserver : public engine::Ref
{
public:
    RewardObserver()
    {
        engine::NotificationCenter::instance().addObserver(
            this, [this](void* object) { results.push_back(*static_cast<int*>(object)); },
            ruvo::JniAdAbout::g_sNotificationShowRewardComplete);
    }
    ~RewardObserver() override { engine::NotificationCenter::instance().removeAllObservers(this); }

    std::vector<int> results;
};

/// Counts the bridge's `upRank()` passes.
class CountingRankListener : public ruvo::RankListener
{
public:
    void upRank() override { ++passes; }
    int passes = 0;
};

/// A save synchroniser whose state the test sets.
class TestSynchroniser : public ruvo::SavaDataListener
{
public:
    void setState(const std::string& state) { m_sJsonData = state; }
};

} // namespace velmora_test
