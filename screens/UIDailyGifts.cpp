/*
 * Shows a week of sign-in gifts and pays the one that is due. The progress lives in UserData, as a
 * count of claimed days and the date of the last claim; `initInfo` compares that date with the
 * screen's time, resets an interrupted or finished cycle and redraws the list items. It runs once
 * while the screen is built and then on a timer, so `claim` changes only UserData and the button's
 * handler, and the next refresh shows the result.
 */
#include "screens/UIDailyGifts.h"

#include <algorithm>
#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/log/Log.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/StringTools.h"
#include "framework/tools/TimeTools.h"
#include "game/data/LanguageTexts.h"
#include "game/data/UserData.h"
#include "screens/ScreenKit.h"

using engine::ui::Button;
using engine::ui::Text;
using engine::ui::Widget;

namespace {

constexpr float kRefreshSeconds = 0.5f;
// Day 1's coins by the general stage reached, a step every 20 stages.
constexpr std::array<std::int64_t, 25> kBaseRewards = {
    1000,   2000,   3000,   4000,    6000,    9000,    13000,   19000,   28000,
    41000,  60000,  88000,  129000,  189000,  277000,  406000,  595000,  872000,
    1278000, 1873000, 2745000, 4023000, 5896000, 8641000, 12664000};
// The vehicles that days 2 and 5 give while they are not owned.
constexpr int kDay2Vehicle = 1;
constexpr int kDay5Vehicle = 3;
constexpr int kDaysOfAWeek = 7;

UserData* userData()
{
    return ruvo::Singleton<UserData>::getIntance();
}

bool owns(int vehicle)
{
    // Negative unlock progress is how an owned vehicle is recognised; zero or more means it is not
    // owned yet.
    return userData()->getCarUnlockPro(vehicle).m_nProgress < 0;
}

} // namespace

UIDailyGifts* UIDailyGifts::create()
{
    return engine::make<UIDailyGifts>();
}

UIDailyGifts::~UIDailyGifts() = default;

std::int64_t UIDailyGifts::baseRewardFor(int generalStage)
{
    // Integer division picks the step: stage 45 gives index 2 and 3000 coins. The clamp keeps a
    // stage of 500 or more on the last entry, 12664000, and a negative one on the first.
    const int index = std::clamp(generalStage / 20, 0, static_cast<int>(kBaseRewards.size()) - 1);
    return kBaseRewards[static_cast<std::size_t>(index)];
}

// Items 1 and 4 return the diamonds paid when the vehicle is already owned, and items 5 and 6 are
// diamonds too. Only items 0, 2 and 3 scale with the base: 1000 gives 1000, 1500 and 2000.
std::int64_t UIDailyGifts::amountOf(int item, std::int64_t baseReward)
{
    switch (item) {
    case 0: return baseReward;
    case 1: return 100;
    case 2: return static_cast<std::int64_t>(static_cast<float>(baseReward) * 1.5f);
    case 3: return baseReward * 2;
    case 4: return 150;
    case 5: return 200;
    case 6: return 250;
    default: return 0;
    }
}

bool UIDailyGifts::init()
{
    if (!ruvo::UILayer::init()) {
        return false;
    }
    Widget* root = ScreenKit::addLayout(this, "ui/DailyGifts.csb");
    if (root == nullptr) {
        return false;
    }
    m_pListView = root->findWidgetAs<engine::ui::ListView>("ListView_Content");
    if (m_pListView == nullptr) {
        return false;
    }
    if (auto* title = root->findWidgetAs<Text>("Label_Title")) {
        title->setText(ScreenKit::text("daily_title"));
    }
    if (auto* back = root->findWidgetAs<Button>("Button_Back")) {
        back->setPressedZoomEnabled(true);
        back->setClickListener([this](Widget*) {
            ScreenKit::playTap();
            keyOnRelease(ruvo::KEY_BACK);
        });
    }
    // Both values must be set before `initInfo`, which uses them for the amounts and the day
    // check. The refreshes do not take them again, so a screen left open past midnight keeps its
    // day.
    m_nBaseReward = baseRewardFor(userData()->getCurrentGeneralStage());
    m_cScreenTime = ruvo::TimeTools::getNowTime();
    initInfo();
    schedule([this](float dt) { update(dt); }, kRefreshSeconds, "update");
    return true;
}

void UIDailyGifts::keyOnRelease(ruvo::KEY_CODE code)
{
    if (code == ruvo::KEY_BACK) {
        ScreenKit::openMainMenu();
    }
}

void UIDailyGifts::update(float)
{
    initInfo();
}

void UIDailyGifts::initInfo()
{
    RUVO_LOG("initInfo", "initInfo callBack");
    UserData* progress = userData();
    int claimedDays = progress->getCurrentDaily();
    const ruvo::MyTime& last = progress->getLastDaily();
    RUVO_LOG("initInfo", "initInfo callBack1");

    m_bIsClaimable = true;
    // After a last claim on day 10, screen day 10 blocks the claim, day 11 continues the count,
    // and day 13 clears it and offers day 1 again. When the months differ no days are compared, so
    // the count goes on and a gift can be claimed.
    if (last.m_nMonth == m_cScreenTime.m_nMonth) {
        if (m_cScreenTime.m_nDay == last.m_nDay) {
            m_bIsClaimable = false;
        } else if (m_cScreenTime.m_nDay != last.m_nDay + 1) {
            progress->clearCurrenDaily();
        }
    }
    // A finished week has no item left to claim: on any later day a new week begins, rather than
    // waiting for a day skipped within one month.
    if (m_bIsClaimable && progress->getCurrentDaily() >= kDaysOfAWeek) {
        progress->clearCurrenDaily();
    }
    claimedDays = progress->getCurrentDaily();
    RUVO_LOG("initInfo", "initInfo callBack2");

    // The show flags are dropped only between cycles. Within a cycle, a vehicle just received
    // stays pictured as that day's gift instead of turning into a diamond amount.
    if (claimedDays == 0) {
        if (progress->getIsShowPlaneDay2() && owns(kDay2Vehicle)) {
            progress->setIsShowPlaneDay2(false);
        }
        if (progress->getIsShowPlaneDay5() && owns(kDay5Vehicle)) {
            progress->setIsShowPlaneDay5(false);
        }
    }
    RUVO_LOG("initInfo", "initInfo callBack3");

    const bool showPlaneDay2 = progress->getIsShowPlaneDay2();
    const bool showPlaneDay5 = progress->getIsShowPlaneDay5();
    for (std::size_t index = 0;; ++index) {
        Widget* item = m_pListView->getItem(index);
        if (item == nullptr) {
            break;
        }
        RUVO_LOG("initInfo", "initInfo callBack i=%d", static_cast<int>(index));
        showItem(item, static_cast<int>(index), claimedDays, showPlaneDay2, showPlaneDay5);
    }
}

void UIDailyGifts::showItem(Widget* item, int index, int claimedDays, bool showPlaneDay2, bool showPlaneDay5)
{
    if (auto* day = item->findWidgetAs<Text>("Label_Day")) {
        day->setText(LanguageTexts::withNumber(ScreenKit::text("day"), index + 1));
    }
    auto* button = item->findWidgetAs<Button>("Button_Click");
    const std::int64_t amount = amountOf(index, m_nBaseReward);
    if (button != nullptr) {
        button->setTitleText(ScreenKit::text("claim"));
        // The amount travels on the button, and `claim` reads it back from there; the largest,
        // 25328000, fits the int used at that point.
        button->setUserNumber(static_cast<double>(amount));
    }
    if (auto* value = item->findWidgetAs<Text>("Label_Value")) {
        value->setText(ruvo::StringTools::toScienceString(static_cast<long>(amount)));
    }

    const bool vehicleDay = index == 1 || index == 4;
    if (vehicleDay) {
        const bool showFlag = index == 1 ? showPlaneDay2 : showPlaneDay5;
        const int vehicle = index == 1 ? kDay2Vehicle : kDay5Vehicle;
        const bool vehicleIsTheGift = showFlag || !owns(vehicle);
        ScreenKit::showChild(item, "Image_value", vehicleIsTheGift);
        ScreenKit::showChild(item, "Label_Value", !vehicleIsTheGift);
        ScreenKit::showChild(item, "Image_coin", !vehicleIsTheGift);
    }

    // With two days claimed and today's gift due, items 0 and 1 are marked as claimed, item 2 gets
    // the button and the rest are locked. After the claim, item 3 stays locked until
    // `m_bIsClaimable` is true again.
    if (index < claimedDays) {
        ScreenKit::showChild(item, "Image_Iden", true);
        ScreenKit::showChild(item, "Image_no_sigin", false);
        if (button != nullptr) {
            button->setVisible(false);
        }
    } else if (index == claimedDays && m_bIsClaimable) {
        ScreenKit::showChild(item, "Image_Iden", false);
        ScreenKit::showChild(item, "Image_no_sigin", false);
        if (button != nullptr) {
            button->setVisible(true);
            button->setEnabled(true);
            button->setTouchEnabled(true);
            button->setPressedZoomEnabled(true);
            button->setClickListener([this](Widget* sender) { claim(sender); });
        }
    } else {
        ScreenKit::showChild(item, "Image_no_sigin", true);
        ScreenKit::showChild(item, "Image_Iden", false);
        if (button != nullptr) {
            button->setVisible(false);
        }
    }
}

void UIDailyGifts::claim(Widget* button)
{
    UserData* progress = userData();
    RUVO_LOG("callBack", "callBack");
    // The sign-in must come first: the count read below is taken as the number of the day being
    // claimed, so list item 1 is paid as day 2.
    progress->sginDaily(m_cScreenTime);
    RUVO_LOG("callBack", "callBack1");
    // The handler goes with the first tap, so the gift cannot be taken twice.
    button->setClickListener(nullptr);
    RUVO_LOG("callBack", "callBack2");
    const int day = progress->getCurrentDaily();
    const int amount = static_cast<int>(button->getUserNumber());
    RUVO_LOG("callBack", "callBack4");

    if (day == 2 || day == 5) {
        const int vehicle = day == 2 ? kDay2Vehicle : kDay5Vehicle;
        if (day == 2) {
            RUVO_LOG("callBack", "callBack55");
        }
        // Ownership is checked at the tap, so a vehicle obtained earlier turns the gift into
        // diamonds, 100 on day 2 or 150 on day 5.
        if (owns(vehicle)) {
            progress->addCurrentDiamond(amount);
        } else {
            progress->setCarUnlockPro(vehicle);
        }
        if (day == 2) {
            RUVO_LOG("callBack", "callBack6");
        } else {
            RUVO_LOG("callBack", "callBack5");
        }
    } else if (day == 6 || day == 7) {
        RUVO_LOG("callBack", "callBack9");
        progress->addCurrentDiamond(amount);
    } else {
        RUVO_LOG("callBack", "callBack7");
        progress->addCurrentCoin(amount);
        RUVO_LOG("callBack", "callBack8");
    }
    RUVO_LOG("callBack", "callBack10 m_bIsUpUI=%d", -1);
    // Saved last, so that the sign-in and the gift are stored together.
    progress->save();
    RUVO_LOG("callBack", "callBack3");
}
