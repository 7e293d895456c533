#pragma once
// Counts the GL calls the program makes, and among the calls that set state those that change
// nothing (the state asked for is the state already set).
//
// The bench program defines the GL entry points the engine calls; the linker binds the engine's
// calls to these definitions, which count and then forward to the driver's own functions. One
// context is assumed: the state model starts empty (unknown) and follows every call made.
#include <cstdint>

namespace bench {

struct GlCallCounts
{
    std::uint64_t calls = 0;
    std::uint64_t redundant = 0;
    std::uint64_t drawCalls = 0;
};

/// Totals since the program started.
GlCallCounts glCallCounts();
/// Forgets the state model, e.g. after another context became current.
void forgetGlState();

} // namespace bench
