#pragma once
// The game's general bridge to the app's platform side ("com/ruvo/pay/JavaJni"): common info,
// login, cloud save and scores, and the texts that the platform's callbacks deliver.
#include "engine/scene/Node.h"
#include "platform/PlatformClass.h"

#include <deque>
#include <mutex>
#include <set>
#include <string>

namespace ruvo {

class SavaDataListener;
class RankListener;
class StatisticalDataListener;

/// One process-wide object, made on the game thread during start-up by `getIntance()` and never
/// freed. It derives from the engine's node only for its init and the per-frame scheduler; it is
/// never added to a scene.
///
/// Threads: the native callbacks may run on any platform thread; they queue their texts under the
/// bridge queue lock, and `update` (game thread, every frame at scheduler priority 11, after the ad
/// bridge's 10) delivers each queued text once, oldest first, with the lock released so that a
/// listener may call into the bridge. Every other member is for the game thread only.
///
/// Platform calls never fail loudly: without the platform class, its instance or the method they
/// return an empty text, false or nothing (see PlatformClass.h).
class JniAbout : public engine::Node
{
public:
    static JniAbout* getIntance();

    /// `init(text, other)` with two empty texts; true.
    bool init() override;
    /// `init(text, "")`; true.
    bool init(std::string text);
    /// Once per process: seeds the game's random numbers from the clock, schedules `update` and
    /// reads the common info from the platform. The texts are not used. False only when the
    /// engine node's own init fails; true at once when already inited.
    bool init(std::string text, std::string other);

    /// Delivers every queued save text to the save listeners, then one `upRank()` pass over the rank
    /// listeners for every queued rank text.
    void update(float dt) override;

    std::string getCommonInfo();
    std::string getPlatform();
    /// Sends a cloud-save text; false for an empty text (not sent) or when the call cannot be made.
    bool savaData(std::string text);
    void savaStatisticalData(std::string text);
    /// Asks for the cloud-save text, which arrives later through `nativeGetSavaData`.
    bool getSavaData();
    void getStatisticalData();
    void getTime();
    void login();
    void gameExit();
    void saveScore(long score);
    void getScore(int n);
    void getScore();

    void addSavaDataListener(SavaDataListener* listener);
    void removeSavaDataListener(SavaDataListener* listener);
    void addRankListener(RankListener* listener);
    void removeRankListener(RankListener* listener);
    void addStatisticalDataListener(StatisticalDataListener* listener);
    void removeStatisticalDataListener(StatisticalDataListener* listener);

    /// Queue a text that a callback delivered; callable from any thread.
    void queueSavaText(std::string text);
    void queueRankText(std::string text);

    /// The bridge queue lock: it guards both text queues and the last-text statics
    /// `SavaDataListener::g_sSavaData` and `RankListener::g_sRank`.
    static std::mutex& queueLock();

    static JniAbout* _single;

private:
    JniAbout();

    void deliverSavaTexts();
    void deliverRankTexts();

    PlatformClass m_platform{"com/ruvo/pay/JavaJni", "()Lcom/ruvo/pay/JavaJni;"};
    std::set<SavaDataListener*> m_savaDataListeners;
    std::set<RankListener*> m_rankListeners;
    std::set<StatisticalDataListener*> m_statisticalDataListeners;
    std::deque<std::string> m_savaTexts;
    std::deque<std::string> m_rankTexts;
    bool m_bInited = false;
};

} // namespace ruvo
