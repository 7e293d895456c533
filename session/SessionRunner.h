#pragma once
// Whole sessions of the desktop program: recording the player's session, replaying a recording
// offscreen at full speed, and letting the scripted player play. Each sets up the process, runs
// the program's application and tears down again; the program's options call these.
#include "session/GameBot.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

class GameApplication;

namespace session {

class SessionDriver;

/// Records the session of the program run that follows into a file (see docs/sessions.md).
class SessionRecorder
{
  public:
    /// Opens `path` for writing; null (and a line on `errors`) when it cannot.
    static std::unique_ptr<SessionRecorder> open(const std::string& path, std::uint32_t seed,
                                                 std::ostream& errors);
    ~SessionRecorder();

    /// Before application.run(): reads the starting progress and hooks into the application.
    void attach(GameApplication& application);
    /// After run(): writes the end line; the final hash goes to `out` as "end <frame> <hash>".
    void finish(std::ostream& out);

  private:
    SessionRecorder() = default;
    struct State;
    std::unique_ptr<State> m_state;
};

/// Replays the recording at `path` offscreen, printing "frame <n> <hash>" every `hashEvery`
/// frames (0: the recording's own interval) and "end <n> <hash>" to `out`. Uses a fresh
/// writable folder of its own, so the player's progress is never touched. Returns 0 when it ran
/// to the end, 2 when the file is not a readable recording (said on `errors`), 1 when the game
/// could not start. With `showState` the hashed state follows as text, for a look at what changed.
int replaySession(const std::string& path, std::uint32_t hashEvery, bool showState, std::ostream& out,
                  std::ostream& errors);

/// Lets the scripted player play for `options.frames` frames, offscreen, in a fresh writable
/// folder; with `recordPath` the session is recorded as well. Prints its figures to `out`;
/// returns 0, or 1 when an invariant broke (said on `errors`) or the game could not start.
int playBotSession(const BotOptions& options, const std::string& recordPath, std::ostream& out,
                   std::ostream& errors);

} // namespace session
