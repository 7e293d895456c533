#pragma once
// The leaderboard as the platform side reports it: the latest rank text, its parsed entries and
// the player's own entry.
#include <string>
#include <vector>

namespace ruvo {

/// One leaderboard entry.
struct Rank
{
    std::string m_sRankID;
    std::string m_sUserName;
    std::string m_sUserID;
    std::string m_sScore;
    int m_nScore = 0;
    int m_nRank = 0;
};

/// Receives a call of `upRank()` from the platform bridge (game thread, once per delivered rank
/// text) for as long as it exists: it registers itself on construction and leaves on destruction.
///
/// A rank text is a run of records joined by "|": each record but the last is user id, user name,
/// score and rank joined by ","; the last one is the player's own, a 7-character prefix followed by
/// rank and score joined by ",".
class RankListener
{
public:
    RankListener();
    RankListener(const RankListener&) = delete;
    RankListener& operator=(const RankListener&) = delete;
    virtual ~RankListener();

    virtual void upRank() = 0;

    /// A non-empty text becomes the last rank text and is stored under the setting "rank"; an empty
    /// one changes nothing. Callable from any thread.
    static void setRank(std::string text);
    /// The last rank text becomes the one stored under "rank" (empty when none).
    static void initLocalRank();
    static std::string getRank();

    Rank getSelfRank() const;
    /// Rebuilds the list from the last rank text, or, when there is none, puts the player's new
    /// score into the kept list; returns a copy of the list (the own entry is in it only offline).
    std::vector<Rank> getRankVec(int myScore);

    /// The last rank text; guarded by `JniAbout::queueLock()`.
    static std::string g_sRank;

protected:
    std::vector<Rank> m_vecRank;
    Rank m_cSelfRank;

private:
    void parseRankText(const std::string& text);
    void placeOwnScore(int myScore);
};

} // namespace ruvo
