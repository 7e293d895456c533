/*
 * Checks how a rank text becomes a leaderboard and the player's own entry, and what happens
 * offline, when the text is empty and a local score is placed into the last list. Tests either
 * write the shared `g_sRank` under the bridge's queue lock, or queue a text on the bridge and run
 * `update()`, which calls `upRank()` on the registered listeners. A listener keeps what it parsed
 * last, so offline cases that need neighbours call `getRankVec` with a text first and with an
 * empty one afterwards. The text, the stored rank and the common info are process-wide and are
 * reset around the tests.
 */
#include "PlatformTestSupport.h"

#include "engine/base/Ref.h"
#include "engine/host/SettingsStore.h"
#include "platform/RankListener.h"
#include "platform/UIRankLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using velmora_test::CountingRankListener;

class RankListenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first because it replaces the whole common info and would wipe the id
        // and name set below.
        velmora_test::resetPlatformState();
        auto* info = ruvo::Singleton<ruvo::CommonInfo>::getIntance();
        info->userId = "me";
        info->userName = "Myself";
    }
    // Emptying the queues here matters too: the next test's `listener` is constructed before its
    // `SetUp`, and would count a text left behind.
    void TearDown() override { velmora_test::resetPlatformState(); }

    // Writes the static directly, so no listener is told. It is also the way to an empty text,
    // which `setRank` ignores.
    static void setRankText(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(ruvo::JniAbout::queueLock());
        ruvo::RankListener::g_sRank = text;
    }

    // Flattens each entry to "id:rank text:rank:score text:score", so one comparison covers both
    // the text and the number fields.
    static std::vector<std::string> idsAndRanks(const std::vector<ruvo::Rank>& list)
    {
        std::vector<std::string> out;
        for (const ruvo::Rank& entry : list) {
            out.push_back(entry.m_sUserID + ":" + entry.m_sRankID + ":" + std::to_string(entry.m_nRank) + ":"
                + entry.m_sScore + ":" + std::to_string(entry.m_nScore));
        }
        return out;
    }

    CountingRankListener listener;
};

TEST_F(RankListenerTest, RankTextGivesEntriesAndTheOwnRecord)
{
    // A record is id, name, score and rank; the last one is the player's own, with rank and score
    // after `myrank:`. Dropping b does not renumber the rest, so c keeps rank 3.
    setRankText("a,Ann,300,1|b,Ben,200|c,Cat,100,3|myrank:5,70");
    const auto list = listener.getRankVec(0);
    EXPECT_EQ(idsAndRanks(list), (std::vector<std::string>{"a:1:1:300:300", "c:3:3:100:100"}))
        << "the three-field record is skipped";
    EXPECT_EQ(list[0].m_sUserName, "Ann");
    const ruvo::Rank self = listener.getSelfRank();
    EXPECT_EQ(self.m_sRankID, "5");
    EXPECT_EQ(self.m_nRank, 5);
    EXPECT_EQ(self.m_sScore, "70");
    EXPECT_EQ(self.m_nScore, 70);
    // The own record carries neither id nor name; both come from the common info.
    EXPECT_EQ(self.m_sUserID, "me");
    EXPECT_EQ(self.m_sUserName, "Myself");
}

TEST_F(RankListenerTest, OneRecordOnlyIsTheOwnEntry)
{
    setRankText("myrank:3,500");
    EXPECT_TRUE(listener.getRankVec(0).empty());
    EXPECT_EQ(listener.getSelfRank().m_nRank, 3);
    EXPECT_EQ(listener.getSelfRank().m_nScore, 500);
}

TEST_F(RankListenerTest, MalformedOwnRecordLeavesTheOwnEntry)
{
    setRankText("myrank:3,500");
    listener.getRankVec(0);
    // The own record lacks both numbers, then only the score, then the prefix: "1234567" is
    // exactly as long as "myrank:". The list still gets its one entry, and the own entry stays at
    // 3 and 500.
    for (const char* text : {"a,Ann,300,1|myrank", "a,Ann,300,1|myrank:9", "a,Ann,300,1|1234567"}) {
        setRankText(text);
        EXPECT_EQ(listener.getRankVec(0).size(), 1u) << text;
        EXPECT_EQ(listener.getSelfRank().m_nRank, 3) << text;
        EXPECT_EQ(listener.getSelfRank().m_nScore, 500) << text;
    }
}

TEST_F(RankListenerTest, OfflineWithAnEmptyListThePlayerIsFirst)
{
    const auto list = listener.getRankVec(120);
    EXPECT_EQ(idsAndRanks(list), (std::vector<std::string>{"me:1:1:120:120"}));
    EXPECT_EQ(list[0].m_sUserName, "Myself");
}

TEST_F(RankListenerTest, OfflineScoreGoesBetweenTheNeighboursThatBracketIt)
{
    setRankText("a,Ann,100,1|b,Ben,300,2|me,Myself,50,3|myrank:3,50");
    listener.getRankVec(0);
    // The empty text switches to offline. 200 lies between 100 and 300, so the player takes
    // position 2 and b moves from rank 2 to 3.
    setRankText("");
    EXPECT_EQ(idsAndRanks(listener.getRankVec(200)),
        (std::vector<std::string>{"a:1:1:100:100", "me:2:2:200:200", "b:3:3:300:300"}))
        << "the player's old entry is replaced";
}

TEST_F(RankListenerTest, OfflineScoreWithoutBracketingPairIsAppended)
{
    struct Case
    {
        const char* ownRecord;
        std::string expectedLast;
    };
    // The appended own entry keeps a stored rank that lies beyond its position.
    const std::vector<Case> cases = {
        {"myrank:9,50", "me:9:9:100:100"},
        {"myrank:2,50", "me:3:3:100:100"},
    };
    for (const Case& c : cases) {
        // The ranks 7 and 8 come back as 1 and 2, since the offline list is numbered by position.
        // The player is appended at position 3: a stored 9 stays, a stored 2 becomes 3.
        setRankText(std::string("a,Ann,300,7|b,Ben,200,8|") + c.ownRecord);
        listener.getRankVec(0);
        setRankText("");
        EXPECT_EQ(idsAndRanks(listener.getRankVec(100)),
            (std::vector<std::string>{"a:1:1:300:300", "b:2:2:200:200", c.expectedLast}))
            << c.ownRecord;
    }
}

TEST_F(RankListenerTest, SetRankKeepsAndStoresOnlyNonEmptyTexts)
{
    ruvo::RankListener::setRank("a,Ann,1,1|myrank:1,1");
    ruvo::RankListener::setRank("");
    EXPECT_EQ(ruvo::RankListener::getRank(), "a,Ann,1,1|myrank:1,1");
    EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("rank"), "a,Ann,1,1|myrank:1,1");
    // Only the static is emptied, so `initLocalRank` can get the text back from the settings
    // alone.
    setRankText("");
    ruvo::RankListener::initLocalRank();
    EXPECT_EQ(ruvo::RankListener::getRank(), "a,Ann,1,1|myrank:1,1");
}

TEST_F(RankListenerTest, ListenersHearEachDeliveredTextUntilTheyAreGone)
{
    auto* bridge = ruvo::JniAbout::getIntance();
    {
        CountingRankListener shortLived;
        bridge->queueRankText("one");
        bridge->queueRankText("");
        bridge->update(0.0f);
        // The empty text counts as a delivery too, so one update gives two passes.
        EXPECT_EQ(shortLived.passes, 2);
    }
    bridge->queueRankText("three");
    bridge->update(0.0f);
    EXPECT_EQ(listener.passes, 3);
}

} // namespace

namespace {

int g_nLayerPasses = 0;

/// The rank layer, counting the passes it hears in a place that outlives it.
class CountingRankLayer : public ruvo::UIRankLayer
{
public:
    void upRank() override { ++g_nLayerPasses; }
};

TEST(UIRankLayerTest, HearsRankTextsOnlyWhileItLives)
{
    velmora_test::resetPlatformState();
    g_nLayerPasses = 0;
    auto* bridge = ruvo::JniAbout::getIntance();
    CountingRankLayer* layer = engine::make<CountingRankLayer>();
    ASSERT_NE(layer, nullptr);
    // Without this reference the drain would free the layer; after it, the `release()` below drops
    // the last one.
    layer->retain();
    engine::AutoreleasePool::instance().drain();
    bridge->queueRankText("a,Ann,5,1|myrank:1,5");
    bridge->update(0.0f);
    EXPECT_EQ(g_nLayerPasses, 1);
    layer->release();
    // Still registered, the freed layer would be called here (the address sanitizer of CI's
    // build reports the call even where the count would not show it).
    bridge->queueRankText("a,Ann,6,1|myrank:1,6");
    bridge->update(0.0f);
    EXPECT_EQ(g_nLayerPasses, 1);
}

} // namespace
