// The desktop platform side (the program's own jar) answering the bridges as a phone would.
#include "JavaTestVm.h"
#include "PlatformTestSupport.h"

#include "engine/events/NotificationCenter.h"
#include "engine/host/AssetFiles.h"
#include "engine/scene/Director.h"
#include "platform/JniAbout.h"
#include "platform/JniAdAbout.h"
#include "platform/PlatformSide.h"
#include "platform/RankListener.h"
#include "platform/SavaDataListener.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pwd.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using velmora_test::CountingRankListener;
using velmora_test::frame;
using velmora_test::RewardObserver;
using velmora_test::waitUntil;
using Synchroniser = velmora_test::TestSynchroniser;

// Sets a system property inside the running VM, which is how these tests steer the desktop side. A
// failed ASSERT leaves only this helper, not the test that called it.
void setJavaProperty(const std::string& name, const std::string& value)
{
    engine::JniMethod method;
    ASSERT_TRUE(engine::jni::findStaticMethod(method, "java/lang/System", "setProperty",
        "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"));
    auto key = engine::jni::newString(method.env, name);
    auto text = engine::jni::newString(method.env, value);
    // setProperty returns the previous value; the wrapper takes that local reference so that it is
    // released even though the value is not used.
    engine::JniLocalRef<jobject> previous(method.env,
        method.env->CallStaticObjectMethod(method.classRef.get(), method.id, key.get(), text.get()));
    ASSERT_FALSE(engine::jni::clearException(method.env, "setProperty"));
}

// Runs the real desktop jar in place of the recording test classes. The environment is set in the
// constructor because SetUp, which may start the VM, runs after it.
class DesktopSideTest : public velmora_test::JavaSideTest
{
protected:
    // Read by the side when asked for the common info; set before the VM sees the environment.
    DesktopSideTest() { setenv("LC_ALL", "zh_CN.UTF-8", 1); }

    std::string jar() const override { return velmora_test::platformJar(); }

    void prepare() override
    {
        // The short wait of 20 ms keeps the video tests quick, and the outcome is set again for
        // each test because properties last as long as the VM.
        setJavaProperty("velmora.video.wait.ms", "20");
        setJavaProperty("velmora.video.outcome", "watched");
        setJavaProperty("velmora.opener", "xdg-open");
        // Drops a handler that an earlier test may have left behind.
        ruvo::PlatformSide::setExitHandler(nullptr);
        ASSERT_TRUE(bridge->init());
        ASSERT_TRUE(ad->init());
    }

    ruvo::JniAbout* bridge = ruvo::JniAbout::getIntance();
    ruvo::JniAdAbout* ad = ruvo::JniAdAbout::getIntance();
};

TEST_F(DesktopSideTest, CommonInfoComesFromTheUserEnvironment)
{
    ruvo::CommonInfo info;
    info.init(bridge->getCommonInfo());
    // The expected id comes from the account database and not from an environment variable, so the
    // test holds for whichever user runs it.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(info.userId, account->pw_name);
    EXPECT_FALSE(info.userName.empty());
    EXPECT_FALSE(info.isDebug);
    // LC_ALL was set to zh_CN.UTF-8, and the encoding after the dot is not part of the reported
    // language.
    EXPECT_EQ(info.systemLanguage, "zh_CN");
    EXPECT_EQ(bridge->getPlatform(), "desktop");
}

TEST_F(DesktopSideTest, RewardedVideoReportsItsOutcomeAfterTheWait)
{
    struct Case
    {
        const char* outcome;
        bool offered;
        int posted;
    };
    // An unavailable video is not offered, but showing it anyway still posts -1, so a caller that
    // waits for a result gets one in all three cases.
    for (const Case& c : {Case{"watched", true, 1}, Case{"failed", true, -1}, Case{"unavailable", false, -1}}) {
        setJavaProperty("velmora.video.outcome", c.outcome);
        EXPECT_EQ(ad->getIsHasAD(ruvo::AdType::RewardVideo), c.offered) << c.outcome;
        RewardObserver observer;
        ad->showAd(ruvo::AdType::RewardVideo, nullptr);
        // Frames are run while waiting, because the outcome is passed on to the observer by a
        // queued command that needs a frame to run.
        ASSERT_TRUE(waitUntil([&] { return !observer.results.empty(); }, frame)) << c.outcome;
        EXPECT_EQ(observer.results, std::vector<int>{c.posted}) << c.outcome;
    }
    EXPECT_FALSE(ad->getIsHasAD(ruvo::AdType::Banner)) << "the desktop has no banners";
}

class DesktopOpenerTest : public DesktopSideTest
{
protected:
    void prepare() override
    {
        // The base sets velmora.opener to xdg-open, so it has to run first; the script path set at
        // the end then replaces it and no real browser or mail program starts.
        DesktopSideTest::prepare();
        const fs::path folder = engine::AssetFiles::instance().getWritablePath();
        opener = folder / "opener.sh";
        output = folder / "opener.sh.out";
        // The script writes its argument count and then each argument on a line of its own. It
        // writes to a temporary name and renames it at the end, so once opener.sh.out exists its
        // contents are complete.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.out.tmp\"\nmv \"$0.out.tmp\" \"$0.out\"\n";
        fs::permissions(opener, fs::perms::owner_all);
        // Output left by an earlier test would end the wait in openerArguments() at once and be
        // taken for this test's result.
        fs::remove(output);
        setJavaProperty("velmora.opener", opener.string());
    }

    /// The opener's argument count and arguments, one a line, once it has run.
    std::string openerArguments()
    {
        // No frames are needed here, since opening an address is not queued. If the script never
        // runs, the text read is empty and the caller's comparison fails.
        waitUntil([this] { return fs::exists(output); });
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path opener;
    fs::path output;
};

TEST_F(DesktopOpenerTest, WebAddressReachesTheOpenerAsOneArgument)
{
    const fs::path marker = fs::path(engine::AssetFiles::instance().getWritablePath()) / "ran";
    // The space and the ampersand would split the address in a shell, and either form of command
    // substitution would create the marker file. A count of 1 and a missing marker show that the
    // address reached the script unchanged.
    const std::string url = "https://example.org/privacy page?a=1&b=$(touch " + marker.string() + ");`touch " + marker.string() + "`";
    ad->openUrlWithWebView(url);
    EXPECT_EQ(openerArguments(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(marker)) << "nothing in the address was run";
}

TEST_F(DesktopOpenerTest, MailFieldsAreEncodedSoNoneAddsFieldsOfItsOwn)
{
    // The subject tries to add a cc field. With &, ? and = encoded as %26, %3F and %3D it stays
    // plain subject text; the line break becomes %0A and the emoji its four UTF-8 bytes.
    ad->sendMail("help@example.org", "Hi & bye?cc=x@example.org", "line one\nline two 😀");
    EXPECT_EQ(openerArguments(),
        "1\nmailto:help@example.org?subject=Hi%20%26%20bye%3Fcc%3Dx%40example.org"
        "&body=line%20one%0Aline%20two%20%F0%9F%98%80\n");
}

TEST_F(DesktopOpenerTest, AddressThatLooksLikeAnOptionIsRefused)
{
    ad->openUrlWithWebView("--help");
    // The second address shows that the opener works at all, so the output holding just this one
    // means that the first never reached it.
    ad->openUrlWithWebView("https://example.org");
    EXPECT_EQ(openerArguments(), "1\nhttps://example.org\n");
}

TEST_F(DesktopSideTest, ExitGoesThroughTheProgramsExitHandler)
{
    int exits = 0;
    // The handler refers to a local variable, so it must be removed before the test returns.
    ruvo::PlatformSide::setExitHandler([&exits] { ++exits; });
    ad->gameExit();
    // This exit is a queued command and takes effect on a frame, whereas the exit through the
    // bridge below counts at once.
    frame();
    EXPECT_EQ(exits, 1);
    bridge->gameExit();
    EXPECT_EQ(exits, 2);
    ruvo::PlatformSide::setExitHandler(nullptr);
}

TEST_F(DesktopSideTest, CloudSaveComesBackThroughTheCallback)
{
    Synchroniser reader;
    reader.getNetData();
    // The version is -1 until an answer arrives, which tells "not answered yet" from 0, the answer
    // when no cloud copy exists.
    ASSERT_TRUE(waitUntil([&] { return reader.getNetVersion() != -1; }, frame));
    EXPECT_EQ(reader.getNetVersion(), 0) << "no cloud copy yet";

    Synchroniser writer;
    writer.setState("coins=7");
    writer.savaData();
    // A fresh object starts at -1 again, so version 1 and the text can only have come back from
    // the cloud copy and not from the writer's own state.
    Synchroniser later;
    later.getNetData();
    ASSERT_TRUE(waitUntil([&] { return later.getNetVersion() != -1; }, frame));
    EXPECT_EQ(later.getNetVersion(), 1);
    EXPECT_EQ(later.getNetDataToLua(), "coins=7");
}

TEST_F(DesktopSideTest, LoginAndLeaderboardAnswerOnTheSidesThreads)
{
    Synchroniser listener;
    bridge->login();
    ASSERT_TRUE(waitUntil([&] { return listener.getNetVersion() != -1; }, frame)) << "a login asks for the cloud copy";

    CountingRankListener ranks;
    ruvo::Singleton<ruvo::CommonInfo>::getIntance()->init(bridge->getCommonInfo());
    bridge->saveScore(500);
    bridge->getScore();
    ASSERT_TRUE(waitUntil([&] { return ranks.passes > 0; }, frame));
    const auto list = ranks.getRankVec(0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].m_nScore, 500);
    EXPECT_EQ(ranks.getSelfRank().m_nRank, 1);
    EXPECT_EQ(ranks.getSelfRank().m_nScore, 500);
}

} // namespace
