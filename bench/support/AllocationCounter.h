#pragma once
// Counts the heap allocations made through operator new on the calling thread. The bench
// program replaces the global operator new and delete; they forward to malloc and free.
#include <cstdint>

namespace bench {

/// Allocations made on this thread since it started.
std::uint64_t threadAllocations();

} // namespace bench
