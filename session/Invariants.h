#pragma once
// What must hold on every frame of a bot session, whatever the player does:
//  - coins and diamonds are never negative nor above kBalanceCap; upgrade levels lie within
//    their tables; stages are at least 1;
//  - a reward dialog credits the balances at most once (a claim is paid once);
//  - the saved progress on disk is always readable and whole;
//  - the level builder's books never count more live balls than the run holds, nor fewer than 0;
//  - the scene manager's stack is never empty once the game runs;
//  - no screen keeps the focus for ever while the player tries to leave it;
//  - no scene or screen stays moved from its place (a shake ends where it began);
//  - nothing is logged at error level.
// A broken one is noted once, with its frame, and the bot session stops there.
#include "engine/base/Geometry.h"
#include "engine/host/Console.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace session {

class Invariants
{
  public:
    /// Higher than any sum the tables can pay in a lifetime of play.
    static constexpr std::int64_t kBalanceCap = 1000000000000000LL;
    /// The longest a screen other than a run may keep the focus while the player tries to leave it.
    static constexpr std::uint64_t kStuckFrames = 60 * 60;
    /// A run ends (game over) well within this in the bot's hands.
    static constexpr std::uint64_t kStuckRunFrames = 60 * 60 * 30;
    /// The longest a shake (or any move) may keep a screen away from its place.
    static constexpr std::uint64_t kOffsetFrames = 60 * 3;
    /// Books and actors may disagree while a ball is made or leaves, never longer.
    static constexpr std::uint64_t kBooksFrames = 30;

    /// `expectLeaving`: the player tries to leave every screen (the scripted bot, not the random one).
    /// Watches the console while it lives; the lines still go where they went before.
    explicit Invariants(bool expectLeaving);
    ~Invariants();
    Invariants(const Invariants&) = delete;
    Invariants& operator=(const Invariants&) = delete;

    void check(std::uint64_t frame);
    bool broken() const { return !m_faults.empty(); }
    const std::vector<std::string>& faults() const { return m_faults; }

  private:
    void fault(std::uint64_t frame, const std::string& what);
    void checkBalances(std::uint64_t frame);
    void checkClaims(std::uint64_t frame);
    void checkSavedProgress(std::uint64_t frame);
    void checkBooks(std::uint64_t frame);
    void checkScreens(std::uint64_t frame);
    void checkPlaces(std::uint64_t frame);
    void checkLog(std::uint64_t frame);

    bool m_bExpectLeaving;
    std::vector<std::string> m_faults;

    std::int64_t m_nLastCoins = -1;
    std::int64_t m_nLastDiamonds = -1;
    std::map<const void*, int> m_credits; ///< reward dialogs on show, and the credits during each
    std::int64_t m_nLastSaveStamp = 0;
    std::uint64_t m_booksWrongSince = 0;
    bool m_bBooksWrong = false;
    bool m_bStarted = false;
    const void* m_pFocus = nullptr;
    std::uint64_t m_focusSince = 0;
    struct Place
    {
        engine::Vec2 home;
        std::uint64_t awaySince = 0;
        bool away = false;
        bool seen = false;
    };
    std::map<const void*, Place> m_places;
    engine::ConsoleSink m_previousSink; ///< gets the lines on, as before
    std::mutex m_logMutex;              ///< console lines come from any thread
    std::string m_firstErrorLine; ///< the first error line since the last check
};

} // namespace session
