// The program's command line: every option sets what it says, and every mistake is refused with
// a message that names it.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, NoArgumentsRunTheGameAsBefore)
{
    // An empty list must leave the defaults in place. Frames at 0 can only mean that the option
    // was not given, since the table of mistakes below shows "--frames 0" being refused; a scale
    // of 1 is an ordinary value that could also be asked for.
    const CommandLine parsed = CommandLine::parse({});
    ASSERT_TRUE(parsed.ok());
    const ProgramOptions& options = parsed.options();
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.offscreen);
    EXPECT_FALSE(options.fast);
    EXPECT_EQ(options.frames, 0u);
    EXPECT_EQ(options.scale, 1.0f);
    EXPECT_EQ(options.dataFolder, "");
    EXPECT_EQ(options.screenshotPath, "");
}

TEST(CommandLine, OptionsTakeTheirValueAfterASpaceOrAnEqualsSign)
{
    // Both ways of giving a value are mixed in one line, with the switches between them, so an
    // option that took one argument too many or too few would spoil its neighbour's value as well.
    const CommandLine parsed =
        CommandLine::parse({"--data-dir", "/tmp/save", "--assets=/opt/assets", "--scale", "0.5", "--offscreen",
                            "--frames=600", "--screenshot", "shot=1.png", "--fast"});
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const ProgramOptions& options = parsed.options();
    EXPECT_EQ(options.dataFolder, "/tmp/save");
    EXPECT_EQ(options.assetsFolder, "/opt/assets");
    EXPECT_EQ(options.scale, 0.5f);
    EXPECT_TRUE(options.offscreen);
    EXPECT_EQ(options.frames, 600u);
    EXPECT_EQ(options.screenshotPath, "shot=1.png") << "only the option's own '=' splits";
    EXPECT_TRUE(options.fast);

    EXPECT_TRUE(CommandLine::parse({"-h"}).options().help);
    EXPECT_TRUE(CommandLine::parse({"--version"}).options().version);
}

TEST(CommandLine, MistakesAreRefusedWithTheirReason)
{
    // Each case holds the arguments and a part of the message they must bring. An empty value, as
    // in "--scale=", counts as given and is refused for what it is, not as missing. In the last
    // case the "--help" that follows does not excuse the unknown option before it.
    const struct
    {
        std::vector<std::string> arguments;
        const char* named;
    } cases[] = {
        {{"--fulscreen"}, "unknown option '--fulscreen'"},
        {{"-x"}, "unknown option '-x'"},
        {{"savegame.json"}, "unexpected argument 'savegame.json'"},
        {{"--frames"}, "'--frames' needs a value (N)"},
        {{"--frames", "0"}, "a whole number of at least 1, not '0'"},
        {{"--frames", "-5"}, "not '-5'"},
        {{"--frames", "12x"}, "not '12x'"},
        {{"--frames", "99999999999999999999999"}, "a whole number"},
        {{"--scale", "nan"}, "a number from 0.25 to 4, not 'nan'"},
        {{"--scale", "5"}, "not '5'"},
        {{"--scale="}, "not ''"},
        {{"--data-dir="}, "a path that is not empty"},
        {{"--fast=yes"}, "'--fast' takes no value"},
        {{"--offscreen", "--bogus", "--help"}, "unknown option '--bogus'"},
    };
    for (const auto& mistake : cases) {
        const CommandLine parsed = CommandLine::parse(mistake.arguments);
        EXPECT_FALSE(parsed.ok()) << mistake.named;
        EXPECT_NE(parsed.error().find(mistake.named), std::string::npos) << parsed.error();
        // Whatever the mistake, the message also tells the user where to find the options.
        EXPECT_NE(parsed.error().find("velmora --help"), std::string::npos) << parsed.error();
    }
}

TEST(CommandLine, TheHelpListsEveryOptionWithItsValue)
{
    const std::string usage = CommandLine::usage();
    for (const char* line : {"-h, --help", "--version", "--data-dir DIR", "--assets DIR", "--scale FACTOR",
                             "--offscreen", "--frames N", "--screenshot FILE", "--fast"}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(CommandLine::versionText().rfind("velmora ", 0), 0u);
}

} // namespace
