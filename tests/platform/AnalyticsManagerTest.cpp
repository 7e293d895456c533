/*
 * Checks how the analytics facade finds its back end through the class registry, and what happens
 * when there is none. A back end is registered under the name in g_sPayName,
 * AnalyticsInterface::create() builds it from there, and the facade passes its calls on to it.
 * Registrations, the facade and the list of recorded calls all outlive a single test, so the
 * outcome depends on which test runs first in the process.
 */
#include "platform/AnalyticsInterface.h"
#include "platform/AnalyticsManager.h"
#include "platform/LeardBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Nothing here clears this list, so a test that expects exact contents needs a process in which no
// earlier test recorded a call.
std::vector<std::string> g_backEndCalls;

class RecordingBackEnd : public ruvo::AnalyticsInterface
{
public:
    static ruvo::Class* make() { return new RecordingBackEnd(); }

    void init() override { g_backEndCalls.push_back("init"); }
    void analyticEvent(std::string event) override { g_backEndCalls.push_back("event " + event); }
    void startLevel(std::string level) override { g_backEndCalls.push_back("start " + level); }
    void finishLevel(std::string level) override { g_backEndCalls.push_back("finish " + level); }
    void failLevel(std::string level) override { g_backEndCalls.push_back("fail " + level); }
    // The price is left out of the record, as is the amount in bonus, so the tests do not check
    // those two values.
    void use(std::string item, int count, double /*price*/) override
    {
        g_backEndCalls.push_back("use " + item + " " + std::to_string(count));
    }
    void bonus(double /*amount*/, int source) override { g_backEndCalls.push_back("bonus " + std::to_string(source)); }
    void useLevel(int level) override { g_backEndCalls.push_back("useLevel " + std::to_string(level)); }
    void logEvent(std::string event) override { g_backEndCalls.push_back("log " + event); }
};

class PlainClass : public ruvo::Class
{
public:
    static ruvo::Class* make() { return new PlainClass(); }
};

TEST(AnalyticsManagerTest, BackEndRegisteredBeforeFirstUseHearsEveryCall)
{
    ASSERT_EQ(ruvo::AnalyticsInterface::create(), nullptr) << "nothing is registered in the game";
    // Registered before the first getIntance() below, because the facade settles on its back end
    // when it is made. The entry is static so that the address handed to the registry stays valid
    // after the test ends.
    static ruvo::ClassInfo backEnd(ruvo::AnalyticsInterface::g_sPayName, &RecordingBackEnd::make);
    ASSERT_TRUE(ruvo::Class::RegsiterClassInfo(&backEnd));

    auto* analytics = ruvo::AnalyticsManager::getIntance();
    analytics->init();
    analytics->startLevel("3");
    analytics->finishLevel("3");
    analytics->use("coin", 2, 0.5);
    EXPECT_EQ(g_backEndCalls, (std::vector<std::string>{"init", "start 3", "finish 3", "use coin 2"}));
}

TEST(AnalyticsManagerTest, WithoutBackEndEveryCallEndsAtTheFacade)
{
    // create() hands over a new object, so the probe has to delete it before skipping.
    if (auto* registered = ruvo::AnalyticsInterface::create()) {
        delete registered;
        GTEST_SKIP() << "a back end was registered earlier in this process";
    }
    // Made without a back end, the facade keeps that choice: one registered later hears nothing.
    auto* analytics = ruvo::AnalyticsManager::getIntance();
    static ruvo::ClassInfo lateBackEnd(ruvo::AnalyticsInterface::g_sPayName, &RecordingBackEnd::make);
    ASSERT_TRUE(ruvo::Class::RegsiterClassInfo(&lateBackEnd));
    // Proves that the late registration worked; otherwise the empty call list at the end would
    // show nothing about the facade.
    std::unique_ptr<ruvo::AnalyticsInterface> available(ruvo::AnalyticsInterface::create());
    ASSERT_NE(available, nullptr) << "a back end is there to be called";

    analytics->init();
    analytics->analyticEvent("x");
    analytics->startLevel("1");
    analytics->finishLevel("1");
    analytics->failLevel("1");
    analytics->use("coin", 1, 1.0);
    analytics->bonus(1.0, 2);
    analytics->useLevel(1);
    analytics->logEvent("x");
    LeardBoard::authenticateLocalUser();
    LeardBoard::showLearBoard();
    LeardBoard::uploadScore(123456789012LL);
    EXPECT_TRUE(g_backEndCalls.empty());
}

TEST(AnalyticsManagerTest, ClassOfAnotherKindUnderTheNameGivesNoBackEnd)
{
    // The name is swapped for one that leads to a class outside the AnalyticsInterface family, so
    // create() must give null and not a wrongly typed object. It is put back at the end because
    // other tests look up the same global name.
    const std::string name = ruvo::AnalyticsInterface::g_sPayName;
    ruvo::AnalyticsInterface::g_sPayName = "PLAIN_CLASS_FOR_THE_TEST";
    static ruvo::ClassInfo plain(ruvo::AnalyticsInterface::g_sPayName, &PlainClass::make);
    ruvo::Class::RegsiterClassInfo(&plain);
    EXPECT_EQ(ruvo::AnalyticsInterface::create(), nullptr);
    ruvo::AnalyticsInterface::g_sPayName = name;
}

} // namespace
