#pragma once
// The game's bridge to the platform side's ads, web page, mail and exit
// ("com/ruvo/ad/common/JniAdAbout"; exit: "com/ruvo/common/JniAbout").
#include "engine/scene/Node.h"
#include "platform/AdStandIn.h"
#include "platform/AdType.h"
#include "platform/AdViewGeometry.h"
#include "platform/PlatformClass.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>

namespace ruvo {

/// One process-wide object, made at start-up by `getIntance()` (which keeps an extra reference on
/// it) and never released. It derives from the engine's node only for its init and the per-frame
/// scheduler; it is never added to a scene.
///
/// Queries, page, mail and view calls go to the platform at once on the caller's thread. Requests
/// that start something, and the results that come back, go through one command queue: `update`
/// (game thread, every frame at scheduler priority 10) runs exactly one command per frame, so a
/// reward result queued behind a show command is posted one frame after that show.
///
/// A video's result reaches the game as the notification "ShowRewardComplete", whose object is a
/// pointer to an int, 1 watched or -1 not; observers read it during the post and must not keep it.
///
/// Threads: `nativePlayRewardResult` may arrive on any platform thread; every queued operation
/// appends under the ad queue lock, and a command runs with the lock released.
class JniAdAbout : private engine::Node
{
public:
    static JniAdAbout* getIntance();

    /// Schedules `update` and hands the platform the banner's rectangle; true.
    bool init() override;
    /// Resets the command counter above 100000 to 1, then runs the front command, if any.
    void update(float dt) override;

    bool getIsHasAD(AdType type);
    bool getAdIsShow(AdType type);
    /// The platform's height of that ad's view, in design units (0 without a platform).
    float getAdViewHeight(AdType type);
    /// Hands the platform a rectangle given in design units, as screen pixels.
    void setAdViewInfo(AdType type, float x, float y, float width, float height);
    void openUrlWithWebView(std::string url);
    void sendMail(std::string to, std::string subject, std::string body);
    void rateGame();

    /// Queues the show of an ad; returns the command's id.
    int showAd(AdType type, void* userData);
    void hideAd(AdType type);
    /// Queues a rewarded video's result (+1 watched, -1 not).
    void watchVedioComplete(bool watched);
    /// Queues the game's exit through the platform.
    void gameExit();

    /// Commands waiting for their frame.
    std::size_t getQueuedCommandCount();

    /// Puts a stand-in between the game and the platform's videos (see AdStandIn); null removes
    /// it. Set it on the game thread before the platform side can answer.
    void setStandIn(AdStandIn* standIn) { m_pStandIn.store(standIn); }
    /// Where the platform side's video result goes: to the stand-in when there is one, else
    /// queued. Any thread.
    void platformVideoResult(bool watched);

    static JniAdAbout* g_pJniAdAbout;
    static const std::string g_sNotificationShowRewardComplete;

private:
    JniAdAbout();

    int queue(int result, AdType type, int handleType, void* userData);
    void run(const AdHandleInfo& info);
    void showAdHandle(AdHandleInfo info);
    void hideAdHandle(AdHandleInfo info);
    void watchVedioCompleteHandle(AdHandleInfo info);
    void gameExitHandler();
    void logPlatformClass();
    static AdViewMetrics currentViewMetrics();

    PlatformClass m_platform{"com/ruvo/ad/common/JniAdAbout", "()Lcom/ruvo/ad/common/JniAdAbout;"};
    PlatformClass m_appPlatform{"com/ruvo/common/JniAbout", "()Lcom/ruvo/common/JniAbout;"};
    std::mutex m_queueLock;
    std::deque<AdHandleInfo> m_commands;
    int m_nNextId = 1;
    std::atomic<AdStandIn*> m_pStandIn{nullptr};
};

} // namespace ruvo
