#pragma once
// The seven-day sign-in screen: one gift a day (coins on days 1, 3 and 4, a vehicle or diamonds on
// days 2 and 5, diamonds on days 6 and 7). A day skipped inside one month starts the cycle again.
// All day comparisons use the time taken when the screen was built.
#include <cstdint>

#include "framework/scene/UILayer.h"
#include "framework/tools/MyTime.h"

namespace engine::ui {
class ListView;
class Widget;
} // namespace engine::ui

class UIDailyGifts : public ruvo::UILayer
{
public:
    static UIDailyGifts* create();
    ~UIDailyGifts() override;

    bool init() override;
    void keyOnRelease(ruvo::KEY_CODE code) override;
    /// Refreshes the list; scheduled every 0.5 s.
    void update(float dt) override;

    virtual void initInfo();

    /// The coin amount of day 1 at a general stage.
    static std::int64_t baseRewardFor(int generalStage);
    /// The amount of list item `item` (0 is day 1) for a base reward.
    static std::int64_t amountOf(int item, std::int64_t baseReward);
    bool isClaimableToday() const { return m_bIsClaimable; }
    /// Makes the screen's day another one (the screen time is otherwise taken once, at init).
    void setScreenTime(const ruvo::MyTime& time) { m_cScreenTime = time; }

private:
    void claim(engine::ui::Widget* button);
    void showItem(engine::ui::Widget* item, int index, int claimedDays, bool showPlaneDay2, bool showPlaneDay5);

    engine::ui::ListView* m_pListView = nullptr;
    bool m_bIsClaimable = false;
    ruvo::MyTime m_cScreenTime;
    std::int64_t m_nBaseReward = 0;
};
