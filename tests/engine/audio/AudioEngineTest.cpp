/*
 * Plays short generated tones through the engine on a running mixer and watches them by state
 * queries, finish callbacks and the measured output level. The engine is one shared instance, so
 * each test closes it again when it finishes, while the tone files are written once for the suite.
 * A sound that runs out is not yet over: its state changes and its callback runs when
 * deliverFinishedCallbacks() is called, either directly, inside the waiting helper or by stepping
 * frames. Where time has to pass, a longer tone or a number of mixer buffers serves as the clock
 * instead of a sleep.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundFile.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/WaitUntil.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

namespace {

using engine::AudioEngine;
using PlayState = engine::AudioEngine::PlayState;

class AudioEngineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // VELMORA_DATA_DIR has to be set before the suite starts: getenv returns null for an unset
        // variable, and a path must not be built from null.
        folder = std::filesystem::path(std::getenv("VELMORA_DATA_DIR")) / "audio-engine";
        std::filesystem::create_directories(folder);
        velmora_test::writeToneWav(path("blip.wav"), 0.08);
        velmora_test::writeToneWav(path("tone.wav"), 0.4, 330.0);
        // Starts like a WAV file but has no valid chunks, so it opens and then fails to decode,
        // unlike the missing file. The temporary stream is closed at the end of the statement,
        // which puts the text on disk before a test reads it.
        std::ofstream(path("broken.wav")) << "RIFF but not a sound";
    }

    // Also runs after a failed ASSERT, so a looping play cannot sound on into the next test and
    // upset its play count or peak level.
    void TearDown() override { audio.end(); }

    static std::string path(const std::string& name) { return (folder / name).string(); }

    // Delivery has to be part of the wait: a play that ran out still reads Playing until it is
    // delivered, so polling the state alone would never succeed. Callbacks of other finished plays
    // may run in here too.
    bool waitUntilOver(int audioId)
    {
        return velmora_test::waitUntil([&] { return audio.getState(audioId) == PlayState::Over; },
                                      [&] { audio.deliverFinishedCallbacks(); });
    }

    static inline std::filesystem::path folder;
    AudioEngine& audio = AudioEngine::instance();
};

TEST_F(AudioEngineTest, FilesThatCannotBePlayedGiveANegativeIdAndOneLogLine)
{
    // Each turn has its own capture, so the count of one holds for each file rather than for both
    // together.
    for (const char* name : {"missing.wav", "broken.wav"}) {
        velmora_test::ConsoleCapture console;
        EXPECT_LT(audio.play2d(path(name)), 0) << name;
        EXPECT_EQ(console.lines().size(), 1u) << name;
        EXPECT_TRUE(console.contains("cannot play \"" + path(name) + "\"")) << name;
    }
    EXPECT_FALSE(audio.preload(path("missing.wav")));
    EXPECT_TRUE(audio.preload(path("blip.wav")));
    // Neither the failed plays nor the two preloads may leave an entry behind: preloading decodes
    // a file without starting it.
    EXPECT_EQ(audio.getPlayCount(), 0u);
}

TEST_F(AudioEngineTest, ADecodedFilePlaysFromTheCacheWithoutTouchingTheFile)
{
    // Uses a file of its own because it gets deleted; the suite's shared tones are written just
    // once.
    velmora_test::writeToneWav(path("gone.wav"), 0.08);
    ASSERT_TRUE(audio.preload(path("gone.wav")));
    std::filesystem::remove(path("gone.wav"));
    EXPECT_GE(audio.play2d(path("gone.wav")), 0);
    EXPECT_TRUE(audio.preload(path("gone.wav")));
}

TEST_F(AudioEngineTest, PrefetchedFilesAreDecodedAheadAndTheirFirstPlayTakesThem)
{
    velmora_test::writeToneWav(path("ahead.wav"), 0.3);
    audio.prefetch(path("ahead.wav"));
    // Asking twice for one file, or for files that cannot be decoded, must do no harm. The
    // failures show later, at the play.
    audio.prefetch(path("ahead.wav"));
    audio.prefetch(path("broken.wav"));
    audio.prefetch(path("missing.wav"));
    const int ahead = audio.play2d(path("ahead.wav"));
    EXPECT_GE(ahead, 0);
    // Taken into the cache by that play: the file is not needed again.
    std::filesystem::remove(path("ahead.wav"));
    EXPECT_GE(audio.play2d(path("ahead.wav")), 0);
    // A file that cannot be played says so at its play, once.
    velmora_test::ConsoleCapture console;
    EXPECT_LT(audio.play2d(path("broken.wav")), 0);
    EXPECT_EQ(console.lines().size(), 1u);

    // Prefetched and never played: the end frees it (the leak check would tell).
    velmora_test::writeToneWav(path("unplayed.wav"), 0.3);
    audio.prefetch(path("unplayed.wav"));
    // TearDown calls end() once more, so ending an engine that has already ended has to work.
    audio.end();
}

TEST_F(AudioEngineTest, EveryPlayGetsANewLargerId)
{
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i) {
        // Looping keeps all 40 plays sounding, so the count at the end does not depend on how fast
        // the loop runs.
        ids.push_back(audio.play2d(path("tone.wav"), true));
    }
    // Stops the newest play, whose id would be the first to come back if ids were reused. The
    // count is then 40 - 1 + 1 = 40, with no delivery needed to drop the stopped one.
    audio.stop(ids.back());
    ids.push_back(audio.play2d(path("tone.wav")));
    for (std::size_t i = 1; i < ids.size(); ++i) {
        EXPECT_GT(ids[i], ids[i - 1]);
    }
    EXPECT_GE(ids.front(), 0);
    EXPECT_EQ(audio.getPlayCount(), 40u) << "more plays than the first channels still all sound";
}

TEST_F(AudioEngineTest, IdsThatAreOverOrNeverExistedAreHarmless)
{
    const int ended = audio.play2d(path("blip.wav"));
    ASSERT_GE(ended, 0);
    ASSERT_TRUE(waitUntilOver(ended));
    // The witness: if a stale id still reached some channel, this play could end up paused,
    // stopped or at volume 0.2 instead of 0.5.
    const int sounding = audio.play2d(path("tone.wav"), true, 0.5f);
    for (int audioId : {ended, engine::kInvalidAudioId, 99999}) {
        audio.pause(audioId);
        audio.resume(audioId);
        audio.setVolume(audioId, 0.2f);
        audio.setLoop(audioId, true);
        audio.setFinishCallback(audioId, [](int, const std::string&) { FAIL() << "never called"; });
        audio.stop(audioId);
        EXPECT_EQ(audio.getState(audioId), PlayState::Over);
        EXPECT_FALSE(audio.isLoop(audioId));
    }
    // Gives a callback wrongly kept for a dead id its chance to run and fail the test.
    audio.deliverFinishedCallbacks();
    EXPECT_EQ(audio.getState(sounding), PlayState::Playing);
    EXPECT_FLOAT_EQ(audio.getVolume(sounding), 0.5f);
}

TEST_F(AudioEngineTest, APlayThatRunsOutReportsOnceOnTheGameThread)
{
    struct Report
    {
        int audioId;
        std::string filePath;
        std::thread::id thread;
    };
    std::vector<Report> reports;
    const int audioId = audio.play2d(path("blip.wav"));
    // Setting the callback after the start loses nothing: even if the blip has already run out,
    // the play stays open until this thread delivers it.
    audio.setFinishCallback(audioId, [&](int id, const std::string& filePath) {
        reports.push_back({id, filePath, std::this_thread::get_id()});
    });

    ASSERT_TRUE(waitUntilOver(audioId));
    // Further deliveries would bring out a second report of the same play.
    for (int i = 0; i < 5; ++i) {
        audio.deliverFinishedCallbacks();
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].audioId, audioId);
    EXPECT_EQ(reports[0].filePath, path("blip.wav"));
    EXPECT_EQ(reports[0].thread, std::this_thread::get_id());
    EXPECT_EQ(audio.getPlayCount(), 0u);
}

TEST_F(AudioEngineTest, ANameIsFoundThroughTheSearchPathsAndReportedAsGiven)
{
    std::string reported;
    // This suite does not write the file, so it must be found on the search paths. The callback
    // gets the short name back, not the resolved path.
    const int audioId = audio.play2d("Music/tap.wav");
    ASSERT_GE(audioId, 0);
    audio.setFinishCallback(audioId, [&](int, const std::string& filePath) { reported = filePath; });
    ASSERT_TRUE(waitUntilOver(audioId));
    EXPECT_EQ(reported, "Music/tap.wav");
}

TEST_F(AudioEngineTest, TheFrameLoopDeliversWhatRanOut)
{
    velmora_test::resetEngine();
    int reports = 0;
    const int audioId = audio.play2d(path("blip.wav"));
    audio.setFinishCallback(audioId, [&](int, const std::string&) { ++reports; });
    // Nothing here calls deliverFinishedCallbacks() directly, so the report can come only from
    // stepping frames.
    EXPECT_TRUE(velmora_test::waitUntil([&] { return reports == 1; }, [] { velmora_test::stepFrames(1); }));
    EXPECT_EQ(audio.getState(audioId), PlayState::Over);
    velmora_test::resetEngine();
}

TEST_F(AudioEngineTest, AFinishCallbackMayStartTheNextPlay)
{
    int replays = 0;
    // A named std::function, because the callback has to hand itself on to the next play. It is
    // captured by reference and must outlive the last delivery. The first and second reports each
    // start another play, the third starts none, which leaves a play count of 0.
    std::function<void(int, const std::string&)> replay = [&](int, const std::string& filePath) {
        if (++replays < 3) {
            audio.setFinishCallback(audio.play2d(filePath), replay);
        }
    };
    audio.setFinishCallback(audio.play2d(path("blip.wav")), replay);
    EXPECT_TRUE(velmora_test::waitUntil([&] { return replays == 3; }, [&] { audio.deliverFinishedCallbacks(); }));
    EXPECT_EQ(audio.getPlayCount(), 0u);
}

TEST_F(AudioEngineTest, StopReportsThePlayAtTheNextDelivery)
{
    int reports = 0;
    const int audioId = audio.play2d(path("tone.wav"), true);
    audio.setFinishCallback(audioId, [&](int, const std::string&) { ++reports; });
    audio.stop(audioId);
    // A stopped play is over at once and only its callback waits, whereas a play that runs out
    // keeps its Playing state until the delivery.
    EXPECT_EQ(audio.getState(audioId), PlayState::Over);
    EXPECT_EQ(reports, 0) << "callbacks wait for the delivery";
    // Stopping it again must not queue a second report.
    audio.stop(audioId);
    audio.deliverFinishedCallbacks();
    audio.deliverFinishedCallbacks();
    EXPECT_EQ(reports, 1);
}

// The longer tone is the clock: while it sounds, the short blip has had time to run out several times.
TEST_F(AudioEngineTest, ALoopingPlayRunsOutOnlyOnceItsLoopIsOff)
{
    // One play loops from its start and the other is switched over while sounding. The clock tone
    // lasts 0.4 s, five times the blip's 0.08 s.
    const int looping = audio.play2d(path("blip.wav"), true);
    const int switchedOn = audio.play2d(path("blip.wav"), false);
    audio.setLoop(switchedOn, true);
    const int clock = audio.play2d(path("tone.wav"));
    ASSERT_TRUE(waitUntilOver(clock));
    EXPECT_EQ(audio.getState(looping), PlayState::Playing);
    EXPECT_EQ(audio.getState(switchedOn), PlayState::Playing);
    EXPECT_TRUE(audio.isLoop(looping));

    audio.setLoop(looping, false);
    audio.setLoop(switchedOn, false);
    EXPECT_TRUE(waitUntilOver(looping));
    EXPECT_TRUE(waitUntilOver(switchedOn));
}

TEST_F(AudioEngineTest, APausedPlayStandsStillUntilResumed)
{
    const int paused = audio.play2d(path("blip.wav"));
    audio.pause(paused);
    // Without the pause the 0.08 s blip would be long finished when this 0.4 s tone is over.
    const int clock = audio.play2d(path("tone.wav"));
    ASSERT_TRUE(waitUntilOver(clock));
    EXPECT_EQ(audio.getState(paused), PlayState::Paused);
    audio.resume(paused);
    EXPECT_EQ(audio.getState(paused), PlayState::Playing);
    EXPECT_TRUE(waitUntilOver(paused));
}

TEST_F(AudioEngineTest, ResumeAllResumesOnlyWhatPauseAllPaused)
{
    const int pausedAlone = audio.play2d(path("tone.wav"), true);
    const int sounding = audio.play2d(path("tone.wav"), true);
    // Paused before pauseAll(), so resumeAll() has to tell it from the plays that pauseAll()
    // itself halted.
    audio.pause(pausedAlone);
    audio.pauseAll();
    EXPECT_EQ(audio.getState(sounding), PlayState::Paused);
    audio.resumeAll();
    EXPECT_EQ(audio.getState(sounding), PlayState::Playing);
    EXPECT_EQ(audio.getState(pausedAlone), PlayState::Paused);
}

TEST_F(AudioEngineTest, VolumeReachesAPlayWhileItSounds)
{
    // Volumes are clamped to the range 0 to 1: 3.0 becomes 1.0 here, and -1.0 becomes 0.0 below.
    const int audioId = audio.play2d(path("tone.wav"), true, 3.0f);
    EXPECT_FLOAT_EQ(audio.getVolume(audioId), 1.0f);
    velmora_test::AudioOutputMeter meter;
    ASSERT_TRUE(meter.waitForBuffers(3));
    EXPECT_GT(meter.takePeak(), 8000);

    audio.setVolume(audioId, -1.0f);
    EXPECT_FLOAT_EQ(audio.getVolume(audioId), 0.0f);
    // These two buffers may still hold sound mixed at the old volume, so their peak is thrown away
    // and only the next three must be silent.
    ASSERT_TRUE(meter.waitForBuffers(2));
    meter.takePeak();
    ASSERT_TRUE(meter.waitForBuffers(3));
    EXPECT_EQ(meter.takePeak(), 0);
}

TEST_F(AudioEngineTest, APlayThatRanOutStaysSilentUntilItIsDelivered)
{
    const int audioId = audio.play2d(path("blip.wav"));
    velmora_test::AudioOutputMeter meter;
    // Some twenty mixer buffers are about half a second: the blip ran out long before their end.
    ASSERT_TRUE(meter.waitForBuffers(20));
    // Drops the peak that contains the blip itself, leaving the silence after it to be measured
    // alone.
    meter.takePeak();
    ASSERT_TRUE(meter.waitForBuffers(3));
    EXPECT_EQ(meter.takePeak(), 0) << "a play that ran out must not wrap round to its start";
    EXPECT_EQ(audio.getState(audioId), PlayState::Playing) << "not delivered yet";
    audio.deliverFinishedCallbacks();
    EXPECT_EQ(audio.getState(audioId), PlayState::Over);
}

TEST_F(AudioEngineTest, ASoundReadFromAFileHoldsItsSamplesAndNoMore)
{
    // Mono at half the output rate: the converter resamples and doubles the channels.
    velmora_test::writeToneWav(path("long.wav"), 2.0);
    // Mix_LoadWAV converts to the output format and needs an open audio device, so the engine has
    // to be in use before the chunks are loaded.
    ASSERT_TRUE(audio.preload(path("blip.wav")));
    std::string error;
    Mix_Chunk* fitted = engine::readSoundFile(path("long.wav"), error);
    ASSERT_NE(fitted, nullptr) << error;
    Mix_Chunk* converted = Mix_LoadWAV(path("long.wav").c_str());
    ASSERT_NE(converted, nullptr);

    ASSERT_EQ(fitted->alen, converted->alen);
    EXPECT_EQ(std::memcmp(fitted->abuf, converted->abuf, fitted->alen), 0);
    // Both sizes are in bytes. malloc_usable_size gives the real size of the heap block, so up to
    // 4096 bytes of slack are allowed.
    EXPECT_LT(malloc_usable_size(fitted->abuf), fitted->alen + 4096u);
    // Guards the comparison: should this fail, the library already trims its buffer and the fitted
    // copy saves little.
    EXPECT_GT(malloc_usable_size(converted->abuf), 2u * converted->alen) << "the converter's buffer is no larger";
    Mix_FreeChunk(converted);
    // The fitted chunk is released like one of the library's own, so its buffer must come from an
    // allocator that Mix_FreeChunk can free to.
    Mix_FreeChunk(fitted);

    EXPECT_EQ(engine::readSoundFile(path("broken.wav"), error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
