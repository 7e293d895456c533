#pragma once
// The desktop program's command line: what it accepts, and what a run was asked to do.
//
// Every option is one entry of the table in CommandLine.cpp (its name, its value's name, its help
// line and how it sets ProgramOptions); --help prints that table, so adding an option is one entry
// there and one field here.
//
// Usage:
//     const CommandLine parsed = CommandLine::parse(argc, argv);
//     if (!parsed.ok()) { std::cerr << parsed.error() << '\n'; return CommandLine::kUsageErrorStatus; }
#include <cstdint>
#include <string>
#include <vector>

/// What the command line asked for; every field's default is the program's behaviour without it.
struct ProgramOptions
{
    bool help = false;
    bool version = false;
    /// The writable folder and the assets root; empty keeps the environment's choice.
    std::string dataFolder;
    std::string assetsFolder;
    /// Multiplies the window's (or the offscreen frame's) size in pixels.
    float scale = 1.0f;
    /// Draws into an offscreen frame even when a display is there.
    bool offscreen = false;
    /// Ends the run, through the background step, after this many frames; 0 runs until closed.
    std::uint64_t frames = 0;
    /// Where the last frame is written as a PNG when the run ends; empty writes nothing.
    std::string screenshotPath;
    /// Runs the frames back to back instead of at the frame interval.
    bool fast = false;

    // Recorded sessions (docs/sessions.md).
    /// Records the session into this file; empty records nothing.
    std::string recordPath;
    /// Replays this recording offscreen instead of playing; empty plays.
    std::string replayPath;
    /// A replay's hash line interval in frames; 0 keeps the recording's.
    std::uint64_t hashEvery = 0;
    /// After a replay, the hashed state as text.
    bool showState = false;
    /// The scripted player plays instead of a person (with `random`: the random one).
    bool bot = false;
    bool random = false;
    /// The session's seed; unset: from the clock (a person's session) or 1 (the bot's).
    bool seedGiven = false;
    std::uint32_t seed = 1;
    /// The bot's wall-clock bound in seconds; 0: none.
    std::uint64_t seconds = 0;
    /// The bot draws one frame in this many (every frame is still played and checked).
    std::uint64_t drawEvery = 1;
    /// What the bot plays for ("game-over", ...); empty: everything.
    std::string goal;
    /// The saved progress the bot starts from; unset: a returning player's.
    bool startProgressGiven = false;
    std::string startProgress;
};

class CommandLine
{
public:
    /// The exit status of a command line that cannot be run (an unknown option, a bad value).
    static constexpr int kUsageErrorStatus = 2;

    /// Reads argv[1..argc-1]. Options are "--name value" or "--name=value"; switches take no value.
    static CommandLine parse(int argc, const char* const* argv);
    static CommandLine parse(const std::vector<std::string>& arguments);

    /// The option list that --help prints, one option a line with its help.
    static std::string usage();
    static std::string versionText();

    bool ok() const { return m_error.empty(); }
    /// Why the command line cannot be run, ending with a pointer to --help; empty when it can.
    const std::string& error() const { return m_error; }
    const ProgramOptions& options() const { return m_options; }

private:
    ProgramOptions m_options;
    std::string m_error;
};
