/*
 * Polls a condition on the calling thread, sleeping briefly between tries, until it holds or a
 * deadline passes.
 */
#include "tests/support/WaitUntil.h"

#include <thread>

namespace velmora_test {

bool waitUntil(const std::function<bool()>& condition, const std::function<void()>& between,
               std::chrono::steady_clock::duration timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (between) {
            between();
        }
        if (condition()) {
            return true;
        }
        // Checked after the condition, so even a zero time-out gets one full try.
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace velmora_test
