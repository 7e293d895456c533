#pragma once
// GL objects (textures, programs) are made lazily in whatever context is current when they are
// first drawn, and made again when a different context has become current since (a test may
// open one offscreen view after another). Each view gives its context a process-unique id and
// announces it when it makes the context current.
#include <cstdint>

namespace engine::gl {

/// A new id for a context that has just been created; never 0.
std::uint64_t newContextId();
/// The id of the context current on this thread, 0 when none is.
std::uint64_t currentContext();
void setCurrentContext(std::uint64_t id);
/// Called by a view that destroys its context, so objects made in it are not deleted twice.
void forgetContext(std::uint64_t id);

} // namespace engine::gl
