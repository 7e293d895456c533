#pragma once
// The program's session options:
//   --record FILE             play as usual and record the session into FILE
//   --replay FILE             replay a recording offscreen at full speed, printing its state hashes
//   --hash-every N            with --replay: a hash line every N frames (default: the recording's)
//   --show-state              with --replay: the hashed state itself at the end, as text
//   --bot                     let the scripted player play offscreen (with --record: recorded too)
//   --random                  with --bot: tap, drag and press back at random instead
//   --seed N                  the seed of the session (the game's generator and the bot's choices)
//   --frames N                with --bot: how many frames to play (default 36000, ten minutes)
//   --seconds S               with --bot: stop after S seconds of wall-clock time too
//   --until GOAL              with --bot: play for game-over, boss-beaten, endless-prop, video-revive
//                             or daily-week
//   --progress JSON           with --bot: the saved progress to start from
#include "session/GameBot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace session {

struct SessionOptions
{
    enum class Mode {
        Play,
        Record,
        Replay,
        Bot,
    };

    Mode mode = Mode::Play;
    std::string recordPath;
    std::string replayPath;
    std::optional<std::uint32_t> seed;
    std::uint64_t frames = 36000;
    std::uint32_t hashEvery = 0;
    std::uint64_t seconds = 0;
    bool random = false;
    bool showState = false;
    BotOptions::Goal goal = BotOptions::Goal::None;
    std::optional<std::string> startProgress;

    /// The options among `arguments`; on a fault `error` says what is wrong and nullopt comes back.
    static std::optional<SessionOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    /// The lines above, for the program's help.
    static const char* usage();
};

} // namespace session
