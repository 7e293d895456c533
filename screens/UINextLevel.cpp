/*
 * Pays out a completed stage and leads on to the next one. init builds the dim layer and the
 * title, fills the panels from the layout and starts the entrance, in which the panels slide in
 * after the title has faded. A claim, normal or after a video, runs gotoNextLayer, a timed
 * sequence that plays the diamond burst, credits the reward, moves the panels away and calls
 * closeDialog. The stage counter has already advanced by then, and both the title and the map
 * unlock rely on that.
 */
#include "screens/UINextLevel.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "framework/log/Log.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/StringTools.h"
#include "game/data/CommonData.h"
#include "game/data/GamePlayData.h"
#include "game/data/LanguageTexts.h"
#include "game/data/UserData.h"
#include "game/level/GameActorManager.h"
#include "game/play/GamePlayLayer.h"
#include "platform/AnalyticsManager.h"
#include "screens/ScreenKit.h"

const int UINextLevel::g_nPlayVedioRewardTimes = 3;
const engine::Vec2 UINextLevel::g_cNextLevelTopPoint{0.0f, 1876.0f};
const engine::Vec2 UINextLevel::g_cNextLevelBgPoint{234.0f, 438.0f};

namespace {

constexpr const char* kLayoutFile = "ui/NextLevel.csb";

const char* const kUpdateKey = "upInfo";
const char* const kDiamondPicture = "ui/ui1/map_diamond.png";
/// Where the panels wait before they slide in, and where they leave to.
const engine::Vec2 kTopPanelAway{0.0f, 2100.0f};
// The background panel enters from the right and leaves to the left. Both points share the resting
// point's y of 438, so the slides are purely horizontal.
const engine::Vec2 kBgPanelRight{3000.0f, 438.0f};
const engine::Vec2 kBgPanelLeft{-3000.0f, 438.0f};
/// The top diamond counter, where the flying diamonds land.
const engine::Vec2 kTopDiamondPoint{850.0f, 1972.0f};
const engine::Color4B kBigTitleColor(169, 207, 14, 255);
constexpr std::uint8_t kDimOpacity = 169;
constexpr int kDiamondZOrder = 1000;

/// General stage reached -> the map it unlocks (the thresholds of the saved progress's maps).
struct MapUnlock
{
    int stage;
    int map;
};
// Looked up by exact stage, so the order of the rows does not matter, but each stage may appear
// only once: the first match wins.
constexpr MapUnlock kMapUnlocks[] = {{0, 0},     {5, 1},     {10, 2},    {30, 3},   {60, 4},      {100, 5},
                                     {150, 6},   {200, 7},   {250, 8},   {300, 9},  {100000, 10}};

GamePlayData* runRules()
{
    return ruvo::Singleton<GamePlayData>::getIntance();
}

UserData* progress()
{
    return ruvo::Singleton<UserData>::getIntance();
}

} // namespace

UINextLevel* UINextLevel::create()
{
    return engine::makeConstructed<UINextLevel>();
}

// Only the exact threshold counts, so a map is announced once and not again on later stages: stage
// 10 gives map 2, while stages 9 and 11 give -1.
int UINextLevel::unlockedMapOfStage(int stage)
{
    for (const MapUnlock& unlock : kMapUnlocks) {
        if (unlock.stage == stage) {
            return unlock.map;
        }
    }
    return -1;
}

void UINextLevel::prefetchAssets()
{
    engine::ui::prefetchLayoutPictures(kLayoutFile);
}

bool UINextLevel::init()
{
    if (!ruvo::UIDialog::init()) {
        return false;
    }
    makeDimLayer();
    makeBigTitle();
    // The reward is read once, before initInfo writes it on the two claim buttons; the burst and
    // the credit use this same copy, so the amount paid matches the amount shown.
    m_nReward = CommonData::m_nLevelCompleteRewardDiamond;
    m_bHasVideo = RewardDialogTools::hasRewardVideo();
    engine::ui::Widget* root = engine::ui::loadLayout(kLayoutFile);
    if (root == nullptr) {
        return false;
    }
    addChild(root);
    if (!findWidgets(root)) {
        return false;
    }
    // The panels are parked off their resting points before the entrance starts, since
    // playStartAnimation only moves them in from wherever they stand. findWidgets has already
    // ruled out a null background panel or button here.
    m_pTopPanel->setPosition(kTopPanelAway);
    m_pBgPanel->setPosition(kBgPanelRight);
    m_pContinueButton->setVisible(false);
    initInfo();

    showSavedBalances();
    schedule([this](float dt) { upInfo(dt); }, kUpdateKey);
    playStartAnimation();

    offerVideoOrNot(m_pVideoButton, m_pGetButton, m_pContinueButton,
                    [this](void* object) { onShowRewardComplete(object); });
    return true;
}

void UINextLevel::makeDimLayer()
{
    m_pDimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 200));
    m_pDimLayer->setAnchorPoint(engine::Vec2{0.0f, 0.0f});
    m_pDimLayer->setVisible(false);
    addChild(m_pDimLayer, -2);
}

void UINextLevel::makeBigTitle()
{
    const engine::Size window = engine::Director::instance().getWinSize();
    m_pBigTitle = engine::Label::createWithSystemFont("", "", 100);
    m_pBigTitle->setTextColor(kBigTitleColor);
    m_pBigTitle->setPosition(window.width * 0.5f, -100.0f);
    m_pBigTitle->setVisible(false);
    addChild(m_pBigTitle, 2);
}

bool UINextLevel::findWidgets(engine::Node* root)
{
    m_pTopPanel = findIn<engine::ui::Widget>(root, "Panel_Top");
    m_pBgPanel = findIn<engine::ui::Widget>(root, "Panel_Bg");
    m_pTitleText = findIn<engine::ui::Text>(root, "Label_Title");
    m_pGetButton = findIn<engine::ui::Button>(root, "Button_Get");
    m_pVideoButton = findIn<engine::ui::Button>(root, "Button_Play_Vedio");
    m_pContinueButton = findIn<engine::ui::Button>(root, "Button_Continue");
    // The claim and video buttons each hold children with the same names, so these searches start
    // at the button and not at the root, where both lookups would find the same widget.
    m_pGetCoinText = findIn<engine::ui::Text>(m_pGetButton, "Label_Get_Coin");
    m_pVideoCoinText = findIn<engine::ui::Text>(m_pVideoButton, "Label_Get_Coin");
    m_pGetDiamondImage = findIn<engine::ui::ImageView>(m_pGetButton, "Image_87");
    m_pVideoDiamondImage = findIn<engine::ui::ImageView>(m_pVideoButton, "Image_87");
    const bool complete = findTopCounters(m_pTopPanel) &&
                          m_pBgPanel != nullptr && m_pTitleText != nullptr && m_pGetButton != nullptr &&
                          m_pVideoButton != nullptr && m_pContinueButton != nullptr && m_pGetCoinText != nullptr &&
                          m_pVideoCoinText != nullptr && m_pGetDiamondImage != nullptr &&
                          m_pVideoDiamondImage != nullptr;
    if (!complete) {
        RUVO_LOG("UINextLevel", "ui/NextLevel.csb lacks one of the dialog's widgets");
    }
    return complete;
}

void UINextLevel::initInfo()
{
    // The level builder has already moved on: the stage just completed is the one before.
    const std::string title = LanguageTexts::withNumber(ScreenKit::text("levelComplete"), runRules()->getCurrentStage() - 1);
    m_pBigTitle->setString(title);
    m_pTitleText->setText(title);
    setUpClaimButton();
    setUpVideoButton();
    // Both claim buttons share gotoNextLayer as the continuation; which kind of claim it was is
    // read later from m_bNormalClaim and claimFactor.
    wireClaimButtons(m_pGetButton, m_pVideoButton, [this]() { gotoNextLayer(); });
    m_pGetDiamondImage->loadPicture(kDiamondPicture);
    m_pVideoDiamondImage->loadPicture(kDiamondPicture);
    setUpContinueButton();
    showUnlockedMap();
}

void UINextLevel::setUpClaimButton()
{
    ScreenKit::setChildText(m_pGetButton, "Label_Get", ScreenKit::text("claim"));
    m_pGetCoinText->setText("+" + UserData::getNumtoValueString(m_nReward));
}

void UINextLevel::setUpVideoButton()
{
    ScreenKit::setChildText(m_pVideoButton, "Label_Get", ScreenKit::text("game_over_get"));
    // The product is formed as a long, and the text uses the same factor as the credit: a reward
    // of 20 is shown as the value of 60 here and as 20 on the plain claim button.
    m_pVideoCoinText->setText("+" + UserData::getNumtoValueString(static_cast<long>(m_nReward) * g_nPlayVedioRewardTimes));
    ScreenKit::setChildText(m_pVideoButton, "Label_GetX", ruvo::StringTools::format("x%d", g_nPlayVedioRewardTimes));
}

void UINextLevel::setUpContinueButton()
{
    m_pContinueButton->setTitleText(ScreenKit::text("gameContinue"));
    m_pContinueButton->setPressedZoomEnabled(true);
    m_pContinueButton->setClickListener([this](engine::ui::Widget* sender) { clickColseButton(sender); });
}

void UINextLevel::showUnlockedMap()
{
    auto* picture = findIn<engine::ui::ImageView>(m_pBgPanel, "Image_Unlock_Scene");
    auto* caption = findIn<engine::ui::Text>(m_pBgPanel, "Label_Unlock_Scene");
    // Takes the advanced counter as it is, without the title's minus one: completing stage 4
    // leaves the counter at 5, which unlocks map 1 and shows littlemap2.png. The result is kept
    // because closeDialog switches the run to that map; -1 hides the picture and the caption.
    m_nUnlockedMap = unlockedMapOfStage(runRules()->getCurrentStage());
    const bool unlocks = m_nUnlockedMap >= 0;
    if (picture != nullptr) {
        picture->setVisible(unlocks);
        // Thumbnails are numbered from 1, like the map cards.
        if (unlocks) {
            picture->loadPicture(ruvo::StringTools::format("ui/ui4/littlemap%d.png", m_nUnlockedMap + 1));
        }
    }
    if (caption != nullptr) {
        caption->setVisible(unlocks);
        caption->setText(unlocks ? ScreenKit::text("unlockNewScene") : "");
    }
}

// Everything hangs on one sequence run by the title, with targeted actions driving the dim layer
// and the panels. The title rises and grows until 0.5 s, shrinks back by 0.9 s, holds until 1.9 s
// and fades by 2.1 s while the dim layer darkens; the panels then take 0.5 s and rest at 2.6 s.
void UINextLevel::playStartAnimation()
{
    engine::Director& director = engine::Director::instance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    m_pBigTitle->setPosition(origin.x + visible.width / 2.0f, origin.y - 100.0f);
    // The title and the dim layer are made transparent before they are made visible, so neither
    // flashes up at full strength before its fade begins.
    m_pBigTitle->setOpacity(0);
    m_pBigTitle->setVisible(true);
    m_pDimLayer->setOpacity(0);
    m_pDimLayer->setVisible(true);

    const engine::Vec2 titlePoint{origin.x + visible.width / 2.0f, origin.y + visible.height * 0.6f};
    m_pBigTitle->runAction(engine::Sequence::create({
        engine::Delay::create(0.2f),
        engine::Spawn::create({engine::FadeIn::create(0.3f), engine::MoveTo::create(0.3f, titlePoint),
                               engine::ScaleTo::create(0.3f, 1.5f)}),
        engine::Delay::create(0.2f),
        engine::ScaleTo::create(0.2f, 1.0f),
        engine::Delay::create(1.0f),
        engine::Spawn::create({engine::FadeOut::create(0.2f),
                               engine::TargetedAction::create(m_pDimLayer, engine::FadeTo::create(0.2f, kDimOpacity))}),
        engine::Spawn::create({engine::TargetedAction::create(m_pTopPanel, engine::MoveTo::create(0.5f, g_cNextLevelTopPoint)),
                               engine::TargetedAction::create(m_pBgPanel, engine::MoveTo::create(0.5f, g_cNextLevelBgPoint))}),
        engine::Hide::create(),
    }));
}

void UINextLevel::keyOnRelease(ruvo::KEY_CODE /*code*/) {}

void UINextLevel::setCallFunc(int kind, std::function<void(int)> fn)
{
    m_nKind = kind;
    m_funcCallback = std::move(fn);
}

void UINextLevel::onShowRewardComplete(void* object)
{
    acceptRewardResult(object);
}

// Timeline after an accepted claim: the burst starts at once, the credit lands at 0.7 s, the
// background panel is off to the left at 0.9 s, the top panel starts to leave at 1.4 s and the
// dialog closes at 1.8 s. The buttons are swapped while the panel is out of view.
void UINextLevel::gotoNextLayer()
{
    // A refused claim must return here, before the sequence starts, because every run of the
    // sequence credits the reward.
    if (!beginClaim()) {
        return;
    }
    m_pBgPanel->runAction(engine::Sequence::create({
        engine::Call::create([this]() { playDiamondAnimation(); }),
        engine::Delay::create(0.7f),
        engine::Call::create([this]() { upDiamond(); }),
        engine::MoveTo::create(0.2f, kBgPanelLeft),
        engine::Call::create([this]() { changeButton(); }),
        engine::Place::create(kBgPanelRight),
        engine::Delay::create(0.5f),
        engine::TargetedAction::create(m_pTopPanel, engine::Sequence::create({
                                                        engine::MoveTo::create(0.2f, kTopPanelAway),
                                                        engine::Delay::create(0.2f),
                                                        engine::Call::create([this]() { closeDialog(); }),
                                                    })),
    }));
}

void UINextLevel::changeButton()
{
    m_pVideoButton->setVisible(false);
    m_pGetButton->setVisible(false);
    m_pContinueButton->setVisible(true);
}

// The credit comes first so that the top counter, which is refreshed from the saved progress,
// shows the new balance and not the old one.
void UINextLevel::upDiamond()
{
    savaUserData(claimFactor(g_nPlayVedioRewardTimes));
    refreshTopDiamond(static_cast<long>(progress()->getCurrentDiamond()));
}

// Hides the icon and the amount on the button that was claimed, as if they had left it for the
// counter. It changes no balance; upDiamond does that 0.4 s after the 0.3 s flight time set here.
void UINextLevel::playDiamondAnimation()
{
    (m_bNormalClaim ? m_pGetDiamondImage : m_pVideoDiamondImage)->setVisible(false);
    (m_bNormalClaim ? m_pGetCoinText : m_pVideoCoinText)->setVisible(false);

    RewardDialogTools::RewardBurst burst;
    burst.start = burstStart();
    burst.destination = kTopDiamondPoint;
    burst.flightSeconds = 0.3f;
    burst.zOrder = kDiamondZOrder;
    // The sprites show the base reward, also after a video.
    RewardDialogTools::playRewardBurst(this, m_nReward, burst, []() { return engine::Sprite::create(kDiamondPicture); });
}

// Reached from the end of the claim sequence and from the continue button, so a flag lets only the
// first call through. It is set before the continuation runs, which also stops a continuation that
// calls back into this method.
void UINextLevel::closeDialog()
{
    if (m_bIsClosed) {
        return;
    }
    m_bIsClosed = true;
    GamePlayData* rules = runRules();
    ruvo::AnalyticsManager::getIntance()->startLevel(std::to_string(rules->getCurrentStage()));
    ScreenKit::playTap();
    // Empty when setCallFunc was never called; the dialog then closes without a continuation.
    if (m_funcCallback) {
        m_funcCallback(m_nKind);
    }
    // Without an unlock the run keeps its map. The play layer is asked for at this moment and may
    // be null, in which case the switch is skipped and the dialog still closes.
    if (m_nUnlockedMap >= 0) {
        GamePlayLayer* run = ruvo::Singleton<GameActorManager>::getIntance()->getGamePlayLayer();
        if (run != nullptr) {
            run->changleScene(m_nUnlockedMap);
        }
    }
    // Saving comes after the credit, the continuation and the map switch, so progress changed by
    // any of them is included in the one write.
    progress()->save();
    ruvo::UIManager::getIntance()->closeDialog();
}

void UINextLevel::clickColseButton(engine::Ref* /*object*/)
{
    closeDialog();
}

// The factor multiplies only the diamonds: with a reward of 20, factor 1 adds 20 and factor 3 adds
// 60, while the stage is stored the same way for both.
void UINextLevel::savaUserData(int factor)
{
    storeReachedStage();
    progress()->addCurrentDiamond(factor * m_nReward);
}

