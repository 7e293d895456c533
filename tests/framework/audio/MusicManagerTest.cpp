/*
 * Plays sounds from the game's table through the music manager and checks the outcome on the audio
 * engine itself. The manager's play calls return the audio ids under which the engine is then
 * asked for state, volume and looping. Sounds run in real time, so tests that need an ending wait
 * for it. Finish callbacks arrive when deliverFinishedCallbacks() is called, so a test has to pump
 * them before checking their effects. The manager is new for each test, but the engine is a shared
 * instance that the fixture shuts down after each one.
 */
#include "framework/audio/MusicManager.h"

#include "engine/audio/AudioEngine.h"
#include "framework/config/ExcelParser.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using engine::AudioEngine;
using PlayState = engine::AudioEngine::PlayState;

// Every sound id that the game's code plays.
const std::vector<int> kGameSoundIds = {3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
constexpr int kTap = 19;
constexpr int kBossWarning = 16;
constexpr int kVolley = 15;
constexpr int kPlayMusic = 4;
constexpr int kBossMusic = 3;

// A manager of its own per test, on the game's real sound table and files.
class MusicManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { sounds.initMusicData("Text/Music.dat", "Music"); }
    // The engine outlives the test, so its sounds have to be ended here; a later test expects a
    // play count of zero.
    void TearDown() override { audio.end(); }

    // Finished callbacks are delivered as part of the waiting, so a sound's own callback may
    // already have run when this returns.
    bool waitUntilOver(int audioId)
    {
        return velmora_test::waitUntil([&] { return audio.getState(audioId) == PlayState::Over; },
                                      [&] { audio.deliverFinishedCallbacks(); });
    }

    AudioEngine& audio = AudioEngine::instance();
    ruvo::MusicManager sounds;
};

TEST_F(MusicManagerTest, EveryRowOfTheSoundTableNamesAFileTheBackendCanOpen)
{
    ruvo::ExcelParser table;
    table.parser("Text/Music.dat");
    std::set<int> listed;
    // Counting starts at 1, so row 0 is not taken as a sound. Column 0 holds the id, which stoi
    // has to be able to read, and column 1 the file name inside "Music".
    for (unsigned int row = 1; row < table.getRowCount(); ++row) {
        listed.insert(std::stoi(table.getContext(row, 0)));
        const std::string file = "Music/" + table.getContext(row, 1);
        EXPECT_TRUE(audio.preload(file)) << file;
    }
    for (int soundId : kGameSoundIds) {
        EXPECT_EQ(listed.count(soundId), 1u) << "sound id " << soundId;
        const int audioId = sounds.playEffect(soundId, false);
        EXPECT_GE(audioId, 0) << "sound id " << soundId;
        // Each effect is stopped right after it starts, so the sixteen do not pile up in the
        // engine.
        sounds.stopEffect(audioId);
    }
}

TEST_F(MusicManagerTest, ASecondInitChangesNeitherTableNorFolder)
{
    sounds.initMusicData("Text/Missing.dat", "Elsewhere");
    std::string reported;
    const int audioId = sounds.playEffect(kTap, false, [&](int, const std::string& path) { reported = path; });
    ASSERT_GE(audioId, 0);
    ASSERT_TRUE(waitUntilOver(audioId));
    // The path that the callback reports shows both parts at once: the id was still found in the
    // first table, and the folder is not "Elsewhere".
    EXPECT_EQ(reported, "Music/tap.wav");
}

TEST_F(MusicManagerTest, PlayingTheSameMusicAgainRestartsIt)
{
    const int first = sounds.playMusic(kPlayMusic, true);
    const int second = sounds.playMusic(kPlayMusic, true);
    ASSERT_GE(first, 0);
    // A restart is a new sound with a higher id, while the old id is over.
    EXPECT_GT(second, first);
    EXPECT_EQ(audio.getState(first), PlayState::Over);
    EXPECT_EQ(audio.getState(second), PlayState::Playing);
    EXPECT_TRUE(audio.isLoop(second));
}

TEST_F(MusicManagerTest, ATrackStartedWhileMusicIsOffWaitsForResumeMusic)
{
    const int menu = sounds.playMusic(kPlayMusic, true);
    sounds.pauseMusic();
    EXPECT_EQ(audio.getState(menu), PlayState::Paused);

    // Started without looping while music is paused: it still ends the menu track, but begins
    // paused itself. That it loops after resumeMusic() is therefore the doing of the resume and
    // not of this call.
    const int boss = sounds.playMusic(kBossMusic, false);
    EXPECT_EQ(audio.getState(menu), PlayState::Over);
    EXPECT_EQ(audio.getState(boss), PlayState::Paused);
    // Pausing and resuming everything must not undo the separate pause of the music.
    sounds.pauseAll();
    sounds.resumeAll();
    EXPECT_EQ(audio.getState(boss), PlayState::Paused) << "the trip to the background keeps it paused";

    sounds.resumeMusic();
    EXPECT_EQ(audio.getState(boss), PlayState::Playing);
    EXPECT_TRUE(audio.isLoop(boss)) << "resumed music loops";
}

TEST_F(MusicManagerTest, EffectVolumeZeroSilencesEffectsStillPlaying)
{
    const int warning = sounds.playEffect(kBossWarning, false);
    ASSERT_GE(warning, 0);
    velmora_test::AudioOutputMeter meter;
    ASSERT_TRUE(meter.waitForBuffers(3));
    EXPECT_GT(meter.takePeak(), 1000);

    sounds.setEffectVolume(0.0f);
    ASSERT_TRUE(meter.waitForBuffers(2));
    // Throws away the peak gathered so far, since those buffers may hold sound mixed before the
    // volume changed; only the next three buffers count.
    meter.takePeak();
    ASSERT_TRUE(meter.waitForBuffers(3));
    EXPECT_EQ(meter.takePeak(), 0);
    // Silenced is not stopped: the effect runs on at volume zero.
    EXPECT_EQ(audio.getState(warning), PlayState::Playing);
    EXPECT_FLOAT_EQ(audio.getVolume(sounds.playEffect(kTap, false)), 0.0f) << "later effects too";
}

TEST_F(MusicManagerTest, ANegativeVolumeKeepsTheStoredOneAndAppliesIt)
{
    const int music = sounds.playMusic(kPlayMusic, true);
    sounds.setMusicVolume(0.5f);
    // Changes the volume on the engine without telling the manager, so 0.5 can return only if the
    // negative value makes the manager apply its stored volume again.
    audio.setVolume(music, 1.0f);
    sounds.setMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(sounds.getMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.getVolume(music), 0.5f);
    sounds.setEffectVolume(-1.0f);
    // No effect volume was set before, so this is the manager's starting value, left alone by the
    // negative one.
    EXPECT_FLOAT_EQ(sounds.getEffectVolume(), 1.0f);
}

TEST_F(MusicManagerTest, AnEffectsFinishCallbackRunsOnceItEnds)
{
    std::vector<std::pair<int, std::string>> calls;
    const int audioId = sounds.playEffect(kTap, false, [&](int id, const std::string& path) {
        calls.emplace_back(id, path);
    });
    ASSERT_GE(audioId, 0);
    ASSERT_TRUE(waitUntilOver(audioId));
    // A second delivery after the sound is over would reveal a callback that runs twice.
    audio.deliverFinishedCallbacks();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, audioId);
    EXPECT_EQ(calls[0].second, "Music/tap.wav");
}

// The vehicle re-arms its fire sound from this callback; a revive stops every effect in between.
TEST_F(MusicManagerTest, StoppingAllEffectsStillRunsTheirFinishCallbacks)
{
    bool readyToFire = false;
    sounds.playEffect(kVolley, false, [&](int, const std::string&) { readyToFire = true; });
    // Stopping does not drop the callback; the delivery that follows runs it, as it would for a
    // sound that reached its end.
    sounds.stopAllEffects();
    audio.deliverFinishedCallbacks();
    EXPECT_TRUE(readyToFire);
}

TEST_F(MusicManagerTest, EndedEffectsAreForgotten)
{
    for (int volley = 0; volley < 100; ++volley) {
        sounds.stopEffect(sounds.playEffect(kTap, false));
    }
    EXPECT_EQ(sounds.getStartedEffectCount(), 0u) << "stopped one by one";
    for (int volley = 0; volley < 10; ++volley) {
        sounds.playEffect(kTap, false);
    }
    sounds.stopAllEffects();
    EXPECT_EQ(sounds.getStartedEffectCount(), 0u) << "stopped all at once";

    const int ranOut = sounds.playEffect(kTap, false);
    // This effect ends without a stop call, so only the warning may be left in the count.
    ASSERT_TRUE(waitUntilOver(ranOut));
    const int playing = sounds.playEffect(kBossWarning, false);
    ASSERT_GE(playing, 0);
    EXPECT_EQ(sounds.getStartedEffectCount(), 1u) << "one that ran out by itself";
    sounds.setEffectVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.getVolume(playing), 0.5f);
}

TEST_F(MusicManagerTest, NamesThatPlayNothingAndUnknownIdsPlayNothing)
{
    velmora_test::ConsoleCapture console;
    // Unknown music ids give 0 while unknown effect ids give -1. Playing by name gives -1 for
    // both, so callers cannot test all failures alike.
    EXPECT_EQ(sounds.playMusic(1, true), 0);
    EXPECT_EQ(sounds.playEffect(2, false), -1);
    bool called = false;
    // The callback of an effect that never started is not kept for later: it has still not run
    // after the delivery below.
    EXPECT_EQ(sounds.playEffect(8, false, [&](int, const std::string&) { called = true; }), -1);
    for (const char* name : {"*", ""}) {
        EXPECT_EQ(sounds.playMusic(name, true), -1) << name;
        EXPECT_EQ(sounds.playEffect(name, false), -1) << name;
    }
    sounds.loadMusic(20);
    audio.deliverFinishedCallbacks();
    EXPECT_FALSE(called);
    EXPECT_EQ(audio.getPlayCount(), 0u);
    EXPECT_TRUE(console.contains("[playMusic]================>ID=1的信息不存在"));
    EXPECT_TRUE(console.contains("[playEffect]================>ID=2的信息不存在"));
    EXPECT_TRUE(console.contains("[playEffect]================>ID=8的信息不存在"));
    EXPECT_TRUE(console.contains("[loadMusic]================>ID=20的信息不存在"));
}

TEST(MusicManagerWithoutTable, PlaysNothingAndLogs)
{
    // initMusicData() is not called, so every id is unknown; the results match those for an id
    // that a loaded table lacks.
    ruvo::MusicManager sounds;
    velmora_test::ConsoleCapture console;
    EXPECT_EQ(sounds.playMusic(kPlayMusic, true), 0);
    EXPECT_EQ(sounds.playEffect(kTap, false), -1);
    EXPECT_TRUE(console.contains("ID=4的信息不存在"));
    EXPECT_TRUE(console.contains("ID=19的信息不存在"));
}

} // namespace
