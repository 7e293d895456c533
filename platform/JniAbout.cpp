/*
 * Carries traffic both ways between the game and the Java side. Requests go out as single calls
 * through one PlatformClass. Answers come in through the exported Java functions at the end, which
 * hand the text to the listener class's static setter and then queue it. The per-frame update
 * drains both queues and calls the listeners, so they run on the game thread whatever thread the
 * answer came on. A successful login asks for the cloud save by itself, which starts the path that
 * ends in setNetData.
 */
#include "platform/JniAbout.h"

#include "engine/host/JniSupport.h"
#include "engine/scene/Director.h"
#include "framework/log/Log.h"
#include "framework/tools/MathTools.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/TimeTools.h"
#include "platform/CommonInfo.h"
#include "platform/PlatformNatives.h"
#include "platform/RankListener.h"
#include "platform/SavaDataListener.h"

#include <climits>
#include <utility>
#include <vector>

namespace ruvo {
namespace {

constexpr int kSchedulerPriority = 11;
// The kind number sent with both savaData and getSavaData, which keeps the two sorts of text
// apart; nativeGetSavaData lets only kind 1 through.
constexpr int kSaveData = 1;
constexpr int kStatisticalData = 2;

std::mutex g_creationLock;

/// Calls `deliver` for each listener of a snapshot of the set, skipping those that left it
/// meanwhile, so a listener may add or remove listeners (itself included) while being called.
template <class Listener, class Deliver>
void forEachListener(const std::set<Listener*>& listeners, Deliver deliver)
{
    const std::vector<Listener*> snapshot(listeners.begin(), listeners.end());
    for (Listener* listener : snapshot) {
        // Looks in the live set, not the snapshot: a listener removed by an earlier one may
        // already be destroyed, and calling it would use a dangling pointer. One added during the
        // pass waits for the next text.
        if (listeners.count(listener) != 0) {
            deliver(listener);
        }
    }
}

} // namespace

JniAbout* JniAbout::_single = nullptr;

JniAbout::JniAbout() = default;

JniAbout* JniAbout::getIntance()
{
    // Callbacks on platform threads come here too. Without the lock two first calls could each
    // make an object, and texts queued on the lost one would never be delivered.
    std::lock_guard<std::mutex> lock(g_creationLock);
    if (_single == nullptr) {
        _single = new JniAbout();
    }
    return _single;
}

std::mutex& JniAbout::queueLock()
{
    // A function-local static is built on first use and thread-safely, so the lock exists however
    // early it is asked for.
    static std::mutex lock;
    return lock;
}

bool JniAbout::init()
{
    return init(std::string(), std::string());
}

bool JniAbout::init(std::string text)
{
    init(std::move(text), std::string());
    return true;
}

bool JniAbout::init(std::string /*text*/, std::string /*other*/)
{
    if (m_bInited) {
        return true;
    }
    if (!engine::Node::init()) {
        return false;
    }
    // Set only after the node's init succeeded, so a failed attempt can be repeated.
    m_bInited = true;
    MathTools::setTimeSeed(TimeTools::getTimestamp());
    engine::Director::instance().getScheduler().scheduleUpdate(this, kSchedulerPriority, false, [this](float dt) { update(dt); });
    // A failed platform call gives an empty text, which leaves the record's defaults in place.
    Singleton<CommonInfo>::getIntance()->init(getCommonInfo());
    return true;
}

void JniAbout::update(float /*dt*/)
{
    deliverSavaTexts();
    deliverRankTexts();
}

void JniAbout::deliverSavaTexts()
{
    // Takes one text per turn. The mutex is not recursive, so a listener that queued a text while
    // it was held would deadlock. The loop ends only on an empty queue, so a text queued by a
    // listener still goes out in the same frame.
    for (;;) {
        std::string text;
        {
            std::lock_guard<std::mutex> lock(queueLock());
            if (m_savaTexts.empty()) {
                return;
            }
            text = std::move(m_savaTexts.front());
            m_savaTexts.pop_front();
        }
        forEachListener(m_savaDataListeners, [&text](SavaDataListener* listener) { listener->setNetData(text); });
    }
}

void JniAbout::deliverRankTexts()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(queueLock());
            if (m_rankTexts.empty()) {
                return;
            }
            // The text is dropped because upRank takes no argument; the entry serves as a signal,
            // so three queued texts give three passes.
            m_rankTexts.pop_front();
        }
        forEachListener(m_rankListeners, [](RankListener* listener) { listener->upRank(); });
    }
}

void JniAbout::queueSavaText(std::string text)
{
    std::lock_guard<std::mutex> lock(queueLock());
    m_savaTexts.push_back(std::move(text));
}

void JniAbout::queueRankText(std::string text)
{
    std::lock_guard<std::mutex> lock(queueLock());
    m_rankTexts.push_back(std::move(text));
}

std::string JniAbout::getCommonInfo()
{
    return m_platform.callString("getCommonInfo", "()Ljava/lang/String;").value_or(std::string());
}

std::string JniAbout::getPlatform()
{
    return m_platform.callString("getPlatform", "()Ljava/lang/String;").value_or(std::string());
}

bool JniAbout::savaData(std::string text)
{
    if (text.empty()) {
        return false;
    }
    return m_platform.callVoid("savaData", "(ILjava/lang/String;)V", kSaveData, text);
}

void JniAbout::savaStatisticalData(std::string text)
{
    m_platform.callVoid("savaData", "(ILjava/lang/String;)V", kStatisticalData, text);
}

bool JniAbout::getSavaData()
{
    return m_platform.callVoid("getSavaData", "(I)V", kSaveData);
}

void JniAbout::getStatisticalData()
{
    m_platform.callVoid("getSavaData", "(I)V", kStatisticalData);
}

void JniAbout::getTime()
{
    m_platform.callVoid("gettime", "()V");
}

void JniAbout::login()
{
    m_platform.callVoid("login", "()V");
}

void JniAbout::gameExit()
{
    m_platform.callVoid("gameExit", "()V");
}

// Where long has 64 bits, a score of 3000000000 goes out as 2147483647.
void JniAbout::saveScore(long score)
{
    // The platform takes a 32-bit score; a larger one is sent as the largest, never wrapped.
    const int sent = static_cast<int>(score > INT_MAX ? INT_MAX : (score < INT_MIN ? INT_MIN : score));
    RUVO_LOG("saveScore", "saveScore = %d", sent);
    m_platform.callVoid("saveScore", "(I)V", sent);
}

void JniAbout::getScore(int n)
{
    m_platform.callVoid("getScore", "(I)V", n);
}

void JniAbout::getScore()
{
    getScore(0);
}

void JniAbout::addSavaDataListener(SavaDataListener* listener)
{
    // The set does not own its listeners: each must be removed before it is destroyed. Adding one
    // twice still gives one call per text.
    m_savaDataListeners.insert(listener);
}

void JniAbout::removeSavaDataListener(SavaDataListener* listener)
{
    m_savaDataListeners.erase(listener);
}

void JniAbout::addRankListener(RankListener* listener)
{
    m_rankListeners.insert(listener);
}

void JniAbout::removeRankListener(RankListener* listener)
{
    m_rankListeners.erase(listener);
}

void JniAbout::addStatisticalDataListener(StatisticalDataListener* listener)
{
    m_statisticalDataListeners.insert(listener);
}

void JniAbout::removeStatisticalDataListener(StatisticalDataListener* listener)
{
    m_statisticalDataListeners.erase(listener);
}

} // namespace ruvo

// [SECTION] Native callbacks of com/ruvo/pay/JavaJni

extern "C" JNIEXPORT void JNICALL Java_com_ruvo_pay_JavaJni_nativeLoginResult(JNIEnv* /*env*/, jobject /*caller*/, jint code)
{
    if (code != 1) {
        return;
    }
    RUVO_LOG("Java_com_ruvo_pay_JavaJni_nativeLoginResult", "Java_com_ruvo_pay_JavaJni_nativeLoginResult");
    ruvo::JniAbout::getIntance()->getSavaData();
}

extern "C" JNIEXPORT void JNICALL Java_com_ruvo_pay_JavaJni_nativeGetSavaData(JNIEnv* env, jobject /*caller*/, jint type, jstring data)
{
    if (type != 1) {
        return;
    }
    RUVO_LOG("Java_com_ruvo_pay_JavaJni_nativeGetSavaData", "Java_com_ruvo_pay_JavaJni_nativeGetSavaData");
    std::string text = engine::jni::toUtf8(env, data);
    // A "0" is turned into an empty text, but it is still queued, so the listeners are called
    // either way.
    if (text == "0") {
        text.clear();
    }
    // Must come before the move below, which gives the text's content away.
    ruvo::SavaDataListener::setData(text);
    ruvo::JniAbout::getIntance()->queueSavaText(std::move(text));
}

extern "C" JNIEXPORT void JNICALL Java_com_ruvo_pay_JavaJni_nativeGetRank(JNIEnv* env, jobject /*caller*/, jstring text)
{
    std::string rank = engine::jni::toUtf8(env, text);
    ruvo::RankListener::setRank(rank);
    ruvo::JniAbout::getIntance()->queueRankText(std::move(rank));
}

// Keeps the symbol, so a Java native method of this name can link; the text is ignored.
extern "C" JNIEXPORT void JNICALL Java_com_ruvo_pay_JavaJni_nativeGetTime(JNIEnv* /*env*/, jobject /*caller*/, jstring /*text*/)
{
}

extern "C" JNIEXPORT void JNICALL Java_com_ruvo_pay_JavaJni_nativeGetGlobalData(JNIEnv* /*env*/, jobject /*caller*/, jstring /*text*/)
{
}

extern "C" JNIEXPORT void JNICALL Java_com_ruvo_pay_JavaJni_nativeSavaDataRelult(JNIEnv* /*env*/, jobject /*caller*/)
{
}
