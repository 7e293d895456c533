#include "engine/events/InputQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(InputQueue, KeepsTheOrderOfEachPusherAcrossThreads)
{
    engine::InputQueue queue;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::vector<std::thread> pushers;
    std::atomic<int> finished{0};
    for (int id = 0; id < kThreads; ++id) {
        pushers.emplace_back([&queue, &finished, id] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.pushTouch(engine::TouchPhase::Moved, id, {static_cast<float>(i), 0.0f});
            }
            ++finished;
        });
    }
    // Taken while the pushers run, and once more after the last has finished: the wait ends with
    // the pushers, so an event the queue lost fails the count below instead of waiting for ever.
    std::vector<engine::InputEvent> taken;
    const auto takeWaiting = [&queue, &taken] {
        for (const auto& event : queue.takeAll()) {
            taken.push_back(event);
        }
    };
    while (finished.load() < kThreads) {
        takeWaiting();
        std::this_thread::yield();
    }
    takeWaiting();
    for (auto& pusher : pushers) {
        pusher.join();
    }
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(kThreads * kPerThread));
    std::vector<float> lastX(kThreads, -1.0f);
    for (const auto& event : taken) {
        EXPECT_GT(event.location.x, lastX[static_cast<std::size_t>(event.touchId)]);
        lastX[static_cast<std::size_t>(event.touchId)] = event.location.x;
    }
    EXPECT_TRUE(queue.empty());
}
