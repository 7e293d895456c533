// The vehicle preview of the main menu's pager: its shared volley tables, its pooled bullets and
// the flight of one bullet, in a running scene stepped frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "screens/ButtleShow.h"
#include "screens/UIChariotShow.h"
#include "tests/support/EngineTest.h"

namespace {

class ChariotShow : public velmora_test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Set before any bullet exists, because the flight test depends on this height: a quarter
        // of 2048 is 512, the line above which a bullet is hidden.
        director().setWinSize(engine::Size(1536.0f, 2048.0f));
        m_scene = runNewScene();
    }

    /// A preview of vehicle 0 in the running scene.
    UIChariotShow* addPreview()
    {
        // A helper that returns a value cannot use ASSERT, so a failed creation is recorded here
        // and null is passed on to the test.
        UIChariotShow* preview = UIChariotShow::create(0);
        EXPECT_NE(preview, nullptr);
        if (preview != nullptr) {
            m_scene->addChild(preview);
        }
        return preview;
    }
    static std::size_t bulletCount(const UIChariotShow& preview)
    {
        // Live and free bullets are summed, so a bullet moving from one list to the other leaves
        // the count alone and only a newly made one raises it.
        return preview.getLiveBullets().size() + preview.getFreeBullets().size();
    }

    engine::Scene* m_scene = nullptr;
};

TEST_F(ChariotShow, TheVolleyTablesSpreadSeventyFiveBulletsOverTwentySlotsInCentredLanes)
{
    // The tables are static members, so the preview is made for what its creation leaves in them
    // and its pointer is not needed.
    addPreview();
    // Fifteen slots of 4 and five of 3 give 60 + 15 = 75; from slot 11 on, threes and fours
    // alternate.
    const std::vector<int> counts = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3};
    EXPECT_EQ(UIChariotShow::m_vecEmits, counts);
    int total = 0;
    for (int count : UIChariotShow::m_vecEmits) {
        total += count;
    }
    EXPECT_EQ(total, 75);
    ASSERT_EQ(UIChariotShow::m_vecBulletOffsetX.size(), counts.size());
    // Lanes lie 20 units apart and are centred on 0, so four bullets start at 30 and three at 20,
    // with one in the middle.
    EXPECT_EQ(UIChariotShow::m_vecBulletOffsetX[0], (std::vector<float>{30.0f, 10.0f, -10.0f, -30.0f}));
    EXPECT_EQ(UIChariotShow::m_vecBulletOffsetX[11], (std::vector<float>{20.0f, 0.0f, -20.0f}));
}

TEST_F(ChariotShow, ALaterPreviewReusesTheTablesAsTheyStand)
{
    addPreview();
    const std::vector<int> shipped = UIChariotShow::m_vecEmits;
    // A one-slot table serves as a marker: if the second preview rebuilt the tables, this value
    // would be gone.
    UIChariotShow::m_vecEmits = {1};
    addPreview();
    EXPECT_EQ(UIChariotShow::m_vecEmits, std::vector<int>{1});
    // The static table outlives this test, and the firing test counts on 4 bullets in the first
    // slot.
    UIChariotShow::m_vecEmits = shipped;
}

TEST_F(ChariotShow, APreviewThatNeverFiresMakesNoBullet)
{
    UIChariotShow* preview = addPreview();
    velmora_test::stepFrames(120);
    EXPECT_EQ(bulletCount(*preview), 0u);
    EXPECT_EQ(preview->getVolleyCount(), 0);
}

TEST_F(ChariotShow, FiringStartsAVolleyInTheNextFrameAndThePoolStopsGrowing)
{
    UIChariotShow* preview = addPreview();
    preview->attackStart();
    velmora_test::stepFrames(1);
    EXPECT_EQ(preview->getVolleyCount(), 1);
    EXPECT_EQ(preview->getLiveBullets().size(), 4u);

    // With the frame above this makes 120 frames, two seconds at 60 a second; an equal total after
    // two more seconds means the pool has settled.
    velmora_test::stepFrames(119);
    const std::size_t afterTwoSeconds = bulletCount(*preview);
    EXPECT_GT(preview->getFreeBullets().size(), 0u) << "bullets that left their flight wait for reuse";
    velmora_test::stepFrames(120);
    EXPECT_EQ(bulletCount(*preview), afterTwoSeconds);
    // Free bullets stay children of the preview, so the child count is the whole pool plus one.
    EXPECT_EQ(preview->getChildrenCount(), afterTwoSeconds + 1) << "the bullets and the vehicle's picture";
}

TEST_F(ChariotShow, StoppingLetsTheFlyingBulletsFinishAndStartsNoVolley)
{
    UIChariotShow* preview = addPreview();
    preview->attackStart();
    velmora_test::stepFrames(3);
    preview->attackStop();
    const int volleys = preview->getVolleyCount();
    ASSERT_GT(preview->getLiveBullets().size(), 0u);

    // Sixty frames are ample: at 3600 units a second a bullet climbs from 140 to 512 in about 0.1
    // s.
    velmora_test::stepFrames(60);
    EXPECT_EQ(preview->getVolleyCount(), volleys);
    EXPECT_TRUE(preview->getLiveBullets().empty());
    // Finished bullets are still in the scene graph, so hiding them is what keeps them off the
    // screen.
    for (ButtleShow* bullet : preview->getFreeBullets()) {
        EXPECT_FALSE(bullet->isVisible());
    }
}

TEST_F(ChariotShow, ABulletSlidesToItsLaneWithoutPassingItAndHidesAboveAQuarterOfTheWindow)
{
    // These bullets have no preview or scene to update them, so their positions follow from the
    // time steps given by hand.
    ButtleShow* straight = ButtleShow::create(0);
    ButtleShow* sideways = ButtleShow::create(0);
    ASSERT_NE(straight, nullptr);
    ASSERT_NE(sideways, nullptr);
    straight->initBullet(engine::Vec2(0.0f, 140.0f), 0.0f);
    sideways->initBullet(engine::Vec2(0.0f, 140.0f), 30.0f);
    EXPECT_EQ(straight->getSpeedX(), 0.0f);

    straight->updateButtleShow(0.02f);
    sideways->updateButtleShow(0.02f);
    EXPECT_EQ(straight->getPosition().x, 0.0f);
    // 20 units in 0.02 s; a second equal step would reach 40, but the bullet must stop at its
    // lane, 30.
    EXPECT_FLOAT_EQ(sideways->getPosition().x, 20.0f);
    EXPECT_FLOAT_EQ(sideways->getPosition().y, 140.0f + 3600.0f * 0.02f);
    sideways->updateButtleShow(0.02f);
    EXPECT_EQ(sideways->getPosition().x, 30.0f);

    // At 284 the bullet is still below 512; the step after the one that passes it hides it.
    sideways->updateButtleShow(0.1f);
    EXPECT_FALSE(sideways->getIsCanRemove());
    // The last step took y from 284 to 284 + 360 = 644. The limit is tested against the height
    // before a move, so a step of no time is enough to trigger it.
    sideways->updateButtleShow(0.0f);
    EXPECT_TRUE(sideways->getIsCanRemove());
    EXPECT_FALSE(sideways->isVisible());

    // Reuse must undo both marks of a finished flight, the removal flag and the hidden state.
    sideways->reInitBullet(engine::Vec2(0.0f, 140.0f), -10.0f);
    EXPECT_FALSE(sideways->getIsCanRemove());
    EXPECT_TRUE(sideways->isVisible());
}

} // namespace
