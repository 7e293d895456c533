/*
 * Hands out context ids from a process-wide atomic counter and remembers, per thread, which id is
 * current.
 */
#include "engine/render/GLContext.h"

#include <atomic>

namespace engine::gl {
namespace {
std::atomic<std::uint64_t> g_lastContextId{0};
thread_local std::uint64_t t_currentContext = 0;
} // namespace

std::uint64_t newContextId()
{
    return ++g_lastContextId;
}

std::uint64_t currentContext()
{
    return t_currentContext;
}

void setCurrentContext(std::uint64_t id)
{
    t_currentContext = id;
}

void forgetContext(std::uint64_t id)
{
    // Destroying some other context must leave this thread's current id alone.
    if (t_currentContext == id) {
        t_currentContext = 0;
    }
}

} // namespace engine::gl
