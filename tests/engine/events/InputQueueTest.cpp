#include "engine/events/InputQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(InputQueue, KeepsTheOrderOfEachPusherAcrossThreads)
{
    engine::InputQueue queue;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::vector<std::thread> pushers;
    for (int id = 0; id < kThreads; ++id) {
        pushers.emplace_back([&queue, id] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.pushTouch(engine::TouchPhase::Moved, id, {static_cast<float>(i), 0.0f});
            }
        });
    }
    std::vector<engine::InputEvent> taken;
    while (taken.size() < static_cast<std::size_t>(kThreads * kPerThread)) {
        for (const auto& event : queue.takeAll()) {
            taken.push_back(event);
        }
        std::this_thread::yield();
    }
    for (auto& pusher : pushers) {
        pusher.join();
    }
    std::vector<float> lastX(kThreads, -1.0f);
    for (const auto& event : taken) {
        EXPECT_GT(event.location.x, lastX[static_cast<std::size_t>(event.touchId)]);
        lastX[static_cast<std::size_t>(event.touchId)] = event.location.x;
    }
    EXPECT_TRUE(queue.empty());
}
