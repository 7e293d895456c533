#pragma once
// Puts the platform bridges' process-wide state back to a fresh start between tests.
#include "engine/host/UserDefault.h"
#include "framework/tools/Singleton.h"
#include "platform/CommonInfo.h"
#include "platform/JniAbout.h"
#include "platform/JniAdAbout.h"
#include "platform/RankListener.h"
#include "platform/SavaDataListener.h"

#include <mutex>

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
    engine::UserDefault::instance().setStringForKey("rank", "");
    *ruvo::Singleton<ruvo::CommonInfo>::getIntance() = ruvo::CommonInfo{};
}

} // namespace velmora_test
