/*
 * Holds the last rank text in one string shared by all listeners, mirrors it in the settings, and
 * turns it into entries for each listener. Texts come in through `setRank`, while `getRankVec`
 * works from a copy taken under the lock. If there is a text, the list is rebuilt from it; if not,
 * the player's score is placed in the list this object kept from before. One lock orders whole
 * stores, and the bridge's queue lock covers only the shared string.
 */
#include "platform/RankListener.h"

#include "engine/host/SettingsStore.h"
#include "framework/log/Log.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/StringTools.h"
#include "platform/CommonInfo.h"
#include "platform/JniAbout.h"

#include <mutex>

namespace ruvo {
namespace {

const char* const kRankKey = "rank";
constexpr std::size_t kOwnRecordPrefixLength = 7;

/// Keeps the last rank text and the stored setting in the same order when callbacks race.
std::mutex& rankStoreLock()
{
    static std::mutex lock;
    return lock;
}

// Needs at least four fields, which `parseRankText` checks first. Score and rank are kept both as
// text and as numbers.
Rank entryOf(const std::vector<std::string>& fields)
{
    Rank entry;
    entry.m_sUserID = fields[0];
    entry.m_sUserName = fields[1];
    entry.m_sScore = fields[2];
    entry.m_sRankID = fields[3];
    entry.m_nScore = StringTools::toInt(entry.m_sScore);
    entry.m_nRank = StringTools::toInt(entry.m_sRankID);
    return entry;
}

void takePlayerIdentity(Rank& entry)
{
    const CommonInfo* info = Singleton<CommonInfo>::getIntance();
    entry.m_sUserID = info->userId;
    entry.m_sUserName = info->userName;
}

} // namespace

std::string RankListener::g_sRank;

RankListener::RankListener()
{
    // At this point the derived part does not exist yet and `upRank` is pure virtual, so no rank
    // text may be delivered until construction has finished.
    JniAbout::getIntance()->addRankListener(this);
}

RankListener::~RankListener()
{
    JniAbout::getIntance()->removeRankListener(this);
}

void RankListener::setRank(std::string text)
{
    if (text.empty()) {
        return;
    }
    std::lock_guard<std::mutex> storeLock(rankStoreLock());
    {
        // Taken inside the store lock and released before the settings are written, so users of
        // the queue lock do not wait for that write.
        std::lock_guard<std::mutex> lock(JniAbout::queueLock());
        g_sRank = text;
    }
    engine::SettingsStore::instance().setStringForKey(kRankKey, text);
}

void RankListener::initLocalRank()
{
    // The setting is read before the lock is taken, which keeps the locked part down to a move.
    std::string stored = engine::SettingsStore::instance().getStringForKey(kRankKey);
    std::lock_guard<std::mutex> lock(JniAbout::queueLock());
    g_sRank = std::move(stored);
}

std::string RankListener::getRank()
{
    std::lock_guard<std::mutex> lock(JniAbout::queueLock());
    return g_sRank;
}

Rank RankListener::getSelfRank() const
{
    return m_cSelfRank;
}

std::vector<Rank> RankListener::getRankVec(int myScore)
{
    const std::string text = getRank();
    RUVO_LOG("getRankVec", "RankListener::getRankVec:myScore=%d,rank=%s", myScore, text.c_str());
    if (!text.empty()) {
        parseRankText(text);
    } else {
        placeOwnScore(myScore);
    }
    RUVO_LOG("getRankVec", "RankListener::getRankVec:entries=%d", static_cast<int>(m_vecRank.size()));
    return m_vecRank;
}

void RankListener::parseRankText(const std::string& text)
{
    // Only the list is cleared. If the own record turns out too short, `m_cSelfRank` keeps its
    // earlier values.
    m_vecRank.clear();
    const std::vector<std::string> records = StringTools::split(text, "|");
    if (records.empty()) {
        return;
    }
    // Stops before the last record, which is the player's own; a text with a single record
    // therefore yields an empty list.
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        const std::vector<std::string> fields = StringTools::split(records[i], ",");
        if (fields.size() >= 4) {
            m_vecRank.push_back(entryOf(fields));
        }
    }
    const std::string& own = records.back();
    // Requires at least one character after the prefix, which also keeps `substr` within range.
    if (own.size() <= kOwnRecordPrefixLength) {
        return;
    }
    // For an own record "xxxxxxx5,40" the first 7 characters are dropped and "5,40" remains: rank
    // 5, score 40.
    const std::vector<std::string> fields = StringTools::split(own.substr(kOwnRecordPrefixLength), ",");
    if (fields.size() < 2) {
        return;
    }
    m_cSelfRank.m_sRankID = fields[0];
    m_cSelfRank.m_sScore = fields[1];
    m_cSelfRank.m_nRank = StringTools::toInt(fields[0]);
    m_cSelfRank.m_nScore = StringTools::toInt(fields[1]);
    // The own record carries no id or name, so both come from `CommonInfo`.
    takePlayerIdentity(m_cSelfRank);
}

void RankListener::placeOwnScore(int myScore)
{
    m_cSelfRank.m_nScore = myScore;
    m_cSelfRank.m_sScore = StringTools::toString(myScore);
    if (m_vecRank.empty()) {
        m_cSelfRank.m_sRankID = "1";
        m_cSelfRank.m_nRank = 1;
        takePlayerIdentity(m_cSelfRank);
        m_vecRank.push_back(m_cSelfRank);
        return;
    }
    for (auto it = m_vecRank.begin(); it != m_vecRank.end(); ++it) {
        if (it->m_sUserID == m_cSelfRank.m_sUserID) {
            m_vecRank.erase(it);
            // Erasing invalidates the iterator, so the loop has to end here. Removing the old
            // entry keeps the player from being listed twice.
            break;
        }
    }
    std::size_t position = m_vecRank.size();
    for (std::size_t n = 1; n < m_vecRank.size(); ++n) {
        if (m_vecRank[n - 1].m_nScore < myScore && myScore < m_vecRank[n].m_nScore) {
            position = n;
            break;
        }
    }
    m_vecRank.insert(m_vecRank.begin() + static_cast<std::ptrdiff_t>(position), m_cSelfRank);
    for (std::size_t i = 0; i < m_vecRank.size(); ++i) {
        Rank& entry = m_vecRank[i];
        const int place = static_cast<int>(i + 1);
        // A last place in the list need not be the real rank: if the player is known as 57th and
        // lands at the end of 10 entries, 57 is kept instead of 10. Other entries are numbered by
        // position.
        const bool ownLast = i + 1 == m_vecRank.size() && entry.m_sUserID == m_cSelfRank.m_sUserID;
        if (ownLast && entry.m_nRank > place) {
            continue;
        }
        entry.m_nRank = place;
        entry.m_sRankID = StringTools::toString(place);
    }
}

} // namespace ruvo
