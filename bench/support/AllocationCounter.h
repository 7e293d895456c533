#pragma once
// Counts the heap allocations made through operator new on the calling thread. The bench
// program replaces the global operator new and delete; they forward to malloc and free.
//
// With VELMORA_BENCH_ALLOC_TRACE set to a file, the call stacks of the allocations made while
// tracing is on are kept too and written there, most frequent first, each frame as
// "module+offset" for addr2line. VELMORA_BENCH_ALLOC_TRACE_MIN=N keeps only the frames that
// allocated at least N times (the worst frames).
#include <cstdint>
#include <string>

namespace bench {

/// Allocations made on this thread since it started.
std::uint64_t threadAllocations();

/// Keeps the call stacks of this thread's allocations while on; does nothing unless
/// VELMORA_BENCH_ALLOC_TRACE names a file.
void traceAllocations(bool on);
/// Appends the stacks kept so far under `title`, each with its count divided by `frames`, to the
/// trace file, and forgets them.
void writeAllocationTraces(const std::string& title, int frames);

} // namespace bench
