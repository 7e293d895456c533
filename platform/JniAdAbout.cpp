#include "platform/JniAdAbout.h"

#include "engine/events/NotificationCenter.h"
#include "engine/host/Console.h"
#include "engine/host/GLView.h"
#include "engine/scene/Director.h"
#include "platform/PlatformNatives.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace ruvo {
namespace {

constexpr int kSchedulerPriority = 10;
constexpr int kLastCommandId = 100000;
constexpr float kBannerHeight = 150.0f;

// Values for AdHandleInfo::handleType, unscoped so that they convert to the plain int that queue
// takes. A value not listed here, such as 2, falls into run's default case and is dropped.
enum HandleType : int
{
    Show = 0,
    Hide = 1,
    RewardResult = 3,
    Exit = 4,
};

// Guards creation only, since a video result on a platform thread may also ask for the object; the
// commands have their own lock.
std::mutex g_creationLock;

/// A console line formatted printf-style; the ad bridge's lines go straight to the console.
void consoleLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

void consoleLine(const char* format, ...)
{
    // vsnprintf cuts a longer line to 511 characters and the closing zero.
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    engine::writeConsoleLine(line);
}

} // namespace

JniAdAbout* JniAdAbout::g_pJniAdAbout = nullptr;
const std::string JniAdAbout::g_sNotificationShowRewardComplete = "ShowRewardComplete";

JniAdAbout::JniAdAbout() = default;

JniAdAbout* JniAdAbout::getIntance()
{
    std::lock_guard<std::mutex> lock(g_creationLock);
    if (g_pJniAdAbout == nullptr) {
        g_pJniAdAbout = new JniAdAbout();
        g_pJniAdAbout->retain();
    }
    return g_pJniAdAbout;
}

bool JniAdAbout::init()
{
    engine::Node::init();
    engine::Director::instance().getScheduler().scheduleUpdate(
        this, kSchedulerPriority, false, [this](float dt) { update(dt); });
    // Worked out from the window size and view scale of this moment; a later change of either
    // reaches the platform only through another setAdViewInfo call.
    setAdViewInfo(AdType::Banner, 0.0f, kBannerHeight, engine::Director::instance().getWinSize().width, kBannerHeight);
    return true;
}

void JniAdAbout::update(float /*dt*/)
{
    AdHandleInfo front;
    {
        // The lock must end with this block, before run: an observer of a reward may call showAd,
        // which takes the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_queueLock);
        // The reset happens on the next update, not at the limit itself, so commands queued within
        // one frame can still get 100001 and above. Ids repeat after a reset.
        if (m_nNextId > kLastCommandId) {
            m_nNextId = 1;
        }
        if (m_commands.empty()) {
            return;
        }
        front = m_commands.front();
        m_commands.pop_front();
    }
    run(front);
}

void JniAdAbout::run(const AdHandleInfo& info)
{
    switch (info.handleType) {
    case Show: showAdHandle(info); break;
    case Hide: hideAdHandle(info); break;
    case RewardResult: watchVedioCompleteHandle(info); break;
    case Exit: gameExitHandler(); break;
    default: break;
    }
}

int JniAdAbout::queue(int result, AdType type, int handleType, void* userData)
{
    // The id is taken and the command appended under one lock, so the ids follow the queue order.
    // On a fresh object, showAd and then hideAd get 1 and 2 and run in two successive frames.
    std::lock_guard<std::mutex> lock(m_queueLock);
    AdHandleInfo info;
    info.result = result;
    info.adType = type;
    info.handleType = handleType;
    info.userData = userData;
    info.id = m_nNextId++;
    m_commands.push_back(info);
    return info.id;
}

std::size_t JniAdAbout::getQueuedCommandCount()
{
    // The command being run is not counted, as update has already removed it.
    std::lock_guard<std::mutex> lock(m_queueLock);
    return m_commands.size();
}

int JniAdAbout::showAd(AdType type, void* userData)
{
    return queue(0, type, Show, userData);
}

void JniAdAbout::hideAd(AdType type)
{
    queue(0, type, Hide, nullptr);
}

void JniAdAbout::watchVedioComplete(bool watched)
{
    queue(watched ? 1 : -1, AdType::RewardVideo, RewardResult, nullptr);
}

void JniAdAbout::platformVideoResult(bool watched)
{
    if (AdStandIn* standIn = m_pStandIn.load()) {
        standIn->platformVideoResult(watched);
        return;
    }
    watchVedioComplete(watched);
}

void JniAdAbout::gameExit()
{
    // The 0 only fills the field, as the exit handler takes no command data. The exit waits behind
    // the commands already queued.
    queue(0, static_cast<AdType>(0), Exit, nullptr);
}

void JniAdAbout::logPlatformClass()
{
    consoleLine("JACA_AD_PACK_NAME=%s", m_platform.classPath().c_str());
    consoleLine("JACA_AD_PACK_NAME_L=%s", m_platform.getterSignature().c_str());
}

void JniAdAbout::showAdHandle(AdHandleInfo info)
{
    logPlatformClass();
    m_platform.callVoid("showAD", "(I)V", static_cast<int>(info.adType));
    if (AdStandIn* standIn = m_pStandIn.load()) {
        standIn->didShowAd(info.adType);
    }
}

void JniAdAbout::hideAdHandle(AdHandleInfo info)
{
    logPlatformClass();
    m_platform.callVoid("hideAD", "(I)V", static_cast<int>(info.adType));
}

// A result of 0 counts as not watched, so observers see 1 or -1 and no other value.
void JniAdAbout::watchVedioCompleteHandle(AdHandleInfo info)
{
    // The observers read the value during the post only, so it lives exactly that long.
    int outcome = info.result <= 0 ? -1 : 1;
    engine::NotificationCenter::instance().postNotification(g_sNotificationShowRewardComplete, &outcome);
}

void JniAdAbout::gameExitHandler()
{
    // Goes to the second platform class, not to the ad class or the one that JniAbout::gameExit
    // calls.
    m_appPlatform.callVoid("gameExit", "()V");
}

bool JniAdAbout::getIsHasAD(AdType type)
{
    const bool platformAnswer = m_platform.callBoolean("getHasAD", "(I)Z", static_cast<int>(type)).value_or(false);
    AdStandIn* standIn = m_pStandIn.load();
    return standIn != nullptr ? standIn->hasAd(type, platformAnswer) : platformAnswer;
}

bool JniAdAbout::getAdIsShow(AdType type)
{
    return m_platform.callBoolean("getAdIsShow", "(I)Z", static_cast<int>(type)).value_or(false);
}

float JniAdAbout::getAdViewHeight(AdType type)
{
    const auto height = m_platform.callFloat("getAdViewHeight", "(I)F", static_cast<int>(type));
    const AdViewMetrics metrics = currentViewMetrics();
    // A zero scale would make the division below meaningless. Otherwise 300 pixels at a scaleY of
    // 2 give 150 design units.
    if (!height || metrics.scaleY == 0.0f) {
        return 0.0f;
    }
    return *height / metrics.scaleY;
}

void JniAdAbout::setAdViewInfo(AdType type, float x, float y, float width, float height)
{
    const AdViewMetrics metrics = currentViewMetrics();
    const AdViewPixels pixels = toAdViewPixels(x, y, width, height, metrics);
    const double uiX = x;
    // Needed for the log line only; the values sent come from toAdViewPixels.
    const double uiPointY = uiY(y, metrics);
    consoleLine(" JniAdAbout::setAdViewInfo:old,eType=%d,x=%f,y=%f,width=%f,height=%f,uiPoint.x=%f,uiPoint.y=%f",
        static_cast<int>(type), static_cast<double>(x), static_cast<double>(y), static_cast<double>(width),
        static_cast<double>(height), uiX, uiPointY);
    consoleLine(" JniAdAbout::setAdViewInfo:old,eType=%d,scaleX=%f,scaleY=%f,rect.origin.x=%f,rect.origin.y=%f,"
                "rect.size.width=%f,rect.size.height=%f",
        static_cast<int>(type), static_cast<double>(metrics.scaleX), static_cast<double>(metrics.scaleY),
        static_cast<double>(metrics.viewportX), static_cast<double>(metrics.viewportY),
        static_cast<double>(metrics.viewportWidth), static_cast<double>(metrics.viewportHeight));
    consoleLine(" JniAdAbout::setAdViewInfo:new:eType=%d,x=%f,y=%f,width=%f,height=%f", static_cast<int>(type),
        static_cast<double>(pixels.x), static_cast<double>(pixels.y), static_cast<double>(pixels.width),
        static_cast<double>(pixels.height));
    m_platform.callVoid("setViewInfo", "(IIIII)V", static_cast<int>(type), pixels.x, pixels.y, pixels.width, pixels.height);
}

void JniAdAbout::openUrlWithWebView(std::string url)
{
    m_platform.callVoid("openUrlWithWebView", "(Ljava/lang/String;)V", url);
}

void JniAdAbout::sendMail(std::string to, std::string subject, std::string body)
{
    m_platform.callVoid("sendMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", to, subject, body);
}

void JniAdAbout::rateGame()
{
    m_platform.callVoid("showRateGame", "()V");
}

AdViewMetrics JniAdAbout::currentViewMetrics()
{
    // Read afresh on each call, so nothing has to be updated here when the view appears or changes
    // size.
    const engine::Director& director = engine::Director::instance();
    AdViewMetrics metrics;
    metrics.designHeight = director.getWinSize().height;
    // Without a view (a test, or before the window exists) design units are taken as pixels.
    if (const engine::GLView* view = director.getOpenGLView()) {
        const engine::Rect viewport = view->getViewPortRect();
        metrics.scaleX = view->getScaleX();
        metrics.scaleY = view->getScaleY();
        metrics.viewportX = viewport.origin.x;
        metrics.viewportY = viewport.origin.y;
        metrics.viewportWidth = viewport.size.width;
        metrics.viewportHeight = viewport.size.height;
    }
    return metrics;
}

} // namespace ruvo

// [SECTION] Native callbacks of com/ruvo/ad/common/JniAdAbout

extern "C" JNIEXPORT void JNICALL Java_com_ruvo_ad_common_JniAdAbout_nativePlayRewardResult(
    JNIEnv* /*env*/, jobject /*caller*/, jint result)
{
    // Codes other than 1 are passed on as not watched rather than dropped.
    ruvo::JniAdAbout::getIntance()->platformVideoResult(result == 1);
}

extern "C" JNIEXPORT void JNICALL Java_com_ruvo_ad_common_JniAdAbout_nativeRateGameResult(JNIEnv* /*env*/, jobject /*caller*/)
{
}
