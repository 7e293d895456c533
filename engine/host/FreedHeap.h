#pragma once
// Handing the heap that freed blocks leave behind back to the system.
namespace engine {

/// Gives the pages that free blocks leave unused inside the heap's arenas back to the system:
/// the C library keeps them for later blocks otherwise, and a burst of loading (pictures decoded
/// on workers, the GL driver compiling shaders) leaves megabytes of them behind. It costs a
/// millisecond or two with that much free, so it is asked for once a burst has settled (see
/// Director::releaseFreedHeapAfter). False, having done nothing, where the C library has no such
/// call.
bool releaseFreedHeap();

} // namespace engine
