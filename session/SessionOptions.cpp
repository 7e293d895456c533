/*
 * Turns the program's arguments into one SessionOptions value, or into an error text and no value.
 * parse() walks the arguments once, checking each value as it is read through wholeNumber() and
 * goalNamed(). The mode is worked out only after the walk, from which paths and flags were given,
 * so the order of the options does not matter. The first fault ends the parse.
 */
#include "session/SessionOptions.h"

namespace session {
namespace {

std::optional<std::uint64_t> wholeNumber(const std::string& text, std::uint64_t highest)
{
    // stoull alone would accept a sign or leading spaces, so only digits pass. The 19-digit limit
    // keeps it from overflowing: nineteen nines still fit in 64 bits.
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const std::uint64_t value = std::stoull(text);
    return value <= highest ? std::optional<std::uint64_t>(value) : std::nullopt;
}

// Names match exactly, in lower case. A new goal also has to go into the help text and into the
// error message in parse().
std::optional<BotOptions::Goal> goalNamed(const std::string& name)
{
    using Goal = BotOptions::Goal;
    if (name == "game-over") {
        return Goal::GameOver;
    }
    if (name == "boss-beaten") {
        return Goal::BossBeaten;
    }
    if (name == "endless-prop") {
        return Goal::EndlessProp;
    }
    if (name == "video-revive") {
        return Goal::VideoRevive;
    }
    if (name == "daily-week") {
        return Goal::DailyWeek;
    }
    return std::nullopt;
}

} // namespace

const char* SessionOptions::usage()
{
    return "  --record FILE      play as usual and record the session into FILE\n"
           "  --replay FILE      replay a recording offscreen at full speed, printing its state hashes\n"
           "  --hash-every N     with --replay: a hash line every N frames (default: the recording's)\n"
           "  --show-state       with --replay: the hashed state itself at the end, as text\n"
           "  --bot              let the scripted player play offscreen (with --record: recorded too)\n"
           "  --random           with --bot: tap, drag and press back at random instead\n"
           "  --seed N           the seed of the session (0 to 4294967295)\n"
           "  --frames N         with --bot: how many frames to play (default 36000)\n"
           "  --seconds S        with --bot: stop after S seconds of wall-clock time too\n"
           "  --until GOAL       with --bot: play for game-over, boss-beaten, endless-prop, video-revive or "
           "daily-week\n"
           "  --progress JSON    with --bot: the saved progress to start from\n";
}

std::optional<SessionOptions> SessionOptions::parse(const std::vector<std::string>& arguments,
                                                    std::string& error)
{
    SessionOptions options;
    bool bot = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // An option with a value must be listed here as well as in the branches below; otherwise
        // its value is read as the next option and refused as unknown.
        const bool takesValue = name == "--record" || name == "--replay" || name == "--hash-every" ||
                                name == "--seed" || name == "--frames" || name == "--seconds" ||
                                name == "--until" || name == "--progress";
        if (takesValue && i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        // Stepping i past the value makes the loop go on with the next option name. Where an
        // option is given twice the later value stays: '--seed 1 --seed 2' leaves 2.
        const std::string value = takesValue ? arguments[++i] : std::string();
        if (name == "--record" || name == "--replay") {
            (name == "--record" ? options.recordPath : options.replayPath) = value;
        } else if (name == "--hash-every" || name == "--frames" || name == "--seconds" || name == "--seed") {
            // Seed and hash interval are stored in 32 bits, so this bound lets the casts below
            // lose nothing.
            const std::uint64_t highest = name == "--frames" ? 1000000000000ull : 0xFFFFFFFFull;
            const auto number = wholeNumber(value, highest);
            // 0 is a valid seed but no valid count. A 0 left in hashEvery or seconds therefore
            // means that the option was not given.
            if (!number || (name != "--seed" && *number == 0)) {
                error = name + " takes a whole number" + (name == "--seed" ? "" : " above 0") + ", not '" +
                        value + "'";
                return std::nullopt;
            }
            if (name == "--seed") {
                options.seed = static_cast<std::uint32_t>(*number);
            } else if (name == "--frames") {
                options.frames = *number;
            } else if (name == "--seconds") {
                options.seconds = *number;
            } else {
                options.hashEvery = static_cast<std::uint32_t>(*number);
            }
        } else if (name == "--until") {
            const auto goal = goalNamed(value);
            if (!goal) {
                error =
                    "--until takes game-over, boss-beaten, endless-prop, video-revive or daily-week, not '" +
                    value + "'";
                return std::nullopt;
            }
            options.goal = *goal;
        } else if (name == "--progress") {
            options.startProgress = value;
        } else if (name == "--bot") {
            // Kept aside instead of setting the mode at once, since a --replay later on the line
            // still has to be refused.
            bot = true;
        } else if (name == "--show-state") {
            options.showState = true;
        } else if (name == "--random") {
            options.random = true;
        } else {
            error = "unknown option '" + name + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the clash is found whichever option comes first.
    if (!options.replayPath.empty() && (bot || !options.recordPath.empty())) {
        error = "--replay goes alone: it neither records nor plays";
        return std::nullopt;
    }
    // The bot comes before the recorder: '--bot --record FILE' gives Mode::Bot with recordPath
    // set, and the bot session is recorded. With none of the three the game is simply played.
    options.mode = !options.replayPath.empty()   ? Mode::Replay
                   : bot                         ? Mode::Bot
                   : !options.recordPath.empty() ? Mode::Record
                                                 : Mode::Play;
    return options;
}

} // namespace session
