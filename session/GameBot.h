#pragma once
// The scripted player: it plays as a person would, reading the focused screen's widgets and the
// run's actors (never pixel positions). In a run it steers under the lowest falling ball and
// holds fire, now and then pauses or leaves for the background; on menus and dialogs it taps
// the buttons that show (claims, upgrades, purchases, map and language, sound switches, revive
// or refusal), presses back, and now and then lets a day pass. It also plays the platform
// side's part for rewarded videos: offered, and after a short "play" watched or not. The random
// mode taps and drags anywhere and presses back at random instead.
//
// All its choices come from its own generator, seeded, so a session replays from its seed (and
// can be recorded as it goes). The game's generator is the session's, untouched by the bot.
#include "engine/base/Geometry.h"
#include "session/SessionDriver.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace engine {
class Node;
}

namespace session {

class Invariants;

struct BotOptions
{
    /// What the bot plays for when it has a goal: its menu taps go the shortest way there, and
    /// the session ends two seconds after it is reached (or at `frames`).
    enum class Goal {
        None,        ///< everything, for ever: the soak
        GameOver,    ///< a general run until the game-over dialog shows
        BossBeaten,  ///< general runs (revived when it can) until a boss is beaten
        EndlessProp, ///< an endless run until a falling prop shows
        VideoRevive, ///< a general run until the vehicle is revived by a watched video
        DailyWeek,   ///< the daily gift claimed on seven days running, a day passing between
    };

    std::uint32_t seed = 1;
    std::uint64_t frames = 36000;
    /// Stops after this much wall-clock time as well (0: no such bound), for a soak of a fixed budget.
    double seconds = 0.0;
    /// One frame in this many is drawn; the others are played and checked all the same (the
    /// game's state never depends on drawing), which makes a long soak many times faster.
    std::uint64_t drawEvery = 1;
    bool random = false;
    Goal goal = Goal::None;
    /// The saved progress at the start (JSON); empty: a returning player's (see SessionRunner).
    std::string startProgress;
    bool startProgressGiven = false;
};

/// The goal of a command line's name ("game-over", "boss-beaten", "endless-prop", "video-revive",
/// "daily-week"); nullopt for any other.
std::optional<BotOptions::Goal> goalNamed(const std::string& name);

/// What a bot session has seen, for the soak's report.
struct BotFigures
{
    std::set<std::string> screens; ///< screen classes that had the focus; runs as "GamePlayLayer:general"
    int runs = 0;
    int stagesWon = 0;
    int bossesBeaten = 0;
    int videosShown = 0;
};

class GameBot : public SessionDriver::Player
{
  public:
    /// `invariants` (not owned, may be null) is checked before each frame.
    GameBot(const BotOptions& options, Invariants* invariants);

    void play(std::uint64_t frame, SessionDriver& driver) override;

    const BotFigures& figures() const { return m_figures; }
    /// Every screen the soak must reach, as figures().screens names them.
    static const std::set<std::string>& everyScreen();

  private:
    void observe();
    void observeRun();
    void playPlatform(std::uint64_t frame, SessionDriver& driver);
    void finishTap(std::uint64_t frame, SessionDriver& driver);
    void act(std::uint64_t frame, SessionDriver& driver, engine::Node* focus);
    void steer(std::uint64_t frame, SessionDriver& driver, engine::Node* layer);
    void useScreen(std::uint64_t frame, SessionDriver& driver, engine::Node* focus);
    void actAtRandom(std::uint64_t frame, SessionDriver& driver);
    void tapAt(std::uint64_t frame, SessionDriver& driver, const engine::Vec2& at);
    void pressBack(SessionDriver& driver);
    void liftFinger(SessionDriver& driver);
    bool goalReached() const;
    bool takeDailyStep(SessionDriver& driver, engine::Node* focus);
    double weightOf(engine::Node* screen, const std::string& name) const;
    bool chance(double probability);
    int between(int low, int high);

    BotOptions m_options;
    Invariants* m_pInvariants;
    std::mt19937 m_random;
    BotFigures m_figures;

    std::uint64_t m_nextAction = 0;
    bool m_bFingerDown = false;
    engine::Vec2 m_finger;
    std::uint64_t m_liftAt = 0;
    bool m_bDragging = false;
    engine::Vec2 m_dragStep;
    int m_nDragSteps = 0;

    int m_nAdsSeen = 0;
    std::uint64_t m_videoDueAt = 0;
    bool m_bVideoDue = false;

    const void* m_pLastFocus = nullptr;
    int m_nActionsOnFocus = 0;
    const void* m_pRunLayer = nullptr;
    int m_nRunStage = 0;
    int m_nRunEndless = 0;
    std::chrono::steady_clock::time_point m_started;
    std::uint64_t m_goalAt = 0;
    bool m_bPropSeen = false;
    int m_nDailyClaims = 0;
    int m_nDaysPassed = 0;
    int m_nLastDailyStamp = -1;           ///< month * 100 + day of the last claim; -1 before the first look
    std::map<std::string, int> m_taps;    ///< "screen:widget" -> taps so far
    std::map<const void*, bool> m_bosses; ///< bosses of the run seen alive, and whether counted
};

} // namespace session
