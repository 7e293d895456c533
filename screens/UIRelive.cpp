/*
 * Offers to continue a failed run for a video or for diamonds, and otherwise leads to the
 * game-over dialog. Button taps and the ad's result only set flags; upTime, run on a fixed tick,
 * reads them in a set order and carries out one outcome, so a purchase, a refusal and a reward
 * cannot act at the same moment. Music is paused in init and resumed by revive. Both revive and
 * giveUp stop the tick before they leave.
 */
#include "screens/UIRelive.h"

#include <cmath>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "framework/audio/MusicManager.h"
#include "framework/log/Log.h"
#include "framework/scene/UIManager.h"
#include "framework/state/StateManager.h"
#include "framework/tools/Singleton.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "game/level/GameActorManager.h"
#include "game/play/GamePlayLayer.h"
#include "platform/JniAdAbout.h"
#include "screens/RewardDialogTools.h"
#include "screens/ScreenKit.h"
#include "screens/UIGameOver.h"

namespace {

constexpr const char* kLayoutFile = "ui/Relife.csb";

constexpr int kEffectReviveOffer = 18;
constexpr int kEffectGiveUp = 17;
const char* const kTickKey = "upTime";
/// Sums of 0.1 s ticks drift by a few millionths; the display and the end allow for that.
constexpr float kTickDrift = 1e-4f;
const engine::Color4B kPriceTooHigh(255, 10, 20, 255);
const engine::Color4B kDimColor(0, 0, 0, 200);
/// Where the buy button goes once the video is dropped, and how large it grows there.
const engine::Vec2 kBuyFirstMove{-200.0f, 0.0f};
const engine::Vec2 kBuySecondMove{0.0f, 200.0f};
constexpr float kBuyFinalScale = 1.8f;

ruvo::MusicManager* sounds()
{
    return ruvo::Singleton<ruvo::MusicManager>::getIntance();
}

GamePlayData* runRules()
{
    return ruvo::Singleton<GamePlayData>::getIntance();
}

UserData* progress()
{
    return ruvo::Singleton<UserData>::getIntance();
}

} // namespace

UIRelive* UIRelive::create(GamePlayLayer* owner)
{
    return engine::makeConstructed<UIRelive>(owner);
}

// The owner may be null; revive checks it before touching its state manager.
UIRelive::UIRelive(GamePlayLayer* owner) : m_pOwner(owner) {}

void UIRelive::prefetchAssets()
{
    engine::ui::prefetchLayoutPictures(kLayoutFile);
}

bool UIRelive::init()
{
    if (!ruvo::UILayer::init()) {
        return false;
    }
    sounds()->pauseMusic();
    engine::ui::Widget* root = engine::ui::loadLayout(kLayoutFile);
    if (root == nullptr) {
        return false;
    }
    addChild(root);
    if (!findWidgets(root)) {
        return false;
    }
    m_fCountdown = kCountdownSeconds;
    m_fTotalTime = kCountdownSeconds;
    setUpTexts();
    setUpButtons();
    // The video needs an available ad and a run that has not used its video revival yet; failing
    // either, only the purchase and the refusal are offered.
    const bool videoOffered = RewardDialogTools::hasRewardVideo() && !runRules()->getHavaUsePlayVedioRevival();
    if (videoOffered) {
        showOfferWithVideo();
    } else {
        showOfferWithoutVideo();
    }
    observeRewardWhileRunning();
    schedule([this](float dt) { upTime(dt); }, kTickSeconds, kTickKey);
    return true;
}

// A widget of the wrong type fails the cast and counts as missing. Any gap makes init fail, so the
// other methods use these pointers without checks.
bool UIRelive::findWidgets(engine::Node* root)
{
    m_pVideoButton = dynamic_cast<engine::ui::Button*>(engine::ui::findWidget(root, "Button_Play_Vedio"));
    m_pBuyButton = dynamic_cast<engine::ui::Button*>(engine::ui::findWidget(root, "Button_Buy"));
    m_pNoThanksButton = dynamic_cast<engine::ui::Button*>(engine::ui::findWidget(root, "Button_No_Thanks"));
    m_pCloseButton = dynamic_cast<engine::ui::Button*>(engine::ui::findWidget(root, "Button_Close"));
    m_pTimeLabel = dynamic_cast<engine::ui::TextAtlas*>(engine::ui::findWidget(root, "AtlasLabel_Time"));
    m_pTitleText = dynamic_cast<engine::ui::Text*>(engine::ui::findWidget(root, "Label_Title"));
    m_pPriceText = dynamic_cast<engine::ui::Text*>(engine::ui::findWidget(root, "Label_Price"));
    auto* priceName = dynamic_cast<engine::ui::Text*>(engine::ui::findWidget(root, "Label_Price_Name"));
    if (m_pVideoButton == nullptr || m_pBuyButton == nullptr || m_pNoThanksButton == nullptr ||
        m_pCloseButton == nullptr || m_pTimeLabel == nullptr || m_pTitleText == nullptr || m_pPriceText == nullptr ||
        priceName == nullptr) {
        RUVO_LOG("UIRelive", "ui/Relife.csb lacks one of the offer's widgets");
        return false;
    }
    priceName->setText(ScreenKit::text("revive_price_name"));
    priceName->setTextColor(engine::Color4B::white());
    return true;
}

void UIRelive::setUpTexts()
{
    m_pTitleText->enableOutline(engine::Color4B::white(), 1);
    m_pTitleText->setText(ScreenKit::text("revive"));
    m_pTitleText->setTextColor(engine::Color4B::white());

    const int price = runRules()->getBuyRelivePrice();
    // The price travels with the button: colourPriceText and buyRevive read it back from there, so
    // the amount shown, compared and charged is one number.
    m_pBuyButton->setUserNumber(price);
    m_pPriceText->setText(std::to_string(price));
}

void UIRelive::setUpButtons()
{
    m_pVideoButton->setPressedZoomEnabled(true);
    m_pVideoButton->setClickListener([this](engine::ui::Widget*) { onVideoClicked(); });

    m_pBuyButton->setPressedZoomEnabled(true);
    // The tap is only noted; upTime performs the purchase on a later tick, and not while a video
    // is pending.
    m_pBuyButton->setClickListener([this](engine::ui::Widget*) { m_bBuyRequested = true; });

    m_pCloseButton->setVisible(false);
    m_pCloseButton->setPressedZoomEnabled(true);
    m_pCloseButton->setClickListener([this](engine::ui::Widget*) { m_bGiveUpRequested = true; });

    m_pNoThanksButton->setTitleText(ScreenKit::text("reviee_no_thanks"));
    m_pNoThanksButton->setPressedZoomEnabled(true);
    m_pNoThanksButton->setClickListener([this](engine::ui::Widget*) { m_bGiveUpRequested = true; });
}

void UIRelive::showOfferWithVideo()
{
    m_pNoThanksButton->setOpacity(0);
    m_pNoThanksButton->setVisible(false);
    sounds()->playEffect(kEffectReviveOffer, false);
    // The refusal comes late, so that the free revive is seen first.
    m_pNoThanksButton->runAction(engine::Sequence::create(
        {engine::Delay::create(3.0f), engine::Show::create(), engine::FadeIn::create(0.5f)}));
}

// Puts the offer straight into the layout that endCountdown reaches by animation. The countdown is
// marked as stopped, so the offer waits for the player with no time limit.
void UIRelive::showOfferWithoutVideo()
{
    m_pVideoButton->setVisible(false);
    m_bCountdownStopped = true;
    m_pTimeLabel->setVisible(false);
    m_pNoThanksButton->setVisible(true);
    m_pBuyButton->setScale(kBuyFinalScale);
    m_pBuyButton->setPosition(m_pBuyButton->getPosition() + kBuyFirstMove + kBuySecondMove);
}

void UIRelive::observeRewardWhileRunning()
{
    // The price turns red on entry, when the diamonds are known for this showing.
    RewardDialogTools::observeRewardWhileRunning(
        this, [this](void* object) { onShowRewardComplete(object); }, [this]() { colourPriceText(); });
}

void UIRelive::colourPriceText()
{
    // A balance equal to the price is enough, as in buyRevive: at a price of 50, 49 diamonds turn
    // it red and 50 leave it white.
    const bool tooFew = progress()->getCurrentDiamond() < static_cast<int64_t>(m_pBuyButton->getUserNumber());
    const engine::Color4B colour = tooFew ? kPriceTooHigh : engine::Color4B::white();
    m_pPriceText->setTextColor(colour);
    m_pPriceText->enableShadow(colour, engine::Vec2{2.0f, -2.0f}, 0);
}

// One request at a time: further taps are dropped while a video is pending. The timer is the
// fallback that releases the lock in upTime when no result arrives.
void UIRelive::onVideoClicked()
{
    if (m_bVideoPending) {
        return;
    }
    m_bVideoPending = true;
    m_fVideoTimer = kVideoLockSeconds;
    ruvo::JniAdAbout::getIntance()->showAd(ruvo::AdType::RewardVideo, nullptr);
}

// Order of precedence: the video lock, a granted revival, a purchase, a refusal, the end of the
// countdown, then the countdown itself. Each handled case returns, so a tick does one thing. While
// a video is pending the tick stops early, which freezes the countdown and keeps noted taps
// waiting.
void UIRelive::upTime(float dt)
{
    bool videoWaitEnded = false;
    if (m_fVideoTimer > 0.0f) {
        m_fVideoTimer -= dt;
        if (m_fVideoTimer <= 0.0f) {
            m_bVideoPending = false;
            m_fVideoTimer = 0.0f;
            // A grant still open when the lock runs out is honoured here. Without one, the tick
            // goes on to the noted taps and the countdown as usual.
            if (m_bReviveGranted) {
                revive();
                return;
            }
            videoWaitEnded = true;
        }
    }
    if (!videoWaitEnded) {
        if (m_bVideoPending) {
            return;
        }
        if (m_bReviveGranted) {
            revive();
            return;
        }
    }
    if (m_bBuyRequested) {
        buyRevive();
        return;
    }
    if (m_bGiveUpRequested) {
        giveUp();
        return;
    }
    // countDown only sets this flag, so the expiry is handled a tick later and a purchase or
    // refusal tapped in between goes first.
    if (m_bCountdownExpired) {
        endCountdown();
        return;
    }
    if (m_bCountdownStopped) {
        return;
    }
    countDown(dt);
}

// Success charges the price and sets the grant; the revival itself follows on a later tick through
// upTime. With 60 diamonds and a price of 50, 10 remain. Too few diamonds bring a toast, and the
// offer stays open. A refusal noted in the same tick is dropped either way.
void UIRelive::buyRevive()
{
    m_bBuyRequested = false;
    m_bGiveUpRequested = false;
    m_bVideoPending = false;
    m_bReviveGranted = false;
    const int price = static_cast<int>(m_pBuyButton->getUserNumber());
    if (progress()->getCurrentDiamond() >= price) {
        progress()->addCurrentDiamond(-price);
        runRules()->addReliveCount();
        m_bReviveGranted = true;
        return;
    }
    ruvo::UIManager::getIntance()->showToast(ScreenKit::text("diamond_inadequate"), 0);
}

void UIRelive::giveUp()
{
    m_bGiveUpRequested = false;
    m_bVideoPending = false;
    m_bReviveGranted = false;
    // The offer is over: no later tick may act on a tap that reached it meanwhile.
    unschedule(kTickKey);
    sounds()->stopAllEffects();
    sounds()->playEffect(kEffectGiveUp, false);
    ruvo::UIManager* screens = ruvo::UIManager::getIntance();
    // The run's scene is resumed before the game-over dialog is made and shown, so that the dialog
    // appears over that scene and not over this offer.
    screens->resumeScene();
    UIGameOver* gameOver = UIGameOver::create(false);
    if (gameOver == nullptr) {
        RUVO_LOG("UIRelive", "the game-over dialog cannot be made");
        return;
    }
    screens->showDialog(gameOver, true, kDimColor);
}

// Running out of time withdraws only the video; buying and refusing remain possible. The video
// button fades for 0.5 s and hides, then the buy button moves left for 0.3 s and moves up while
// growing for another 0.3 s. Clearing the expired flag keeps this from starting again on the next
// tick.
void UIRelive::endCountdown()
{
    m_bCountdownStopped = true;
    m_bCountdownExpired = false;
    m_pTimeLabel->setVisible(false);
    m_pVideoButton->runAction(engine::Sequence::create({
        engine::FadeOut::create(0.5f),
        engine::Hide::create(),
        engine::TargetedAction::create(
            m_pBuyButton, engine::Sequence::create({
                              engine::MoveBy::create(0.3f, kBuyFirstMove),
                              engine::Spawn::create({engine::MoveBy::create(0.3f, kBuySecondMove),
                                                     engine::ScaleTo::create(0.3f, kBuyFinalScale)}),
                          })),
    }));
}

void UIRelive::countDown(float dt)
{
    m_fCountdown -= dt;
    if (m_fCountdown > kTickDrift) {
        // Rounds up, so 2.1 s left reads 3. The drift is subtracted first: a sum of 2.000003 would
        // otherwise round up to 3 when it should read 2.
        m_pTimeLabel->setString(std::to_string(static_cast<int>(std::ceil(m_fCountdown - kTickDrift))));
    } else {
        m_bCountdownExpired = true;
    }
}

// Serves both the video and the purchase. The flags are cleared and the tick is stopped first, so
// the revival runs once; the play state, the sound and the actors are restored before the scene
// resumes.
void UIRelive::revive()
{
    m_bBuyRequested = false;
    m_bGiveUpRequested = false;
    m_bVideoPending = false;
    m_bReviveGranted = false;
    unschedule(kTickKey);
    if (m_pOwner != nullptr && m_pOwner->getStateManager() != nullptr) {
        m_pOwner->getStateManager()->startState("GamePlay", nullptr, 0.0f);
    }
    sounds()->stopAllEffects();
    sounds()->resumeMusic();
    ruvo::Singleton<GameActorManager>::getIntance()->relive();
    ruvo::UIManager::getIntance()->resumeScene();
}

void UIRelive::onShowRewardComplete(void* object)
{
    // Cleared for any result, so an unwatched video unfreezes the countdown and the buttons on the
    // next tick.
    m_bVideoPending = false;
    if (RewardDialogTools::isVideoWatched(object)) {
        // The grant is acted on by upTime and not here. The run's video revival is marked as used
        // at once, so its next offer comes without a video.
        m_bReviveGranted = true;
        runRules()->setHavaUsePlayVedioRevival(true);
    }
}
