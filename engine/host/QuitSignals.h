#pragma once
// SIGINT (Ctrl-C), SIGTERM (a shutdown, `kill`) and SIGHUP (the terminal that started the program
// closed) as the user's way to end the program: the first one asks the frame loop to end the
// normal way (Application::run leaves through the background step, so the progress is saved); a
// second one, for a program that does not end soon enough, ends the process at once with the
// status 128 + its number, as the shell reports a process killed by it. SIGPIPE is ignored: a
// console line written into a closed pipe fails instead of ending the program unsaved.
//
// Usage (the program's entry, before anything that starts threads):
//     engine::QuitSignals::install();
//     ...
//     if (engine::QuitSignals::received() != 0) { /* leave the frame loop */ }
namespace engine {

class QuitSignals
{
public:
    /// A process that a signal ended exits with this + the signal's number.
    static constexpr int kExitStatusBase = 128;

    /// Installs the handlers for the whole process, leaving alone a quit signal that the program
    /// was started with ignored (as `nohup` does); safe to call again.
    static void install();
    /// The number of the first quit signal received since install(); 0 when none.
    static int received();
};

} // namespace engine
