/*
 * Replaces the global new and delete so that allocations are counted per thread and, on request,
 * traced to their call stacks. While tracing is on, stacks are collected raw in a per-frame
 * buffer; switching it off merges them into a hash table if the frame allocated enough, and the
 * writer later appends the table to a file and empties it. Without the trace file variable only
 * the counting happens. The buffer and table are shared without a lock, so trace from one thread
 * at a time.
 */
#include "bench/support/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {
thread_local std::uint64_t t_allocations = 0;

// Deeper stacks are cut to this many addresses, so callers that differ only further out are
// counted together.
constexpr int kStackDepth = 24;
constexpr std::size_t kStacks = 1 << 12;

// A count of zero marks a free slot in the table; only the first depth entries of frames are
// filled.
struct Stack
{
    std::uint64_t hash = 0;
    std::uint64_t count = 0;
    int depth = 0;
    void* frames[kStackDepth] = {};
};

/// Open addressing over a fixed table: recording a stack never allocates.
Stack g_stacks[kStacks];
/// The stacks of the frame being traced, kept when the frame allocated enough.
constexpr std::size_t kFrameStacks = 1 << 12;
Stack g_frame[kFrameStacks];
std::size_t g_frameStacks = 0;
std::size_t g_framesKept = 0;
thread_local bool t_tracing = false;
// Set while backtrace runs, so an operator new reached from inside it is counted but does not
// record a stack in turn.
thread_local bool t_recording = false;

const char* traceFile()
{
    static const char* file = std::getenv("VELMORA_BENCH_ALLOC_TRACE");
    return file;
}

// Unset or non-numeric gives 0, which keeps every traced frame.
std::size_t traceMinimum()
{
    static const char* minimum = std::getenv("VELMORA_BENCH_ALLOC_TRACE_MIN");
    return minimum != nullptr ? static_cast<std::size_t>(std::strtoul(minimum, nullptr, 10)) : 0;
}

// Stacks are matched by hash alone. Probing wraps round, so a search starting at slot 4095 goes on
// at slot 0, and once the table is full a new stack is dropped while known ones still count.
void keepStack(const Stack& stack)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < stack.depth; ++i) {
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(stack.frames[i])) * 1099511628211ull;
    }
    for (std::size_t probe = 0; probe < kStacks; ++probe) {
        Stack& slot = g_stacks[(hash + probe) % kStacks];
        if (slot.count == 0) {
            slot = stack;
            slot.hash = hash;
            slot.count = 1;
            return;
        }
        if (slot.hash == hash) {
            ++slot.count;
            return;
        }
    }
}

void recordStack()
{
    // A full buffer drops further stacks of this frame; the allocation counter still rises.
    if (g_frameStacks == kFrameStacks) {
        return;
    }
    t_recording = true;
    Stack& stack = g_frame[g_frameStacks++];
    stack.depth = backtrace(stack.frames, kStackDepth);
    t_recording = false;
}

void count()
{
    ++t_allocations;
    if (t_tracing && !t_recording) {
        recordStack();
    }
}

void* allocate(std::size_t size)
{
    count();
    // malloc(0) may return null, which would look like a failure, so one byte is asked for
    // instead.
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    count();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become (100 + 63) / 64 *
    // 64 = 128. A size of 0 rounds to 0 and takes one full alignment below.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* block = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return block;
    }
    throw std::bad_alloc();
}
} // namespace

namespace bench {

// A running total for the calling thread that is never reset; take the difference of two readings
// to measure a stretch of code.
std::uint64_t threadAllocations()
{
    return t_allocations;
}

void traceAllocations(bool on)
{
    if (traceFile() == nullptr) {
        return;
    }
    // Merging runs while tracing is still on, so keepStack must not allocate: a new stack would be
    // added to the buffer being read.
    if (!on && t_tracing && g_frameStacks >= traceMinimum()) {
        ++g_framesKept;
        for (std::size_t i = 0; i < g_frameStacks; ++i) {
            keepStack(g_frame[i]);
        }
    }
    g_frameStacks = 0;
    t_tracing = on;
}

void writeAllocationTraces(const std::string& title, int frames)
{
    if (traceFile() == nullptr) {
        return;
    }
    std::vector<const Stack*> kept;
    for (const Stack& stack : g_stacks) {
        if (stack.count > 0) {
            kept.push_back(&stack);
        }
    }
    std::sort(kept.begin(), kept.end(), [](const Stack* a, const Stack* b) { return a->count > b->count; });
    // Append mode lets several titles gather in one file.
    std::FILE* out = std::fopen(traceFile(), "a");
    if (out == nullptr) {
        return;
    }
    std::fprintf(out, "== %s: allocations per frame by call stack (%zu frames of %d kept)\n", title.c_str(),
                 g_framesKept, frames);
    for (const Stack* stack : kept) {
        // Divides by all measured frames, not just the kept ones: 50 allocations over 20 frames
        // print 2.50.
        std::fprintf(out, "%.2f\n", static_cast<double>(stack->count) / std::max(frames, 1));
        for (int i = 0; i < stack->depth; ++i) {
            Dl_info info{};
            if (dladdr(stack->frames[i], &info) != 0 && info.dli_fname != nullptr) {
                // A return address points just past its call, so one is subtracted to land inside
                // the call instruction. Taking off the load base gives an offset that stays the
                // same wherever the module is loaded.
                const auto offset = reinterpret_cast<std::uintptr_t>(stack->frames[i]) -
                                    reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
                std::fprintf(out, "  %s+0x%zx\n", info.dli_fname, static_cast<std::size_t>(offset));
            }
        }
    }
    std::fclose(out);
    // Emptied so that the next title starts from zero.
    std::fill(std::begin(g_stacks), std::end(g_stacks), Stack());
    g_framesKept = 0;
}

} // namespace bench

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
// The nothrow forms report failure by returning null, so they call malloc directly rather than
// allocate, which throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    count();
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    count();
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
// Both malloc and aligned_alloc blocks are released with free, so every form of delete can do the
// same and ignore size and alignment.
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}
