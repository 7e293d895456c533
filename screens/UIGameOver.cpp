/*
 * Builds the end-of-run dialog, then turns one claim into a timed sequence. `init` gathers the
 * coin frames first, because the button set-up makes spinning coins from them, then finds the
 * widgets, slides the panels in and fills them. The claim buttons are wired to `gotoNextLayer`,
 * which plays the coin burst, credits UserData and brings in the continue and close buttons.
 * `m_bNormalClaim` decides which button's coin and label are hidden and how the sequence is timed.
 */
#include "screens/UIGameOver.h"

#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "framework/log/Log.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/MathTools.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/StringTools.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "platform/LeardBoard.h"
#include "screens/ScreenKit.h"
#include "screens/UIContinue.h"
#include "screens/UISelectLevel.h"

const int UIGameOver::g_nPlayVedioRewardTimes = 3;
const engine::Vec2 UIGameOver::g_cGameOverTopPoint{0.0f, 1876.0f};
const engine::Vec2 UIGameOver::g_cGameOverBgPoint{234.0f, 438.0f};

namespace {

constexpr const char* kLayoutFile = "ui/GameOver.csb";

constexpr int kCoinFrameCount = 11;
const char* const kUpdateKey = "upInfo";
/// Where the panels wait before they slide in.
const engine::Vec2 kTopPanelStart{0.0f, 2100.0f};
const engine::Vec2 kBgPanelStart{3000.0f, 438.0f};
/// The top coin counter, where the flying coins land.
const engine::Vec2 kTopCoinPoint{310.0f, 1972.0f};
/// Where the continue button stands once the claim buttons have slid away.
const engine::Vec2 kContinueDonePoint{525.0f, 270.0f};
const engine::Vec2 kClaimButtonsSlide{-1250.0f, 0.0f};
constexpr float kSlideSeconds = 0.4f;

GamePlayData* runRules()
{
    return ruvo::Singleton<GamePlayData>::getIntance();
}

UserData* progress()
{
    return ruvo::Singleton<UserData>::getIntance();
}

} // namespace

UIGameOver* UIGameOver::create(bool fromRelive)
{
    return engine::makeConstructed<UIGameOver>(fromRelive);
}

UIGameOver::UIGameOver(bool /*fromRelive*/) {}

// Gives back the reference taken for each frame in `collectCoinFrames`.
UIGameOver::~UIGameOver()
{
    for (engine::SpriteFrame* frame : m_vecCoinFrames) {
        frame->release();
    }
}

void UIGameOver::prefetchAssets()
{
    engine::ui::prefetchLayoutPictures(kLayoutFile);
}

bool UIGameOver::init()
{
    if (!ruvo::UIDialog::init()) {
        return false;
    }
    // The result is not checked: without frames the dialog still opens, and the buttons keep their
    // still coin picture.
    collectCoinFrames();
    m_bHasVideo = RewardDialogTools::hasRewardVideo();
    engine::ui::Widget* root = engine::ui::loadLayout(kLayoutFile);
    if (root == nullptr) {
        return false;
    }
    addChild(root);
    if (!findWidgets(root)) {
        return false;
    }
    // Each panel is placed before its move starts, and the moves then run side by side: the
    // background arrives after 0.4 s and the top after 0.5 s.
    m_pTopPanel->setPosition(kTopPanelStart);
    m_pTopPanel->runAction(engine::MoveTo::create(0.5f, g_cGameOverTopPoint));
    m_pBgPanel->setPosition(kBgPanelStart);
    m_pBgPanel->runAction(engine::MoveTo::create(0.4f, g_cGameOverBgPoint));
    initInfo();

    showSavedBalances();
    schedule([this](float dt) { upInfo(dt); }, kUpdateKey);

    offerVideoOrNot(m_pVideoButton, m_pGetButton, m_pContinueButton,
                    [this](void* object) { onShowRewardComplete(object); });
    return true;
}

bool UIGameOver::collectCoinFrames()
{
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    // Indexes 0 to 10 are looked up. A missing frame is skipped, so the animation runs shorter,
    // and only a complete lack of frames gives false.
    for (int i = 0; i < kCoinFrameCount; ++i) {
        engine::SpriteFrame* frame = cache.getSpriteFrameByName(ruvo::StringTools::format("candy_dog_bone_2_1_%d.png", i));
        if (frame == nullptr) {
            continue;
        }
        // The dialog holds its own reference because flying coins are made from these frames long
        // after `init`, when the cache may have dropped them.
        frame->retain();
        m_vecCoinFrames.push_back(frame);
    }
    return !m_vecCoinFrames.empty();
}

bool UIGameOver::findWidgets(engine::Node* root)
{
    m_pTopPanel = findIn<engine::ui::Widget>(root, "Panel_Top");
    m_pBgPanel = findIn<engine::ui::Widget>(root, "Panel_Bg");
    m_pTitleText = findIn<engine::ui::Text>(root, "Label_Title");
    m_pScoreTitleText = findIn<engine::ui::Text>(root, "Label_Score_Title");
    m_pScoreText = findIn<engine::ui::Text>(root, "Label_Score");
    m_pHeightScoreText = findIn<engine::ui::Text>(root, "Label_Score_Height");
    m_pGetButton = findIn<engine::ui::Button>(root, "Button_Get");
    m_pVideoButton = findIn<engine::ui::Button>(root, "Button_Play_Vedio");
    m_pContinueButton = findIn<engine::ui::Button>(root, "Button_Continue");
    m_pCloseButton = findIn<engine::ui::Button>(root, "Button_Close");
    // Both buttons have a child of this name, so each lookup starts from its own button rather
    // than from the root.
    m_pGetCoinText = findIn<engine::ui::Text>(m_pGetButton, "Label_Get_Coin");
    m_pVideoCoinText = findIn<engine::ui::Text>(m_pVideoButton, "Label_Get_Coin");
    // One missing widget fails `init`, which lets the rest of the class use these pointers without
    // null checks.
    const bool complete = findTopCounters(m_pTopPanel) &&
                          m_pBgPanel != nullptr && m_pTitleText != nullptr && m_pScoreTitleText != nullptr &&
                          m_pScoreText != nullptr && m_pHeightScoreText != nullptr && m_pGetButton != nullptr &&
                          m_pVideoButton != nullptr && m_pContinueButton != nullptr && m_pCloseButton != nullptr &&
                          m_pGetCoinText != nullptr && m_pVideoCoinText != nullptr;
    if (!complete) {
        RUVO_LOG("UIGameOver", "ui/GameOver.csb lacks one of the dialog's widgets");
    }
    return complete;
}

void UIGameOver::initInfo()
{
    const int score = runRules()->getCurrentScore();
    const int64_t best = progress()->getHeightScore();
    m_pTitleText->setText(ScreenKit::text("gameOver"));
    m_pScoreTitleText->setText(ScreenKit::text("score"));
    m_pScoreText->setText(std::to_string(score));
    m_pHeightScoreText->setText(ScreenKit::text("highestScore") + ":" + std::to_string(best));
    // Equality means this run's score is the stored best, whether it set a new one or only tied
    // it. A lower score is not uploaded.
    if (score == best) {
        LeardBoard::uploadScore(score);
    }
    setUpCloseButton();
    setUpClaimButton();
    setUpVideoButton();
    wireClaimButtons(m_pGetButton, m_pVideoButton, [this]() { gotoNextLayer(); });
    setUpContinueButton();
}

void UIGameOver::setUpCloseButton()
{
    m_pCloseButton->setPressedZoomEnabled(true);
    m_pCloseButton->setClickListener([](engine::ui::Widget*) {
        ScreenKit::playTap();
        ScreenKit::open(UISelectLevel::create());
    });
}

void UIGameOver::setUpClaimButton()
{
    ScreenKit::setChildText(m_pGetButton, "Label_Get", ScreenKit::text("claim"));
    m_pGetCoinText->setText("+" + UserData::getNumtoValueString(runRules()->getCurrentCoins()));
    m_pGetCoinSprite = makeSpinningCoin(m_pGetButton, 0.05f);
}

void UIGameOver::setUpVideoButton()
{
    ScreenKit::showChild(m_pVideoButton, "Label_Get", false);
    const long videoCoins = static_cast<long>(runRules()->getCurrentCoins()) * g_nPlayVedioRewardTimes;
    m_pVideoCoinText->setText("+" + UserData::getNumtoValueString(videoCoins));
    ScreenKit::setChildText(m_pVideoButton, "Label_GetX", ruvo::StringTools::format("x%d", g_nPlayVedioRewardTimes));
    m_pVideoCoinSprite = makeSpinningCoin(m_pVideoButton, 0.03f);
}

void UIGameOver::setUpContinueButton()
{
    m_pContinueButton->setTitleText(ScreenKit::text("gameContinue"));
    m_pContinueButton->setPressedZoomEnabled(true);
    m_pContinueButton->setClickListener([](engine::ui::Widget*) {
        ScreenKit::playTap();
        // The mode is read at the tap and handed on, because the new screen resets the run rules
        // for that mode.
        ScreenKit::open(UIContinue::create(runRules()->getCurrentMode()));
    });
}

// Puts an animated coin in place of the button's still icon. With 11 frames, 0.05 s a frame makes
// a loop of 0.55 s on the claim button, and 0.03 s one of 0.33 s on the video button.
engine::Sprite* UIGameOver::makeSpinningCoin(engine::ui::Button* button, float frameSeconds)
{
    auto* icon = findIn<engine::ui::Widget>(button, "Image_87");
    if (m_vecCoinFrames.empty()) {
        RUVO_LOG("UIGameOver", "the coin frames are not loaded; the buttons keep their coin picture");
        return nullptr;
    }
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrame(m_vecCoinFrames.front());
    if (coin == nullptr) {
        return nullptr;
    }
    // The icon is hidden only now that the sprite exists, so a failure above leaves a coin
    // visible.
    if (icon != nullptr) {
        icon->setVisible(false);
        coin->setPosition(icon->getPosition());
    }
    coin->setScale(0.6f);
    button->addChild(coin);
    std::vector<engine::Ref*> frames(m_vecCoinFrames.begin(), m_vecCoinFrames.end());
    coin->runAction(engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, frameSeconds))));
    return coin;
}

// Makes one coin for the burst, without a parent or position. The random frame time gives loops
// between 0.11 and 0.55 s for 11 frames, so the coins do not all spin in step.
engine::Sprite* UIGameOver::makeFlyingCoin()
{
    if (m_vecCoinFrames.empty()) {
        return nullptr;
    }
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrame(m_vecCoinFrames.front());
    if (coin == nullptr) {
        return nullptr;
    }
    std::vector<engine::Ref*> frames(m_vecCoinFrames.begin(), m_vecCoinFrames.end());
    const float frameSeconds = ruvo::MathTools::randFloatNum(0.01f, 0.05f);
    coin->runAction(engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, frameSeconds))));
    return coin;
}

void UIGameOver::keyOnRelease(ruvo::KEY_CODE /*code*/) {}

void UIGameOver::onShowRewardComplete(void* object)
{
    acceptRewardResult(object);
}

// The four steps run together on the panel that plays the sequence, each through its own target.
// The claim buttons move by an offset and keep their spacing, while the continue button moves to a
// fixed point from wherever it stands.
engine::FiniteTimeAction* UIGameOver::makeSlideStep()
{
    return engine::Spawn::create({
        engine::TargetedAction::create(m_pVideoButton, engine::MoveBy::create(kSlideSeconds, kClaimButtonsSlide)),
        engine::TargetedAction::create(m_pGetButton, engine::MoveBy::create(kSlideSeconds, kClaimButtonsSlide)),
        engine::TargetedAction::create(m_pContinueButton, engine::MoveTo::create(kSlideSeconds, kContinueDonePoint)),
        // The close button waits hidden, so it cannot be tapped before the coins are claimed.
        engine::TargetedAction::create(m_pCloseButton, engine::Sequence::create({engine::Show::create(),
                                                                                 engine::FadeIn::create(kSlideSeconds)})),
    });
}

void UIGameOver::gotoNextLayer()
{
    // When `beginClaim` refuses, nothing is queued and no coins are credited.
    if (!beginClaim()) {
        return;
    }
    auto* coins = engine::Call::create([this]() { playCoinAnimation(); });
    auto* credit = engine::Call::create([this]() { upCoin(); });
    // Both orders credit at 1.0 s and start the slide right after it. A normal claim starts the
    // coins at once; a video claim starts them at 0.5 s, so a 0.5 s flight ends about when the
    // credit lands.
    if (m_bNormalClaim) {
        m_pBgPanel->runAction(engine::Sequence::create(
            {coins, engine::Delay::create(1.0f), credit, makeSlideStep(), engine::Delay::create(0.4f)}));
    } else {
        // Paid before the slide brings the close and continue buttons: a tap on them leaves at once.
        m_pBgPanel->runAction(engine::Sequence::create({engine::Delay::create(0.5f), coins, engine::Delay::create(0.5f),
                                                        credit, makeSlideStep(), engine::Delay::create(0.4f)}));
    }
}

void UIGameOver::changeButton()
{
    m_pVideoButton->setVisible(false);
    m_pGetButton->setVisible(false);
    m_pContinueButton->setVisible(true);
    m_pCloseButton->setVisible(true);
}

void UIGameOver::upCoin()
{
    // The coins are added before the counter is refreshed, since the counter shows the total read
    // back from UserData.
    savaUserData(claimFactor(g_nPlayVedioRewardTimes));
    refreshTopCoin(static_cast<long>(progress()->getCurrentCoin()));
}

void UIGameOver::playCoinAnimation()
{
    // Uses the same factor as `upCoin`, so the burst stands for the amount credited later. Nothing
    // is paid here.
    const long amount = static_cast<long>(runRules()->getCurrentCoins()) * claimFactor(g_nPlayVedioRewardTimes);
    engine::Sprite* usedCoin = m_bNormalClaim ? m_pGetCoinSprite : m_pVideoCoinSprite;
    // Null when no coin frames were loaded; the label is hidden in either case.
    if (usedCoin != nullptr) {
        usedCoin->setVisible(false);
    }
    (m_bNormalClaim ? m_pGetCoinText : m_pVideoCoinText)->setVisible(false);

    RewardDialogTools::RewardBurst burst;
    burst.start = burstStart();
    burst.destination = kTopCoinPoint;
    burst.flightSeconds = 0.5f;
    burst.zOrder = 100;
    RewardDialogTools::playRewardBurst(this, amount, burst, [this]() { return makeFlyingCoin(); });
}

void UIGameOver::savaUserData(int factor)
{
    storeReachedStage();
    // The run's coins are not cleared here, so each call adds them again; a single credit rests on
    // the check in `gotoNextLayer`. A factor of 3 and 250 coins add 750.
    progress()->addCurrentCoin(factor * runRules()->getCurrentCoins());
}

