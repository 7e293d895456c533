#include "engine/host/FreedHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void releaseFreedHeap()
{
#if defined(__GLIBC__)
    // 0: keep no free space at the top of the main heap either; a later burst asks for it again.
    malloc_trim(0);
#endif
}

} // namespace engine
