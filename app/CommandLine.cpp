/*
 * Turns the program's arguments into ProgramOptions or into one error message, by looking each
 * argument up in a single static table. An entry joins an option's names and help text to a
 * function that checks the value and stores it, so parsing and the help listing share the same
 * data and the parser needs no code for a particular option. Arguments are taken from left to
 * right and the first problem ends the parse. The options set up to that point stay in the result
 * beside the error, so ok() has to be checked before options() is used.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "session/GameBot.h"

namespace {

constexpr const char* kProgramName = "velmora";
// A quarter of the default window is still playable; four times it fills a large screen.
constexpr float kMinScale = 0.25f;
constexpr float kMaxScale = 4.0f;

/// Sets the option from its value (empty for a switch); false, with the reason, for a bad value.
using ApplyOption = std::function<bool(ProgramOptions&, const std::string& value, std::string& reason)>;

// One row of the option table. The pointers own nothing; they refer to string literals, which last
// as long as the program.
struct OptionSpec
{
    const char* name;
    /// A one-letter form ("-h"); null when there is none.
    const char* shortName;
    /// The value's name in the help ("DIR", "N"); null for a switch.
    const char* valueName;
    const char* help;
    // Runs at each occurrence of the option, so the last one wins: "--scale 1 --scale 2" leaves 2.
    // The reason must complete the sentence "option X needs ...".
    ApplyOption apply;
};

// Leaves `count` untouched when the text is refused. Zero is refused because frames, hashEvery and
// seconds use 0 to mean that no number was given.
bool readCount(const std::string& text, std::uint64_t& count, std::string& reason)
{
    // strtoull sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would reject a good number.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // strtoull accepts a leading minus and wraps the result, turning "-1" into
    // 18446744073709551615, hence the test of the first character. Text after the digits leaves
    // `end` short of the terminator, as the x in "12x" does.
    if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE || value == 0) {
        reason = "a whole number of at least 1";
        return false;
    }
    count = value;
    return true;
}

bool readScale(const std::string& text, float& scale, std::string& reason)
{
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof also reads "nan" and "inf". A NaN compares false with both limits, so the range test
    // alone would let it through. The limits themselves are accepted.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value < kMinScale || value > kMaxScale) {
        reason = "a number from 0.25 to 4";
        return false;
    }
    scale = value;
    return true;
}

// The member pointer is captured by value, so the returned function can outlive this call. An
// empty path is refused because an empty field stands for an option that was not given:
// "--record=" would otherwise silently record nothing.
ApplyOption setText(std::string ProgramOptions::*field)
{
    return [field](ProgramOptions& options, const std::string& value, std::string& reason) {
        if (value.empty()) {
            reason = "a path that is not empty";
            return false;
        }
        options.*field = value;
        return true;
    };
}

// Cannot fail: parse() has already turned away a switch written with a value, so there is nothing
// left to check.
ApplyOption setSwitch(bool ProgramOptions::*field)
{
    return [field](ProgramOptions& options, const std::string&, std::string&) {
        options.*field = true;
        return true;
    };
}

// Accepts 0, unlike readCount, since seedGiven and not the number tells whether a seed was set.
bool readSeed(const std::string& text, std::uint32_t& seed, std::string& reason)
{
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // For empty text strtoull returns 0 with `end` on the terminator, which would pass as seed 0
    // without the first test. The upper bound keeps the cast below from dropping high bits:
    // 4294967296 would become 0.
    if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE || value > 0xFFFFFFFFull) {
        reason = "a whole number from 0 to 4294967295";
        return false;
    }
    seed = static_cast<std::uint32_t>(value);
    return true;
}

/// Every option of the program, in the order --help lists them.
const std::vector<OptionSpec>& optionTable()
{
    // Built on the first call and then kept unchanged, so the entry pointers that findOption
    // returns stay valid.
    static const std::vector<OptionSpec> table = {
        {"--help", "-h", nullptr, "print this list and exit", setSwitch(&ProgramOptions::help)},
        {"--version", nullptr, nullptr, "print the program's version and exit", setSwitch(&ProgramOptions::version)},
        {"--data-dir", nullptr, "DIR", "the writable folder of the progress and the log (wins over VELMORA_DATA_DIR)",
         setText(&ProgramOptions::dataFolder)},
        {"--assets", nullptr, "DIR", "the assets root (wins over VELMORA_ASSETS)", setText(&ProgramOptions::assetsFolder)},
        {"--scale", nullptr, "FACTOR", "the window's size: 768 x 1024 pixels times FACTOR, from 0.25 to 4 (default 1)",
         [](ProgramOptions& options, const std::string& value, std::string& reason) {
             return readScale(value, options.scale, reason);
         }},
        {"--offscreen", nullptr, nullptr, "draw without a window, even when a display is there",
         setSwitch(&ProgramOptions::offscreen)},
        {"--frames", nullptr, "N", "end after N frames, saving the progress as closing the window does",
         [](ProgramOptions& options, const std::string& value, std::string& reason) {
             return readCount(value, options.frames, reason);
         }},
        {"--screenshot", nullptr, "FILE", "write the last frame to FILE as a PNG when the run ends",
         setText(&ProgramOptions::screenshotPath)},
        {"--fast", nullptr, nullptr, "draw frames back to back instead of 60 a second", setSwitch(&ProgramOptions::fast)},
        {"--record", nullptr, "FILE", "record the session into FILE (see docs/sessions.md)",
         setText(&ProgramOptions::recordPath)},
        {"--replay", nullptr, "FILE", "replay the recording FILE offscreen at full speed, printing its state hashes",
         setText(&ProgramOptions::replayPath)},
        {"--hash-every", nullptr, "N", "with --replay: a hash line every N frames (default: the recording's)",
         [](ProgramOptions& options, const std::string& value, std::string& reason) {
             return readCount(value, options.hashEvery, reason);
         }},
        {"--show-state", nullptr, nullptr, "with --replay: print the hashed state at the end",
         setSwitch(&ProgramOptions::showState)},
        {"--bot", nullptr, nullptr, "let the scripted player play offscreen, checking the invariants (--frames: 36000)",
         setSwitch(&ProgramOptions::bot)},
        {"--random", nullptr, nullptr, "with --bot: tap, drag and press back at random", setSwitch(&ProgramOptions::random)},
        {"--seed", nullptr, "N", "the session's seed: the game's generator and the bot's choices",
         [](ProgramOptions& options, const std::string& value, std::string& reason) {
             // Tells a typed seed of 1 from the field's default, which is also 1.
             options.seedGiven = true;
             return readSeed(value, options.seed, reason);
         }},
        {"--seconds", nullptr, "S", "with --bot: stop after S seconds as well",
         [](ProgramOptions& options, const std::string& value, std::string& reason) {
             return readCount(value, options.seconds, reason);
         }},
        {"--draw-every", nullptr, "N", "with --bot: draw one frame in N (default 1), still checking every frame",
         [](ProgramOptions& options, const std::string& value, std::string& reason) {
             return readCount(value, options.drawEvery, reason);
         }},
        {"--until", nullptr, "GOAL", "with --bot: play for game-over, boss-beaten, endless-prop, video-revive or daily-week",
         [](ProgramOptions& options, const std::string& value, std::string& reason) {
             // Checked here so that a misspelt goal ends as a usage error; when the bot session is
             // set up, an unknown name just falls back to no goal.
             if (!session::goalNamed(value)) {
                 reason = "game-over, boss-beaten, endless-prop, video-revive or daily-week";
                 return false;
             }
             options.goal = value;
             return true;
         }},
        {"--progress", nullptr, "JSON", "with --bot: the saved progress to start from ('' for a first start)",
         [](ProgramOptions& options, const std::string& value, std::string&) {
             // An empty value is allowed here, so the text alone cannot tell "--progress ''" from
             // a missing option.
             options.startProgressGiven = true;
             options.startProgress = value;
             return true;
         }},
    };
    return table;
}

// Matches whole names only, so a shortened "--vers" is not found. Returns null when no entry fits.
const OptionSpec* findOption(const std::string& name)
{
    for (const OptionSpec& spec : optionTable()) {
        if (name == spec.name || (spec.shortName != nullptr && name == spec.shortName)) {
            return &spec;
        }
    }
    return nullptr;
}

std::string withHelpHint(const std::string& problem)
{
    return std::string(kProgramName) + ": " + problem + "\nTry '" + kProgramName + " --help' for the options.";
}

} // namespace

// Starts at 1 to skip the program's name; without further arguments the result holds the defaults
// and no error.
CommandLine CommandLine::parse(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.emplace_back(argv[index]);
    }
    return parse(arguments);
}

CommandLine CommandLine::parse(const std::vector<std::string>& arguments)
{
    CommandLine parsed;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const std::size_t equals = argument.find('=');
        // Only arguments starting with "--" are split, and at the first '=', so a value may
        // contain more of them: "--data-dir=a=b" gives "a=b". "-h=x" stays whole and is reported
        // as unknown.
        const bool inlineValue = argument.rfind("--", 0) == 0 && equals != std::string::npos;
        const std::string name = inlineValue ? argument.substr(0, equals) : argument;
        const OptionSpec* spec = findOption(name);
        if (spec == nullptr) {
            parsed.m_error = withHelpHint(argument.rfind('-', 0) == 0 ? "unknown option '" + argument + "'"
                                                                      : "unexpected argument '" + argument + "'");
            return parsed;
        }
        std::string value;
        if (spec->valueName == nullptr) {
            if (inlineValue) {
                parsed.m_error = withHelpHint("option '" + name + "' takes no value");
                return parsed;
            }
        } else if (inlineValue) {
            value = argument.substr(equals + 1);
        } else if (index + 1 < arguments.size()) {
            // The next argument is taken as the value even if it starts with a dash. Advancing the
            // index here keeps the loop from reading it again as an option.
            value = arguments[++index];
        } else {
            parsed.m_error = withHelpHint("option '" + name + "' needs a value (" + spec->valueName + ")");
            return parsed;
        }
        std::string reason;
        // With "--scale 9" the message says: option '--scale' needs a number from 0.25 to 4, not
        // '9'.
        if (!spec->apply(parsed.m_options, value, reason)) {
            parsed.m_error = withHelpHint("option '" + name + "' needs " + reason + ", not '" + value + "'");
            return parsed;
        }
    }
    return parsed;
}

std::string CommandLine::usage()
{
    std::string text = std::string("Usage: ") + kProgramName + " [OPTION]...\n" +
                       "Plays the game in a window, or offscreen when there is no display.\n\nOptions:\n";
    for (const OptionSpec& spec : optionTable()) {
        std::string left = spec.shortName != nullptr ? std::string(spec.shortName) + ", " + spec.name : spec.name;
        if (spec.valueName != nullptr) {
            left += std::string(" ") + spec.valueName;
        }
        constexpr std::size_t kHelpColumn = 22;
        // Pads to the help column but keeps at least two spaces, so a long entry pushes its help
        // to the right and is not cut: 8 characters grow to 22, while 21 would grow to 23.
        left.resize(std::max(left.size() + 2, kHelpColumn), ' ');
        text += "  " + left + spec.help + "\n";
    }
    text += "\nExit status: 0 after a normal end, 1 when the game cannot start, 2 for a bad command line,\n"
            "128 + the signal's number after an end asked for by SIGINT, SIGTERM or SIGHUP.\n";
    return text;
}

std::string CommandLine::versionText()
{
    return std::string(kProgramName) + " " + VELMORA_VERSION;
}
