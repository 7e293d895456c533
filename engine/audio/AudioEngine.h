#pragma once
// The engine's audio engine: sound files played on mixer channels, each play known by an audio id.
//
// Contract:
//  - Every play gets a new id, counting up from 0 over the life of the process; a failed play gives
//    `kInvalidAudioId` (negative). Ids are never reused, so an id whose play has ended, or an id that
//    never existed, is harmless to pass to any operation: it does nothing.
//  - Every operation is called on the game thread. The mixer runs on its own audio thread; a play that
//    runs out is noticed there and reported on the game thread by `deliverFinishedCallbacks()`, which
//    the director's scheduler calls once per frame (priority 0, so before the platform bridges) from
//    the first play on. Until then, or without a frame loop, a play that ran out stays silent.
//  - A finish callback runs once per play, on the game thread, with the play's id and file path, when
//    the play has run out or was stopped. A looping play runs out only after its loop is switched off.
//  - A prefetched file is decoded on a thread of its own; its first play takes it from there.
//  - The audio device opens on first use. Without a device (or with a file the mixer cannot open) a
//    play logs one line and gives `kInvalidAudioId`.
//
// Usage:
//     auto& audio = engine::AudioEngine::instance();
//     int id = audio.play2d("Music/tap.wav", false, 0.8f);
//     audio.setFinishCallback(id, [](int, const std::string& path) { /* ready again */ });
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/host/ResolvedNames.h"

struct Mix_Chunk;

namespace engine {

constexpr int kInvalidAudioId = -1;

class AudioEngine
{
public:
    using FinishCallback = std::function<void(int audioId, const std::string& filePath)>;

    enum class PlayState { Over, Playing, Paused };

    static AudioEngine& instance();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// Plays a file (a name looked up through the file search paths, or a full path) from its start.
    /// The volume is clamped to 0..1. Returns the play's id or `kInvalidAudioId`. The finish callback
    /// is given the path as it was passed here.
    int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f);
    /// Ends a play at once; its finish callback runs at the next delivery.
    void stop(int audioId);
    void stopAll();

    void pause(int audioId);
    void resume(int audioId);
    /// Pauses every play that is sounding; `resumeAll` resumes exactly those, so a play paused on its
    /// own stays paused across a trip to the background.
    void pauseAll();
    void resumeAll();

    /// Clamped to 0..1; reaches a play while it sounds.
    void setVolume(int audioId, float volume);
    /// The play's volume, or 0 for an id that is over.
    float getVolume(int audioId) const;
    /// Switching a loop off lets the play finish the pass it is in, then it ends; switching it on
    /// makes the pass it is in repeat seamlessly.
    void setLoop(int audioId, bool loop);
    bool isLoop(int audioId) const;
    PlayState getState(int audioId) const;

    /// Replaces the play's finish callback; an empty one removes it.
    void setFinishCallback(int audioId, FinishCallback callback);

    /// Decodes a file into the cache so that its first play starts without delay.
    [[nodiscard]] bool preload(const std::string& filePath);
    /// Starts decoding a file into the cache on a thread of its own (opening the device first),
    /// so that its first play, later, finds it decoded or waits only for the rest. Problems are
    /// reported by that play.
    void prefetch(const std::string& filePath);

    /// Ends the plays that ran out on the audio thread and runs the finish callbacks due; a callback may
    /// start or stop plays.
    void deliverFinishedCallbacks();

    /// Stops everything without running finish callbacks, frees the decoded files and closes the device.
    /// The next play opens it again.
    void end();

    /// Every play the mixer is still sounding or holding paused.
    std::size_t getPlayCount() const { return m_plays.size(); }

    /// Shared with the audio thread: the plays that ran out there, waiting for the next delivery.
    struct FinishedQueue
    {
        std::mutex lock;
        std::vector<int> audioIds;
    };

private:
    struct PassTracker;
    struct DeliveryTarget;
    struct Play
    {
        int channel = -1;
        std::string filePath;
        float volume = 1.0f;
        bool paused = false;
        bool pausedByPauseAll = false;
        FinishCallback onFinish;
        std::unique_ptr<PassTracker> tracker;
    };
    using PlayNode = std::map<int, Play>::node_type;

    AudioEngine();
    ~AudioEngine();

    /// A file read into the mixer's format, or why it could not be.
    struct LoadedChunk
    {
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };
    /// Thread-safe once the device is open.
    static LoadedChunk readChunk(const std::string& fullPath);

    bool openDevice();
    Mix_Chunk* loadChunk(const std::string& filePath);
    int findFreeChannel();
    Play* findPlay(int audioId);
    const Play* findPlay(int audioId) const;
    void endPlay(int audioId);
    /// Fills `m_ranOutTaken` with the plays the audio thread saw run out.
    void takeRanOut();
    PlayNode takeSpareNode();
    void scheduleDelivery();

    bool m_deviceOpen = false;
    bool m_deviceFailed = false;
    int m_nextAudioId = 0;
    std::map<int, Play> m_plays;
    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
    /// Files being decoded by `prefetch`, by full path, until their first play takes them.
    std::unordered_map<std::string, std::future<LoadedChunk>> m_loading;
    /// The names the chunks were asked for by, so that a play of a loaded sound reads no file.
    ResolvedNames<Mix_Chunk*> m_chunksByName;
    // Ended plays keep their map node until their report is delivered; the nodes (with their
    // trackers and name buffers) and these lists are then reused, so that a play allocates nothing.
    std::vector<PlayNode> m_finished;
    std::vector<PlayNode> m_delivering;
    std::vector<PlayNode> m_spareNodes;
    std::vector<int> m_ranOutTaken;
    FinishedQueue m_ranOut;
    std::unique_ptr<DeliveryTarget> m_deliveryTarget;
};

} // namespace engine
