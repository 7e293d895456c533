#pragma once
#include <functional>

#include "framework/tools/MyTime.h"

namespace ruvo {

/// The local clock. Callable from any thread.
class TimeTools
{
public:
    TimeTools() {}
    ~TimeTools() {}

    /// The local time now; the milliseconds are the current second's microseconds / 1000.
    static MyTime getNowTime();
    /// Seconds since the epoch × 1000 + the microseconds of the current second (0 … 999,999).
    /// Neighbouring seconds overlap, so it is no millisecond count: it serves as a random seed only.
    static long getTimestamp();

    /// A time read as UTC, in seconds since the epoch, and back: calendar arithmetic on local
    /// times without a time zone (a stand-in clock's times).
    static long toUtcSeconds(const MyTime& time);
    static MyTime fromUtcSeconds(long seconds, int milliseconds);

    /// Replaces the local clock (both calls above read it) with a source of the caller's, such as
    /// the frame clock of a replayed session; an empty function brings the system clock back.
    /// Set it on the main thread while no other thread reads the time.
    static void setClockSource(std::function<MyTime()> source);
};

} // namespace ruvo
