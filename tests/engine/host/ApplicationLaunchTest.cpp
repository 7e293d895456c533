// A launch that fails: run() gives up at once, and what the launch had made goes with it.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/host/Application.h"
#include "tests/support/EngineTest.h"

namespace {

class CountedObject : public engine::Ref
{
public:
    static inline int destroyed = 0;
    CountedObject() = default;
    ~CountedObject() override { ++destroyed; }
};

/// Builds part of its first screen (autoreleased, as every engine factory gives it), then fails.
class FailingLaunch : public engine::Application
{
public:
    bool applicationDidFinishLaunching() override
    {
        (new CountedObject())->autorelease();
        return false;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

using ApplicationLaunch = velmora_test::EngineTest;

TEST_F(ApplicationLaunch, AFailedLaunchReleasesWhatItHadMadeBeforeRunReturns)
{
    CountedObject::destroyed = 0;
    FailingLaunch application;
    EXPECT_EQ(application.run(), 1);
    EXPECT_EQ(CountedObject::destroyed, 1) << "a half-built screen of the launch outlives it";
    EXPECT_EQ(engine::AutoreleasePool::instance().size(), 0u);
}

} // namespace
