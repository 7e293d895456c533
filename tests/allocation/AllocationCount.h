#pragma once
// Counts the heap allocations made through operator new on the calling thread: this test program
// links the benchmarks' replacement of the global operator new and delete.
#include <cstdint>

#include "bench/support/AllocationCounter.h"

namespace velmora_test {

/// The allocations made on this thread between its making and the call of `count`.
class AllocationsSince
{
public:
    AllocationsSince() : m_start(bench::threadAllocations()) {}
    std::uint64_t count() const { return bench::threadAllocations() - m_start; }

private:
    std::uint64_t m_start;
};

} // namespace velmora_test
