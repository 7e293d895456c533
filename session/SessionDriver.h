#pragma once
// Drives one session of the whole game from outside the window: a recorder, a replay and the
// scripted player all go through it. It owns the session's clock and seed, stands in for the
// platform side's rewarded videos, writes the recording and prints the state hashes.
//
// Per frame (HostObserver::beforeFrame), in this order: the clock moves to the frame; before the
// first frame the game's generator is seeded and the recording's header written; every
// `hashEvery` frames a hash line is printed; at the end frame the frame's events are applied, the
// final hash printed and the program asked to quit; otherwise the platform's video results that
// came in are queued, the player plays its part, and the input queued for the frame (by the
// window or the player) is recorded.
//
// Usage (a replay; see SessionRunner for the whole set-up):
//     SessionDriver driver(application, recording, SessionDriver::AdAnswers::Own);
//     driver.printHashesTo(&std::cout);
//     driver.endAt(recording.endFrame);
//     driver.setPlayer(&replayPlayer);
//     driver.attach();
//     application.run();
//     driver.finish();
#include "engine/host/Application.h"
#include "platform/AdStandIn.h"
#include "session/SessionClock.h"
#include "session/SessionRecording.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

namespace session {

class SessionDriver : public engine::HostObserver, public ruvo::AdStandIn
{
  public:
    /// Whatever feeds a frame's input: the replay's events, the scripted player.
    class Player
    {
      public:
        virtual ~Player() = default;
        /// Before frame `frame` runs; acts through the driver.
        virtual void play(std::uint64_t frame, SessionDriver& driver) = 0;
    };

    /// Who says whether rewarded videos are offered: the platform side (its results are queued
    /// as they come, at a frame boundary), or the session itself (`setVideosOffered`,
    /// `videoResult`), which is what a replay and the scripted player use.
    enum class AdAnswers {
        Platform,
        Own,
    };

    /// `header` gives the seed, the start clock, the videos offered and the hash interval.
    SessionDriver(engine::Application& application, const SessionRecording& header, AdAnswers answers);
    ~SessionDriver() override;
    SessionDriver(const SessionDriver&) = delete;
    SessionDriver& operator=(const SessionDriver&) = delete;

    void setPlayer(Player* player) { m_pPlayer = player; }
    /// The recording goes there, line by line as the session runs (null: none). Set before attach.
    void recordTo(std::ostream* out) { m_pRecordOut = out; }
    /// "frame <n> <hash>" every hashEvery frames and "end <n> <hash>" at the end (null: none).
    void printHashesTo(std::ostream* out) { m_pHashOut = out; }
    /// The session stops before frame `frame` runs, after that frame's events (default: when the
    /// program ends).
    void endAt(std::uint64_t frame) { m_endFrame = frame; }

    /// Installs the clock, the video stand-in and the host observer; detach (or destruction)
    /// takes them out again.
    void attach();
    void detach();
    /// The end line of the recording and the final hash; returns that hash. Once.
    std::uint64_t finish();

    // -- What a player does (each is recorded) ---------------------------------------------------
    void touch(engine::TouchPhase phase, int touchId, const engine::Vec2& at);
    void key(engine::KeyCode key, bool pressed);
    /// The program goes to the background and comes back before the next frame.
    void background();
    void foreground();
    void videoResult(bool watched);
    void setVideosOffered(bool offered);
    void setClock(const ruvo::MyTime& time);

    /// The frame about to run (or that runs now).
    std::uint64_t frame() const { return m_stamp; }
    bool videosOffered() const { return m_bVideosOffered; }
    /// Show commands that reached the platform side so far.
    int adsShown() const { return m_nAdsShown; }
    const SessionClock& clock() const { return m_clock; }
    engine::Application& application() { return m_application; }

    // -- engine::HostObserver --------------------------------------------------------------------
    void beforeFrame(std::uint64_t frame) override;
    void didEnterBackground() override;
    void willEnterForeground() override;

    // -- ruvo::AdStandIn -------------------------------------------------------------------------
    bool hasAd(ruvo::AdType type, bool platformAnswer) override;
    void didShowAd(ruvo::AdType type) override;
    void platformVideoResult(bool watched) override;

  private:
    void startSession();
    void record(SessionEvent event);
    void recordQueuedInput();
    void queuePlatformResults();
    void printHash(const char* label, std::uint64_t frame);

    engine::Application& m_application;
    SessionRecording m_header;
    AdAnswers m_answers;
    SessionClock m_clock;
    Player* m_pPlayer = nullptr;
    std::ostream* m_pRecordOut = nullptr;
    std::ostream* m_pHashOut = nullptr;
    std::uint64_t m_endFrame = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t m_stamp = 0;
    bool m_bStarted = false;
    bool m_bFinished = false;
    bool m_bAttached = false;
    bool m_bVideosOffered = false;
    int m_nAdsShown = 0;
    std::uint64_t m_finalHash = 0;
    std::mutex m_platformLock;
    std::vector<bool> m_platformResults;
};

} // namespace session
