/*
 * Checks what the notification centre does when its list of observers changes while a post is
 * running, and how it treats repeated registrations, senders and dying nodes. Observer counts its
 * living instances, so a test can tell when the last reference to one has gone. The centre and the
 * autorelease pool are shared by the whole process; the tests drain the pool by hand to fix the
 * moment at which pending releases happen.
 */
#include "engine/events/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

using engine::NotificationCenter;
using velmora_test::EngineTest;

namespace {

struct Observer : engine::Ref
{
    static inline int alive = 0;
    Observer() { ++alive; }
    ~Observer() override { --alive; }
    bool init() { return true; }
};

NotificationCenter& centre()
{
    return NotificationCenter::instance();
}

} // namespace

TEST_F(EngineTest, AnObserverRemovedDuringItsOwnPostIsKeptAliveUntilThePostReturns)
{
    // The offline-reward dialog: its reward handler posts a refresh, then closes the dialog,
    // which removes the observer being called and drops the dialog's last reference.
    std::vector<std::string> log;
    Observer::alive = 0;
    auto* dialog = engine::make<Observer>();
    // The drain takes away the reference that the pool held from make(), so this retained one is
    // the dialog's last, and the handler gives it up.
    dialog->retain();
    engine::AutoreleasePool::instance().drain();
    engine::RefPtr<Observer> menu = engine::make<Observer>();

    centre().addObserver(menu.get(), [&log](void*) { log.push_back("menu refresh"); }, "upCoinAndDiamondUI");
    centre().addObserver(
        dialog,
        [&log, dialog](void* object) {
            log.push_back("reward " + std::to_string(*static_cast<int*>(object)));
            // Posts are delivered at once, even from inside another post, so "menu refresh" lands
            // in the log between the two dialog lines.
            centre().postNotification("upCoinAndDiamondUI");
            centre().removeObserver(dialog, "ShowRewardComplete");
            dialog->release();
            // The count of 1 is a reference kept for the running post; without it the dialog would
            // already be destroyed here.
            log.push_back("dialog held " + std::to_string(dialog->getReferenceCount()));
        },
        "ShowRewardComplete");
    auto* later = engine::make<Observer>();
    bool laterCalled = false;
    centre().addObserver(later, [&laterCalled](void*) { laterCalled = true; }, "ShowRewardComplete");
    centre().removeObserver(later, "ShowRewardComplete");

    int watched = 1;
    centre().postNotification("ShowRewardComplete", &watched);
    EXPECT_EQ(log, (std::vector<std::string>{"reward 1", "menu refresh", "dialog held 1"}));
    EXPECT_FALSE(laterCalled);
    engine::AutoreleasePool::instance().drain();
    // The one left is menu; later was owned by the pool alone and went with the same drain.
    EXPECT_EQ(Observer::alive, 1) << "the dialog was freed once the post returned";
    EXPECT_FALSE(centre().hasObserver(dialog, "ShowRewardComplete"));
    centre().removeAllObservers(menu.get());
}

TEST_F(EngineTest, AnObserverRemovedByAnEarlierOneInTheSamePostIsNotCalled)
{
    engine::RefPtr<Observer> first = engine::make<Observer>();
    engine::RefPtr<Observer> second = engine::make<Observer>();
    int secondCalls = 0;
    centre().addObserver(first.get(), [&](void*) { centre().removeAllObservers(second.get()); }, "n");
    centre().addObserver(second.get(), [&](void*) { ++secondCalls; }, "n");
    centre().postNotification("n");
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(EngineTest, ObserversAreKeptOncePerTargetAndNameAndFilterBySender)
{
    engine::RefPtr<Observer> target = engine::make<Observer>();
    int calls = 0;
    int filtered = 0;
    int sender = 0;
    int other = 0;
    centre().addObserver(target.get(), [&](void*) { ++calls; }, "n");
    // A second registration for the same target and name is dropped: replacing the first would
    // give 100 calls and keeping both 101.
    centre().addObserver(target.get(), [&](void*) { calls += 100; }, "n");
    centre().addObserver(target.get(), [&](void*) { ++filtered; }, "m", &sender);
    centre().postNotification("n");
    centre().postNotification("m", &other);
    centre().postNotification("m", &sender);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(filtered, 1);
    centre().removeAllObservers(target.get());
    EXPECT_EQ(centre().getObserverCount(), 0u);
}

TEST_F(EngineTest, ADyingNodeTakesItsObserversWithIt)
{
    auto* node = engine::Node::create();
    // Nothing retains the node, so the drain destroys it, and its observer has to go without a
    // remove call.
    centre().addObserver(node, [](void*) { FAIL() << "a dead node was called"; }, "n");
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(centre().getObserverCount(), 0u);
    centre().postNotification("n");
}
