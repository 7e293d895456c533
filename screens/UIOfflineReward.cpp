/*
 * Shows the coins earned offline and credits them when the player leaves, tripled if a video was
 * watched. The collect button, the close button and the back key all go through keyOnRelease,
 * which holds the only credit. The video button merely starts the ad; its result arrives as a
 * notification, sets the granted flag and then takes the same exit.
 */
#include "screens/UIOfflineReward.h"

#include "engine/actions/IntervalActions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/Singleton.h"
#include "game/data/UserData.h"
#include "platform/JniAdAbout.h"
#include "screens/ScreenKit.h"

using engine::ui::Button;
using engine::ui::Text;
using engine::ui::Widget;

const std::string UIOfflineReward::g_sNotificationUpCoinAndDiamondUI = "upCoinAndDiamondUI";

namespace {

// The multiplier of the credit. The "x3" on the video button is a separate literal in init, so
// changing one means changing the other.
constexpr int kVideoFactor = 3;
constexpr float kSlideSeconds = 0.3f;
const engine::Vec2 kSlideStart(2048, 0);

// Tolerates a label the layout lacks, so a missing text does not stop the dialog from paying out.
void showText(Text* label, const std::string& text)
{
    if (label != nullptr) {
        label->setText(text);
        label->enableGlow(engine::Color4B::white());
    }
}

} // namespace

UIOfflineReward* UIOfflineReward::create(int coins)
{
    return engine::makeConstructed<UIOfflineReward>(coins);
}

UIOfflineReward::UIOfflineReward(int coins) : m_nCoins(coins) {}

bool UIOfflineReward::init()
{
    if (!ruvo::UIDialog::init()) {
        return false;
    }
    // Asked once as on every reward dialog; the video button is offered whatever the answer.
    ruvo::JniAdAbout::getIntance()->getIsHasAD(ruvo::AdType::RewardVideo);

    Widget* root = engine::ui::loadLayout("ui/OffineReward.csb");
    if (root == nullptr) {
        return false;
    }
    root->setPosition(kSlideStart);
    addChild(root);
    // The slide moves the layout's root and not the dialog itself, from x 2048 to 0 in 0.3 s.
    root->runAction(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0, 0)));

    m_pVideoButton = root->findWidgetAs<Button>("Button_Play_Vedio");
    m_pCollectButton = root->findWidgetAs<Button>("Button_Continue");
    m_pCloseButton = root->findWidgetAs<Button>("Button_Close");
    m_pTitle = root->findWidgetAs<Text>("Label_Title");
    m_pContent = root->findWidgetAs<Text>("Label_Content");
    m_pAmount = root->findWidgetAs<Text>("Label_TiShi");

    if (m_pVideoButton != nullptr) {
        m_pVideoButton->setPressedZoomEnabled(true);
        m_pVideoButton->setClickListener(
            [](Widget*) { ruvo::JniAdAbout::getIntance()->showAd(ruvo::AdType::RewardVideo, nullptr); });
        m_pVideoButton->setVisible(true);
        if (auto* times = m_pVideoButton->findWidgetAs<Text>("Label_22")) {
            times->setText("x3");
        }
    }
    if (m_pCollectButton != nullptr) {
        m_pCollectButton->setPressedZoomEnabled(true);
        if (engine::Label* title = m_pCollectButton->getTitleLabel()) {
            title->enableGlow(engine::Color4B::white());
        }
        m_pCollectButton->setClickListener([this](Widget*) { keyOnRelease(ruvo::KEY_BACK); });
        m_pCollectButton->setTitleText(ScreenKit::text("collect"));
    }
    if (m_pCloseButton != nullptr) {
        m_pCloseButton->setPressedZoomEnabled(true);
        m_pCloseButton->setClickListener([this](Widget*) { keyOnRelease(ruvo::KEY_BACK); });
    }
    showText(m_pTitle, ScreenKit::text("offlineReward"));
    showText(m_pContent, ScreenKit::text("youGet"));
    showText(m_pAmount, std::to_string(m_nCoins));

    // The observer is tied to the time on stage: its callback captures this, so it has to be
    // removed on exit, or a later ad result would call into a dialog that has left.
    setOnEnterCallback([this] {
        engine::NotificationCenter::instance().addObserver(
            this, [this](void* object) { onShowRewardComplete(object); },
            ruvo::JniAdAbout::g_sNotificationShowRewardComplete);
    });
    setOnExitCallback([this] {
        engine::NotificationCenter::instance().removeObserver(this,
                                                              ruvo::JniAdAbout::g_sNotificationShowRewardComplete);
    });
    return true;
}

void UIOfflineReward::keyOnRelease(ruvo::KEY_CODE code)
{
    if (code != ruvo::KEY_BACK) {
        return;
    }
    ScreenKit::playTap();
    // With 50 coins a plain exit adds 50 and a granted video adds 150. The credit precedes the
    // notification so that observers refreshing a balance read the new one.
    ruvo::Singleton<UserData>::getIntance()->addCurrentCoin(m_bIsGranted ? kVideoFactor * m_nCoins : m_nCoins);
    engine::NotificationCenter::instance().postNotification(g_sNotificationUpCoinAndDiamondUI);
    ruvo::UIManager::getIntance()->closeDialog();
}

// The object points to an int, and only a value above zero counts as watched. Null, zero, a
// negative value or a second result changes nothing, and the dialog stays open for a plain
// collect.
void UIOfflineReward::onShowRewardComplete(void* object)
{
    if (object == nullptr || *static_cast<int*>(object) <= 0 || m_bIsGranted) {
        return;
    }
    // Must be set before the exit below, which reads it to choose the factor.
    m_bIsGranted = true;
    keyOnRelease(ruvo::KEY_BACK);
}
