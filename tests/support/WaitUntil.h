#pragma once
// Waiting on work that another thread or process does: the mixer, the platform side's threads, a
// program started by the test. Waits that count frames use `stepUntil` (EngineTest.h) instead.
#include <chrono>
#include <functional>

namespace velmora_test {

/// Calls `between` (a frame step, a delivery of finished callbacks), then tests `condition`, pausing
/// a moment between tries so the other threads go on, until it holds or `timeout` passes. Returns
/// whether it held. The default time-out is generous: it only bounds a test that is failing.
bool waitUntil(const std::function<bool()>& condition, const std::function<void()>& between = {},
               std::chrono::steady_clock::duration timeout = std::chrono::seconds(20));

} // namespace velmora_test
