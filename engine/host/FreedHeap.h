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

/// Lets the heap keep the free space at its top from one frame to the next, instead of handing
/// it back to the system at every free that leaves more than 128 KiB there. A GL driver frees
/// its per-frame buffers at the end of each frame and asks for them again in the next (the
/// software one here: some ten heap moves a frame), and each time the system had taken the
/// pages back the next frame paid for them again, about a hundred page faults of the main
/// thread. Blocks of 128 KiB or more keep going to the system whole, and `releaseFreedHeap`
/// still hands the top back once a burst has settled. False, having done nothing, where the C
/// library has no such setting. The director calls it when it gets its first GL view.
bool keepHeapTopBetweenFrames();

} // namespace engine
