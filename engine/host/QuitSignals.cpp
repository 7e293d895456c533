#include "engine/host/QuitSignals.h"

#include <atomic>
#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace engine {
namespace {

// Lock-free atomics are the only shared state a signal handler may touch.
std::atomic<int> g_firstSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the quit flag is written from a signal handler");

extern "C" void onQuitSignal(int signalNumber)
{
    int none = 0;
    if (!g_firstSignal.compare_exchange_strong(none, signalNumber)) {
        _exit(QuitSignals::kExitStatusBase + signalNumber);
    }
}

} // namespace

void QuitSignals::install()
{
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep the program's own waits (file writes, joins) from failing half done.
    action.sa_flags = SA_RESTART;
    for (const int quitSignal : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal ignored by whoever started the program stays ignored (`nohup`, a background job).
        struct sigaction previous = {};
        if (sigaction(quitSignal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(quitSignal, &action, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
}

int QuitSignals::received()
{
    return g_firstSignal.load();
}

} // namespace engine
