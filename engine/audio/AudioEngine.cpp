#include "engine/audio/AudioEngine.h"

#include "engine/audio/SoundFile.h"
#include "engine/host/AssetFiles.h"
#include "engine/host/Console.h"
#include "engine/scene/Director.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms of sound per mix: short enough for taps to feel immediate.
constexpr int kMixSamples = 1024;
constexpr int kInitialChannels = 32;
// Below the platform bridges (10 and 11), so sounds finished in a frame are reported first.
constexpr int kDeliveryPriority = 0;

void logAudio(const std::string& line)
{
    writeConsoleLine("[AudioEngine] " + line);
}

int toMixerVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

float clampVolume(float volume)
{
    return std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

// Every play runs on its channel as an endless loop; this tracker, run by the mixer on the audio thread
// for each piece of the channel's sound, decides where a play really ends. That way a loop can be
// switched on or off while the play sounds, and the end of a play is known exactly.
struct AudioEngine::PassTracker
{
    int audioId = kInvalidAudioId;
    Uint32 passBytes = 0;
    AudioEngine::FinishedQueue* queue = nullptr;
    std::atomic<bool> loop{false};
    // Touched by the audio thread only.
    Uint32 position = 0;
    bool ranOut = false;

    static void onMix(int /*channel*/, void* stream, int length, void* userData)
    {
        static_cast<PassTracker*>(userData)->advance(static_cast<Uint8*>(stream), static_cast<Uint32>(length));
    }

    void advance(Uint8* stream, Uint32 length)
    {
        if (ranOut) {
            std::memset(stream, 0, length);
            return;
        }
        const Uint32 leftInPass = passBytes - position;
        if (length < leftInPass) {
            position += length;
            return;
        }
        if (loop.load(std::memory_order_relaxed)) {
            position = (length - leftInPass) % passBytes;
            return;
        }
        // The pass is over: what the mixer wraps round to is silenced until the game thread halts us.
        std::memset(stream + leftInPass, 0, length - leftInPass);
        ranOut = true;
        std::lock_guard<std::mutex> guard(queue->lock);
        queue->audioIds.push_back(audioId);
    }
};

// The scheduler's handle for the per-frame delivery; it lives as long as the audio engine.
struct AudioEngine::DeliveryTarget : Ref
{
};

AudioEngine& AudioEngine::instance()
{
    // Never destroyed: plays may still be reported while other statics go away at exit.
    static AudioEngine* engine = new AudioEngine();
    return *engine;
}

AudioEngine::AudioEngine() : m_deliveryTarget(std::make_unique<DeliveryTarget>()) {}
AudioEngine::~AudioEngine() = default;

bool AudioEngine::openDevice()
{
    if (m_deviceOpen) {
        return true;
    }
    if (m_deviceFailed) {
        return false;
    }
    // SDL's own SIGINT/SIGTERM handlers would only queue a quit event; the host handles them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logAudio(std::string("no audio device, sounds stay silent: ") + SDL_GetError());
        m_deviceFailed = true;
        return false;
    }
    if (Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, kOutputChannels, kMixSamples) != 0) {
        logAudio(std::string("cannot open the audio device, sounds stay silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_deviceFailed = true;
        return false;
    }
    // The mixer marks a paused channel with the clock's time, and a time of 0 reads as "not paused":
    // a pause in the first millisecond after start-up would be lost.
    while (SDL_GetTicks() == 0) {
        SDL_Delay(1);
    }
    Mix_AllocateChannels(kInitialChannels);
    m_deviceOpen = true;
    return true;
}

AudioEngine::LoadedChunk AudioEngine::readChunk(const std::string& fullPath)
{
    LoadedChunk loaded;
    loaded.chunk = readSoundFile(fullPath, loaded.error);
    return loaded;
}

Mix_Chunk* AudioEngine::loadChunk(const std::string& filePath)
{
    if (Mix_Chunk* const* known = m_chunksByName.find(filePath)) {
        return *known;
    }
    const std::string fullPath = AssetFiles::instance().fullPathForFilename(filePath);
    if (fullPath.empty()) {
        logAudio("cannot play \"" + filePath + "\": no such file");
        return nullptr;
    }
    if (auto cached = m_chunks.find(fullPath); cached != m_chunks.end()) {
        m_chunksByName.remember(filePath, cached->second);
        return cached->second;
    }
    LoadedChunk loaded;
    if (auto loading = m_loading.find(fullPath); loading != m_loading.end()) {
        loaded = loading->second.get();
        m_loading.erase(loading);
    } else {
        loaded = readChunk(fullPath);
    }
    if (loaded.chunk == nullptr) {
        logAudio("cannot play \"" + filePath + "\": " + loaded.error);
        return nullptr;
    }
    if (loaded.chunk->alen == 0) {
        logAudio("cannot play \"" + filePath + "\": it holds no sound");
        Mix_FreeChunk(loaded.chunk);
        return nullptr;
    }
    m_chunks.emplace(fullPath, loaded.chunk);
    m_chunksByName.remember(filePath, loaded.chunk);
    return loaded.chunk;
}

void AudioEngine::prefetch(const std::string& filePath)
{
    if (m_chunksByName.find(filePath) != nullptr || !openDevice()) {
        return;
    }
    const std::string fullPath = AssetFiles::instance().fullPathForFilename(filePath);
    if (fullPath.empty() || m_chunks.count(fullPath) != 0 || m_loading.count(fullPath) != 0) {
        return;
    }
    const auto read = [fullPath] {
        LoadedChunk loaded = readChunk(fullPath);
        // SDL keeps its error texts per thread; this thread's go with it.
        SDL_TLSCleanup();
        return loaded;
    };
    m_loading.emplace(fullPath, std::async(std::launch::async, read));
}

int AudioEngine::findFreeChannel()
{
    const int count = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel) {
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    Mix_AllocateChannels(count * 2);
    return count;
}

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume)
{
    if (!openDevice()) {
        return kInvalidAudioId;
    }
    Mix_Chunk* chunk = loadChunk(filePath);
    if (chunk == nullptr) {
        return kInvalidAudioId;
    }
    const int audioId = m_nextAudioId;
    PlayNode node = takeSpareNode();
    node.key() = audioId;
    Play& play = node.mapped();
    play.channel = findFreeChannel();
    play.filePath = filePath;
    play.volume = clampVolume(volume);
    play.paused = false;
    play.pausedByPauseAll = false;
    play.onFinish = nullptr;
    if (play.tracker == nullptr) {
        play.tracker = std::make_unique<PassTracker>();
    }
    play.tracker->audioId = audioId;
    play.tracker->passBytes = chunk->alen;
    play.tracker->queue = &m_ranOut;
    play.tracker->loop = loop;
    play.tracker->position = 0;
    play.tracker->ranOut = false;

    // The tracker goes on the free channel before the sound starts, so it sees every byte.
    if (Mix_RegisterEffect(play.channel, &PassTracker::onMix, nullptr, play.tracker.get()) == 0) {
        logAudio("cannot play \"" + filePath + "\": " + Mix_GetError());
        m_spareNodes.push_back(std::move(node));
        return kInvalidAudioId;
    }
    Mix_Volume(play.channel, toMixerVolume(play.volume));
    if (Mix_PlayChannel(play.channel, chunk, -1) < 0) {
        logAudio("cannot play \"" + filePath + "\": " + Mix_GetError());
        Mix_UnregisterAllEffects(play.channel);
        m_spareNodes.push_back(std::move(node));
        return kInvalidAudioId;
    }
    ++m_nextAudioId;
    m_plays.insert(std::move(node));
    scheduleDelivery();
    return audioId;
}

AudioEngine::PlayNode AudioEngine::takeSpareNode()
{
    if (m_spareNodes.empty()) {
        std::map<int, Play> fresh;
        return fresh.extract(fresh.emplace(kInvalidAudioId, Play()).first);
    }
    PlayNode node = std::move(m_spareNodes.back());
    m_spareNodes.pop_back();
    return node;
}

AudioEngine::Play* AudioEngine::findPlay(int audioId)
{
    auto found = m_plays.find(audioId);
    return found == m_plays.end() ? nullptr : &found->second;
}

const AudioEngine::Play* AudioEngine::findPlay(int audioId) const
{
    auto found = m_plays.find(audioId);
    return found == m_plays.end() ? nullptr : &found->second;
}

void AudioEngine::endPlay(int audioId)
{
    auto found = m_plays.find(audioId);
    if (found == m_plays.end()) {
        return;
    }
    // After the halt the audio thread no longer touches the play's tracker, so it can go.
    Mix_HaltChannel(found->second.channel);
    m_finished.push_back(m_plays.extract(found));
}

void AudioEngine::stop(int audioId)
{
    endPlay(audioId);
}

void AudioEngine::stopAll()
{
    while (!m_plays.empty()) {
        endPlay(m_plays.begin()->first);
    }
}

void AudioEngine::pause(int audioId)
{
    if (Play* play = findPlay(audioId)) {
        Mix_Pause(play->channel);
        play->paused = true;
        play->pausedByPauseAll = false;
    }
}

void AudioEngine::resume(int audioId)
{
    if (Play* play = findPlay(audioId)) {
        Mix_Resume(play->channel);
        play->paused = false;
        play->pausedByPauseAll = false;
    }
}

void AudioEngine::pauseAll()
{
    for (auto& [audioId, play] : m_plays) {
        if (!play.paused) {
            Mix_Pause(play.channel);
            play.paused = true;
            play.pausedByPauseAll = true;
        }
    }
}

void AudioEngine::resumeAll()
{
    for (auto& [audioId, play] : m_plays) {
        if (play.pausedByPauseAll) {
            Mix_Resume(play.channel);
            play.paused = false;
            play.pausedByPauseAll = false;
        }
    }
}

void AudioEngine::setVolume(int audioId, float volume)
{
    if (Play* play = findPlay(audioId)) {
        play->volume = clampVolume(volume);
        Mix_Volume(play->channel, toMixerVolume(play->volume));
    }
}

float AudioEngine::getVolume(int audioId) const
{
    const Play* play = findPlay(audioId);
    return play == nullptr ? 0.0f : play->volume;
}

void AudioEngine::setLoop(int audioId, bool loop)
{
    if (Play* play = findPlay(audioId)) {
        play->tracker->loop = loop;
    }
}

bool AudioEngine::isLoop(int audioId) const
{
    const Play* play = findPlay(audioId);
    return play != nullptr && play->tracker->loop;
}

AudioEngine::PlayState AudioEngine::getState(int audioId) const
{
    const Play* play = findPlay(audioId);
    if (play == nullptr) {
        return PlayState::Over;
    }
    return play->paused ? PlayState::Paused : PlayState::Playing;
}

void AudioEngine::setFinishCallback(int audioId, FinishCallback callback)
{
    if (Play* play = findPlay(audioId)) {
        play->onFinish = std::move(callback);
    }
}

bool AudioEngine::preload(const std::string& filePath)
{
    return openDevice() && loadChunk(filePath) != nullptr;
}

// Checked on every play, because a director shut down (between tests) forgets its updates.
void AudioEngine::scheduleDelivery()
{
    Scheduler& scheduler = Director::instance().getScheduler();
    if (!scheduler.hasUpdate(m_deliveryTarget.get())) {
        scheduler.scheduleUpdate(m_deliveryTarget.get(), kDeliveryPriority, false,
                                 [this](float) { deliverFinishedCallbacks(); });
    }
}

void AudioEngine::takeRanOut()
{
    m_ranOutTaken.clear();
    std::lock_guard<std::mutex> guard(m_ranOut.lock);
    m_ranOutTaken.swap(m_ranOut.audioIds);
}

void AudioEngine::deliverFinishedCallbacks()
{
    takeRanOut();
    // A play stopped before its report arrived is already gone; endPlay then does nothing.
    for (int audioId : m_ranOutTaken) {
        endPlay(audioId);
    }
    m_delivering.swap(m_finished);
    for (PlayNode& node : m_delivering) {
        const FinishCallback onFinish = std::move(node.mapped().onFinish);
        node.mapped().onFinish = nullptr;
        if (onFinish) {
            onFinish(node.key(), node.mapped().filePath);
        }
        m_spareNodes.push_back(std::move(node));
    }
    m_delivering.clear();
}

void AudioEngine::end()
{
    Director::instance().getScheduler().unscheduleUpdate(m_deliveryTarget.get());
    for (auto& [audioId, play] : m_plays) {
        Mix_HaltChannel(play.channel);
    }
    m_plays.clear();
    m_finished.clear();
    takeRanOut();
    if (m_deviceOpen) {
        for (auto& [path, loading] : m_loading) {
            if (Mix_Chunk* chunk = loading.get().chunk) {
                Mix_FreeChunk(chunk);
            }
        }
        for (auto& [path, chunk] : m_chunks) {
            Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_loading.clear();
    m_chunksByName.clear();
    m_chunks.clear();
    m_deviceOpen = false;
    m_deviceFailed = false;
}

} // namespace engine
