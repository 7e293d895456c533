#include "engine/host/FreedHeap.h"

// Any header of the C library says which one it is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

bool releaseFreedHeap()
{
#if defined(__GLIBC__)
    // 0: keep no free space at the top of the main heap either; a later burst asks for it again.
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

bool keepHeapTopBetweenFrames()
{
#if defined(__GLIBC__)
    // Well above a frame's driver buffers; a fixed trim threshold also fixes the size from which
    // blocks are mapped on their own, which is then stated rather than left to the default.
    constexpr int kKeptTop = 32 << 20;
    constexpr int kMappedFrom = 128 << 10;
    return mallopt(M_TRIM_THRESHOLD, kKeptTop) == 1 && mallopt(M_MMAP_THRESHOLD, kMappedFrom) == 1;
#else
    return false;
#endif
}

} // namespace engine
