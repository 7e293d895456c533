#pragma once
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
};

} // namespace ruvo
