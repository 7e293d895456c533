#pragma once
// The local clock of a recorded session: it starts at the recording's time and runs on with the
// frames (1/60 s each), so a replay sees the times the recorded run saw, in any time zone.
#include "framework/tools/MyTime.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace session {

class SessionClock
{
  public:
    explicit SessionClock(const ruvo::MyTime& start, float frameInterval);

    /// The frame about to run (0 before the first); game thread.
    void setFrame(std::uint64_t frame) { m_frame.store(frame); }
    /// From the current frame on the clock reads `time`.
    void setTime(const ruvo::MyTime& time);
    /// The time at the current frame; any thread.
    ruvo::MyTime now() const;

    /// `time` moved on by `seconds` (calendar arithmetic, no time zone).
    static ruvo::MyTime later(const ruvo::MyTime& time, std::int64_t seconds);

    /// Installs this clock as the game's local clock for its lifetime.
    void install();
    ~SessionClock();

  private:
    std::int64_t m_nFramesPerSecond;
    std::atomic<std::uint64_t> m_frame{0};
    mutable std::mutex m_mutex;
    std::int64_t m_baseSeconds = 0; ///< seconds since the epoch, the time read as UTC
    std::uint64_t m_baseFrame = 0;
    bool m_bInstalled = false;
};

} // namespace session
