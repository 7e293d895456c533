/*
 * Tells the time as a base in whole seconds plus the frames counted since that base was set, so it
 * stands still while a frame runs. install() gives the game's time tools a callback into this
 * object, which the destructor takes out again.
 */
#include "session/SessionClock.h"

#include "framework/tools/TimeTools.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace session {

ruvo::MyTime SessionClock::later(const ruvo::MyTime& time, std::int64_t seconds)
{
    return ruvo::TimeTools::fromUtcSeconds(static_cast<long>(ruvo::TimeTools::toUtcSeconds(time) + seconds),
                                           0);
}

// Rounded to whole frames per second and kept at 1 or more, because now() divides by it.
SessionClock::SessionClock(const ruvo::MyTime& start, float frameInterval)
    : m_nFramesPerSecond(std::max<std::int64_t>(1, std::llround(1.0 / static_cast<double>(frameInterval)))),
      m_baseSeconds(ruvo::TimeTools::toUtcSeconds(start))
{
}

SessionClock::~SessionClock()
{
    if (m_bInstalled) {
        ruvo::TimeTools::setClockSource(nullptr);
    }
}

void SessionClock::install()
{
    ruvo::TimeTools::setClockSource([this] { return now(); });
    m_bInstalled = true;
}

void SessionClock::setTime(const ruvo::MyTime& time)
{
    // Base second and base frame change under one lock, or now() could count old frames on the new
    // base.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_baseSeconds = ruvo::TimeTools::toUtcSeconds(time);
    m_baseFrame = m_frame.load();
}

ruvo::MyTime SessionClock::now() const
{
    std::int64_t baseSeconds = 0;
    std::uint64_t frames = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        baseSeconds = m_baseSeconds;
        frames = m_frame.load() - m_baseFrame;
    }
    // From the whole frame count, so no rounding drifts over long runs.
    const std::int64_t elapsedMicros = static_cast<std::int64_t>(frames) * 1000000 / m_nFramesPerSecond;
    // 90 frames at 60 per second are 1500000 microseconds: one second and 500 milliseconds.
    return ruvo::TimeTools::fromUtcSeconds(static_cast<long>(baseSeconds + elapsedMicros / 1000000),
                                           static_cast<int>((elapsedMicros % 1000000) / 1000));
}

} // namespace session
