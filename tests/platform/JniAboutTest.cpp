/*
 * Checks the bridge between the game and the platform's Java class in both directions. Outgoing
 * calls are compared with the log that the Java test class keeps; incoming texts are sent from
 * Java, wait in a queue and reach the listeners when update() runs a frame. Failing Java code, a
 * missing instance and a missing VM must all give plain defaults. Most of the checks read one of
 * two records, the Java call log or the captured console, and taking the call log also empties it.
 */
#include "JavaTestVm.h"
#include "PlatformTestSupport.h"

#include "engine/host/JniRuntime.h"
#include "engine/host/SettingsStore.h"
#include "engine/scene/Director.h"
#include "framework/log/Log.h"
#include "framework/tools/MathTools.h"
#include "platform/JniAbout.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using velmora_test::callStatic;
using velmora_test::CountingRankListener;
using velmora_test::takeJavaCalls;
using velmora_test::TestSynchroniser;

const char* const kJavaJni = "com/ruvo/pay/JavaJni";

class JniAboutTest : public velmora_test::JavaSideTest
{
protected:
    void prepare() override
    {
        // These switches are static on the Java side and last as long as the VM, so a test that
        // ended early could leave them set for the next one.
        callStatic(kJavaJni, "setWithoutInstance", "(Z)V", false);
        callStatic(kJavaJni, "setFailing", "(Z)V", false);
        callStatic(kJavaJni, "setCommonInfo", "(Ljava/lang/String;)V", std::string());
        takeJavaCalls();
    }

    /// The texts the save listeners were handed, in delivery order.
    static std::vector<std::string> deliveredSaveTexts(const velmora_test::ConsoleCapture& console)
    {
        const std::string marker = "SavaDataListener::setNetData:";
        std::vector<std::string> texts;
        for (const std::string& line : console.lines()) {
            // Only lines that begin with the marker count; what follows it is the delivered text,
            // which may be empty.
            if (line.compare(0, marker.size(), marker) == 0) {
                texts.push_back(line.substr(marker.size()));
            }
        }
        return texts;
    }

    ruvo::JniAbout* bridge = ruvo::JniAbout::getIntance();
};

TEST_F(JniAboutTest, CommonInfoComesFromThePlatform)
{
    callStatic(kJavaJni, "setCommonInfo", "(Ljava/lang/String;)V",
        std::string(R"({"userid":"","IsDebug":-1,"UserName":"Zoë 😀","SystemLanaguage":"zh_CN"})"));
    auto* info = ruvo::Singleton<ruvo::CommonInfo>::getIntance();
    info->init(bridge->getCommonInfo());
    EXPECT_EQ(info->userId, "default");
    EXPECT_TRUE(info->isDebug);
    EXPECT_EQ(info->userName, "Zoë 😀");
    EXPECT_EQ(info->systemLanguage, "zh_CN");
}

TEST_F(JniAboutTest, InitRunsItsStepsOncePerProcess)
{
    ASSERT_TRUE(bridge->init());
    auto& scheduler = engine::Director::instance().getScheduler();
    EXPECT_TRUE(scheduler.hasUpdate(bridge));
    // Drops what the first init logged, so the empty log below speaks for the repeated calls
    // alone.
    takeJavaCalls();

    // After seed 1 the two inits run and one number is drawn; seeding with 1 again must give the
    // same number. If an init had seeded the generator, the two draws would come from different
    // sequences.
    ruvo::MathTools::setTimeSeed(1);
    EXPECT_TRUE(bridge->init());
    EXPECT_TRUE(bridge->init("text"));
    EXPECT_EQ(takeJavaCalls(), "") << "the common info is read once";
    const int afterInit = ruvo::MathTools::randIntNum();
    ruvo::MathTools::setTimeSeed(1);
    EXPECT_EQ(afterInit, ruvo::MathTools::randIntNum()) << "a second init does not seed again";
}

TEST_F(JniAboutTest, CallsReachThePlatformWithTheirArguments)
{
    EXPECT_TRUE(bridge->savaData("a \"b\" ☃ 😀"));
    // An empty save returns false and never reaches Java, while empty statistics are still sent,
    // which is why "savaData 2 " appears in the list. The leading number tells the two kinds
    // apart: 1 for the save and 2 for statistics.
    EXPECT_FALSE(bridge->savaData(""));
    bridge->savaStatisticalData("");
    EXPECT_TRUE(bridge->getSavaData());
    bridge->getStatisticalData();
    bridge->getTime();
    bridge->login();
    bridge->gameExit();
    bridge->saveScore(42);
    // 1L << 40 does not fit a Java int, so the platform receives the largest one, 2147483647, and
    // not the low bits, which would be 0.
    bridge->saveScore(1L << 40);
    bridge->getScore();
    bridge->getScore(5);
    std::istringstream calls(takeJavaCalls());
    std::vector<std::string> lines;
    for (std::string line; std::getline(calls, line);) {
        // Some log lines end in " on " and a thread name; the cut leaves just the call and its
        // arguments.
        lines.push_back(line.substr(0, line.find(" on ")));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"savaData 1 a \"b\" ☃ 😀", "savaData 2 ", "getSavaData 1",
                         "getSavaData 2", "gettime", "login", "gameExit", "saveScore 42", "saveScore 2147483647",
                         "getScore 0", "getScore 5"}));
}

TEST_F(JniAboutTest, FailuresOnThePlatformGiveTheDefaults)
{
    velmora_test::ConsoleCapture console;
    EXPECT_EQ(bridge->getPlatform(), "") << "the test class has no getPlatform";

    // From here the Java method throws. The common info is set to a valid text first, so an empty
    // result can come only from the failure.
    callStatic(kJavaJni, "setFailing", "(Z)V", true);
    callStatic(kJavaJni, "setCommonInfo", "(Ljava/lang/String;)V", std::string(R"({"userid":"p-1"})"));
    EXPECT_EQ(bridge->getCommonInfo(), "");
    EXPECT_TRUE(console.contains("platform failure for the test"));
    auto* info = ruvo::Singleton<ruvo::CommonInfo>::getIntance();
    info->init(bridge->getCommonInfo());
    EXPECT_EQ(info->userId, "default");

    callStatic(kJavaJni, "setFailing", "(Z)V", false);
    callStatic(kJavaJni, "setWithoutInstance", "(Z)V", true);
    EXPECT_EQ(bridge->getCommonInfo(), "");
    EXPECT_FALSE(bridge->savaData("text"));
    EXPECT_FALSE(bridge->getSavaData());
    callStatic(kJavaJni, "setWithoutInstance", "(Z)V", false);
    // The two entries are the two getCommonInfo() calls made while the Java side was failing. The
    // three calls made without an instance add nothing.
    EXPECT_EQ(takeJavaCalls(), "getCommonInfo\ngetCommonInfo") << "nothing reached a missing instance";
    // An exception left pending would upset the next JNI call on this thread, so each failure must
    // have been cleared.
    EXPECT_FALSE(engine::jni::currentEnv()->ExceptionCheck());
}

TEST_F(JniAboutTest, SaveTextsAreDeliveredOnTheNextFrameOldestFirst)
{
    TestSynchroniser listener;
    velmora_test::ConsoleCapture console;
    // Kind 1 is a save and kind 2 is statistics. Of the three texts only the two saves reach the
    // listeners, and the "0" arrives there as an empty text.
    callStatic(kJavaJni, "sendSave", "(ILjava/lang/String;)V", 1, std::string(R"({"version":1,"data":"a"})"));
    callStatic(kJavaJni, "sendSave", "(ILjava/lang/String;)V", 2, std::string("statistics"));
    callStatic(kJavaJni, "sendSave", "(ILjava/lang/String;)V", 1, std::string("0"));
    // The global text already has its new value before any frame has run; only the listeners wait
    // for update().
    EXPECT_EQ(ruvo::SavaDataListener::getGlobleNetString(), "") << "\"0\" means no cloud copy";
    EXPECT_TRUE(deliveredSaveTexts(console).empty()) << "nothing before the frame";

    bridge->update(0.0f);
    EXPECT_EQ(deliveredSaveTexts(console), (std::vector<std::string>{R"({"version":1,"data":"a"})", ""}));
    // The first text carried version 1, but the empty one delivered after it sets the version to
    // 0.
    EXPECT_EQ(listener.getNetVersion(), 0);
    EXPECT_TRUE(console.contains("[Java_com_ruvo_pay_JavaJni_nativeGetSavaData]Java_com_ruvo_pay_JavaJni_nativeGetSavaData"));
}

TEST_F(JniAboutTest, EmptyRankTextStillCausesOnePass)
{
    CountingRankListener listener;
    callStatic(kJavaJni, "sendRank", "(Ljava/lang/String;)V", std::string("a,Ann,5,1|myrank:1,5"));
    // The empty text leaves both the rank in memory and the stored one alone, but it is still
    // queued, so two texts give two passes.
    callStatic(kJavaJni, "sendRank", "(Ljava/lang/String;)V", std::string());
    EXPECT_EQ(ruvo::RankListener::getRank(), "a,Ann,5,1|myrank:1,5");
    EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("rank"), "a,Ann,5,1|myrank:1,5");
    bridge->update(0.0f);
    EXPECT_EQ(listener.passes, 2);
}

TEST_F(JniAboutTest, LoginAsksForTheCloudCopyOnTheCallingThread)
{
    // A result of 0 is a failed login and must not ask for the cloud copy; 1 asks for it once. The
    // thread name in the log shows that the request is made inside the callback, without waiting
    // for a frame.
    callStatic(kJavaJni, "loginFromThread", "(I)V", 0);
    EXPECT_EQ(takeJavaCalls(), "");
    velmora_test::ConsoleCapture console;
    callStatic(kJavaJni, "loginFromThread", "(I)V", 1);
    EXPECT_EQ(takeJavaCalls(), "getSavaData 1 on platform-login");
    EXPECT_TRUE(console.contains("[Java_com_ruvo_pay_JavaJni_nativeLoginResult]Java_com_ruvo_pay_JavaJni_nativeLoginResult"));
}

// Also run under ThreadSanitizer (scripts/test.d/tsan.sh).
TEST_F(JniAboutTest, TextsFromManyThreadsArriveOnceAndInOrder)
{
    constexpr int kThreads = 4;
    constexpr int kTextsPerThread = 60;
    constexpr int kTotal = kThreads * kTextsPerThread;
    TestSynchroniser saveListener;
    CountingRankListener rankListener;
    // Creates the log on this thread before any sender starts, so that its first use cannot happen
    // on several threads at once.
    ruvo::Log::getIntance();
    velmora_test::ConsoleCapture console;

    callStatic(kJavaJni, "startSending", "(II)V", kThreads, kTextsPerThread);
    // update() runs only on this thread, while the senders just add to the queues. The wait ends
    // when all 240 rank texts have caused a pass, or after 60 seconds.
    velmora_test::waitUntil([&] { return rankListener.passes >= kTotal; }, [&] { bridge->update(0.0f); },
                            std::chrono::seconds(60));
    callStatic(kJavaJni, "finishSending", "()V");
    // A sender queues each save text before its rank text; this frame delivers any save text that
    // arrived while the last rank texts were being delivered.
    bridge->update(0.0f);

    std::map<int, std::vector<int>> bySender;
    // Texts of different senders may mix in any order, so they are sorted by sender first. Each
    // sender must then show exactly 0 to 59 in sequence, which reveals a lost, repeated or
    // overtaken text.
    for (const std::string& text : deliveredSaveTexts(console)) {
        int sender = -1;
        int number = -1;
        ASSERT_EQ(std::sscanf(text.c_str(), "save %d %d", &sender, &number), 2) << text;
        bySender[sender].push_back(number);
    }
    ASSERT_EQ(bySender.size(), static_cast<std::size_t>(kThreads));
    std::vector<int> expected(kTextsPerThread);
    for (int n = 0; n < kTextsPerThread; ++n) {
        expected[n] = n;
    }
    for (const auto& [sender, numbers] : bySender) {
        EXPECT_EQ(numbers, expected) << "sender " << sender;
    }
    EXPECT_EQ(rankListener.passes, kTotal);
    // Which rank text came last depends on the threads, so the check asks only that the stored
    // text and the one in memory agree.
    EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("rank"), ruvo::RankListener::getRank());
}

TEST(JniAboutWithoutPlatformTest, EveryCallGivesItsDefault)
{
    if (engine::JniRuntime::vm() != nullptr) {
        GTEST_SKIP() << "a Java VM runs in this process";
    }
    auto* bridge = ruvo::JniAbout::getIntance();
    EXPECT_EQ(bridge->getCommonInfo(), "");
    EXPECT_EQ(bridge->getPlatform(), "");
    EXPECT_FALSE(bridge->savaData("text"));
    EXPECT_FALSE(bridge->getSavaData());
    bridge->login();
    bridge->saveScore(3);
    // init() succeeds without a platform, and the empty common info leaves the user id at
    // "default".
    ASSERT_TRUE(bridge->init());
    EXPECT_EQ(ruvo::Singleton<ruvo::CommonInfo>::getIntance()->userId, "default");
}

} // namespace
