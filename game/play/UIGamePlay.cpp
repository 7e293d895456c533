/*
 * Shows a run's totals on screen and plays the displays between its stages. `init` loads the
 * layout, finds the widgets and schedules `upDataUI`, so later methods use the widget pointers
 * without null checks. The score and coin refreshes only set a target and a step, and `upDataUI`
 * moves the shown values there frame by frame; `refreshStage` writes its panel at once.
 * `showNextLevel` opens a dialog whose callback picks `showLevelUp` or `showWarning`, and these
 * run the continuation from their action sequence. Mode, coins and stage come from singletons, the
 * hero and the kill count from the owner, which may be null.
 */
#include "game/play/UIGamePlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "framework/audio/MusicManager.h"
#include "framework/log/Log.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/StringTools.h"
#include "game/actors/BossBoxActor.h"
#include "game/actors/HeroActor.h"
#include "game/app/GameScreens.h"
#include "game/data/GameData.h"
#include "game/data/GamePlayData.h"
#include "game/data/LanguageTexts.h"
#include "game/data/UserData.h"
#include "game/level/GameLevelBuilder.h"
#include "game/play/GamePlayLayer.h"

// [SECTION] Helpers
// [SECTION] Creation and init
// [SECTION] Counters and texts
// [SECTION] Stage display
// [SECTION] Stage transitions

namespace {

// [SECTION] Helpers

constexpr int kWarningEffect = 16;
constexpr int kLevelUpZOrder = 500;
constexpr int kWarningZOrder = 2000;
// Used when the stage table gives no total. It is not 0, so `refreshStage` divides by it; `min`
// picks it over any kill count from 0 up, the ratio is 1 and the stage reads 100 percent.
constexpr int kMissingStageTotal = -65535;
const engine::Color4B kBannerYellow(255, 255, 0, 255);
const engine::Color4B kPauseColor(0, 0, 0, 200);

GamePlayData* run()
{
    return ruvo::Singleton<GamePlayData>::getIntance();
}

/// A tenth of the distance, rounded up, so a counter below its target always moves.
int rollStep(int shown, int target)
{
    // The product is a float, so `ceil` sees the fraction: a distance of 95 gives 9.5 and a step
    // of 10, a distance of 3 gives 0.3 and a step of 1. Whole-number division would give 0 for the
    // 3 and the counter would stick.
    return static_cast<int>(std::ceil(static_cast<float>(target - shown) * 0.1f));
}

/// One frame of a rolling counter; true when the shown value changed.
bool rollCounter(int& shown, int target, int& step)
{
    // A target at or below the shown value changes nothing, so counters do not roll down: 80 shown
    // with a target of 50 stays at 80.
    if (shown >= target) {
        return false;
    }
    shown += step;
    // The rounded-up step can overshoot. From 0 to 95 in steps of 10, the tenth frame reaches 100
    // and is cut back to 95.
    if (shown >= target) {
        shown = target;
        step = 0;
    }
    return true;
}

engine::Vec2 visibleCenter()
{
    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size size = director.getVisibleSize();
    // The origin counts because the visible area need not start at 0: origin (0, 40) with size 720
    // by 1200 gives (360, 640).
    return engine::Vec2(origin.x + size.width / 2.0f, origin.y + size.height / 2.0f);
}

HeroActor* heroOf(GamePlayLayer* owner)
{
    return owner != nullptr ? owner->getHeroActor() : nullptr;
}

} // namespace

// [SECTION] Creation and init

UIGamePlay::UIGamePlay(GamePlayLayer* owner) : m_pGamePlayLayer(owner) {}

UIGamePlay::~UIGamePlay() = default;

UIGamePlay* UIGamePlay::create(GamePlayLayer* owner)
{
    return engine::makeConstructed<UIGamePlay>(owner);
}

bool UIGamePlay::init()
{
    RUVO_LOG("init", "UIGamePlay1");
    if (!ruvo::UILayer::init()) {
        return false;
    }
    RUVO_LOG("init", "UIGamePlay2");
    engine::ui::Widget* root = engine::ui::loadLayout("ui/GameMain.csb");
    if (root == nullptr) {
        RUVO_LOG("init", "UIGamePlay: the layout ui/GameMain.csb cannot be loaded");
        return false;
    }
    root->setPosition(engine::Vec2(0.0f, 0.0f));
    addChild(root);
    const engine::Size window = engine::Director::instance().getWinSize();
    const engine::Size layout = root->getContentSize();
    // Each axis has its own scale, so the layout fills a window of another shape: 720 by 1280 in
    // 1080 by 2400 gives 1.5 and 1.875. A layout without a size keeps its scale, which avoids a
    // division by zero.
    if (layout.width > 0.0f && layout.height > 0.0f) {
        root->setScaleX(window.width / layout.width);
        root->setScaleY(window.height / layout.height);
    }
    RUVO_LOG("init", "UIGamePlay3");
    // Has to succeed before anything below runs, since the rest of `init` and the scheduled
    // `upDataUI` use the widgets unchecked.
    if (!findWidgets(root)) {
        return false;
    }
    RUVO_LOG("init", "UIGamePlay4");
    m_pBackButton->setPressedZoomEnabled(true);
    m_pBackButton->setClickListener([](engine::ui::Widget*) {
        // Made before the pause, so that a failure cannot leave the scene paused with no dialog to
        // resume it.
        ruvo::UIDialog* pause = GameScreens::newPauseDialog();
        if (pause == nullptr) {
            RUVO_LOG("init", "UIGamePlay: the pause dialog cannot be made; the run goes on");
            return;
        }
        ruvo::UIManager::getIntance()->pauseScene(pause, false, kPauseColor);
    });
    RUVO_LOG("init", "UIGamePlay5");
    // Both stay hidden until `refreshStage` picks one. In endless mode that method returns early,
    // so neither appears.
    m_pPanelGeneralPlay->setVisible(false);
    m_pPanelGeneralBoss->setVisible(false);
    RUVO_LOG("init", "UIGamePlay6");
    if (run()->getCurrentMode() == GamePlayData::Endless) {
        // Only a starting value; `upDataUI` overwrites it as soon as there is a hero.
        m_pEndlessLifeBar->setPercent(50.0f);
        m_pPanelEndless->setVisible(true);
    } else {
        m_pPanelEndless->setVisible(false);
    }
    RUVO_LOG("init", "UIGamePlay7");
    // Shown value and target start equal, here and for the coins, so stored totals appear at once
    // instead of rolling up from 0. The texts must be set by hand because `upDataUI` writes them
    // only on a change.
    m_nShowHeightScore = m_nTargetHeightScore =
        static_cast<int>(ruvo::Singleton<UserData>::getIntance()->getHeightScore());
    setHeightScore(m_nShowHeightScore);
    RUVO_LOG("init", "UIGamePlay8");
    m_nShowCoin = m_nTargetCoin = run()->getCurrentCoins();
    setCoin(m_nShowCoin);
    RUVO_LOG("init", "UIGamePlay9");
    m_pStageBar->setPercent(0.0f);
    m_pStagePercentText->setText(ruvo::StringTools::format("%.2f%%", 0.0));
    RUVO_LOG("init", "UIGamePlay10");
    schedule([this](float dt) { upDataUI(dt); }, "UIGamePlay::upDataUI");
    RUVO_LOG("init", "UIGamePlay11");
    createLevelUpLabel();
    RUVO_LOG("init", "UIGamePlay12");
    return true;
}

bool UIGamePlay::findWidgets(engine::ui::Widget* root)
{
    m_pPanelGeneralPlay = root->findWidget("Panel_General_play");
    m_pPanelGeneralBoss = root->findWidget("Panel_General_Boss");
    m_pPanelCommon = root->findWidget("Panel_Common");
    m_pPanelEndless = root->findWidget("Panel_Endless");
    // The searches below start from these panels, so a missing one must end the method here.
    if (m_pPanelGeneralPlay == nullptr || m_pPanelGeneralBoss == nullptr || m_pPanelCommon == nullptr ||
        m_pPanelEndless == nullptr) {
        RUVO_LOG("init", "UIGamePlay: ui/GameMain.csb lacks one of its panels");
        return false;
    }
    m_pStageBar = m_pPanelGeneralPlay->findWidgetAs<engine::ui::LoadingBar>("ProgressLv");
    m_pStagePercentText = m_pPanelGeneralPlay->findWidgetAs<engine::ui::Text>("Label_Pro");
    m_pStageText = m_pPanelGeneralPlay->findWidgetAs<engine::ui::Text>("Label_smallLv");
    m_pNextStageText = m_pPanelGeneralPlay->findWidgetAs<engine::ui::Text>("Label_BigLv");
    // The boss panel uses the name ProgressLv too. Starting each search at its own panel keeps the
    // two bars apart.
    m_pBossLifeBar = m_pPanelGeneralBoss->findWidgetAs<engine::ui::LoadingBar>("ProgressLv");
    m_pBossLifeText = m_pPanelGeneralBoss->findWidgetAs<engine::ui::Text>("Label_HP");
    m_pHeightScoreText = m_pPanelCommon->findWidgetAs<engine::ui::Text>("Label_score_hight");
    m_pScoreText = m_pPanelCommon->findWidgetAs<engine::ui::Text>("Label_score_now");
    m_pCoinText = m_pPanelCommon->findWidgetAs<engine::ui::Text>("Label_Coin");
    m_pBackButton = m_pPanelCommon->findWidgetAs<engine::ui::Button>("Button_Back");
    m_pEndlessLifeBar = m_pPanelEndless->findWidgetAs<engine::ui::LoadingBar>("ProgressBar_34");
    const bool complete = m_pStageBar != nullptr && m_pStagePercentText != nullptr && m_pStageText != nullptr &&
                          m_pNextStageText != nullptr && m_pBossLifeBar != nullptr && m_pBossLifeText != nullptr &&
                          m_pHeightScoreText != nullptr && m_pScoreText != nullptr && m_pCoinText != nullptr &&
                          m_pBackButton != nullptr && m_pEndlessLifeBar != nullptr;
    if (!complete) {
        RUVO_LOG("init", "UIGamePlay: ui/GameMain.csb lacks one of its widgets");
    }
    return complete;
}

void UIGamePlay::createLevelUpLabel()
{
    // One hidden label serves every banner; `showLevelUp` only places it and runs its actions.
    m_pLevelUpLabel = engine::Label::createWithSystemFont(LanguageTexts::text("levelUp"), "", 120.0f);
    m_pLevelUpLabel->enableBold();
    m_pLevelUpLabel->setTextColor(kBannerYellow);
    m_pLevelUpLabel->enableGlow(kBannerYellow);
    m_pLevelUpLabel->setVisible(false);
    addChild(m_pLevelUpLabel, kLevelUpZOrder);
}

bool UIGamePlay::isGeneralMode() const
{
    return run()->getCurrentMode() == GamePlayData::General;
}

// [SECTION] Counters and texts

void UIGamePlay::refreshScoreUI(int score, int best)
{
    m_nTargetScore = score;
    // The step is fixed here, not per frame, so the counter moves evenly and arrives in about ten
    // frames. A new target in mid-roll starts from the value now shown: at 40 with a target of 245
    // the step becomes 21.
    m_nScoreStep = rollStep(m_nShowScore, m_nTargetScore);
    m_nTargetHeightScore = best;
    m_nHeightScoreStep = rollStep(m_nShowHeightScore, m_nTargetHeightScore);
}

void UIGamePlay::refreshCoin(int coins)
{
    m_nTargetCoin = coins;
    m_nCoinStep = rollStep(m_nShowCoin, m_nTargetCoin);
}

void UIGamePlay::upDataUI(float)
{
    if (rollCounter(m_nShowScore, m_nTargetScore, m_nScoreStep)) {
        setScore(m_nShowScore);
    }
    if (rollCounter(m_nShowHeightScore, m_nTargetHeightScore, m_nHeightScoreStep)) {
        setHeightScore(m_nShowHeightScore);
    }
    if (rollCounter(m_nShowCoin, m_nTargetCoin, m_nCoinStep)) {
        setCoin(m_nShowCoin);
    }
    // The lives are read from the hero each frame; no refresh method feeds them and the bar does
    // not roll.
    HeroActor* hero = heroOf(m_pGamePlayLayer);
    if (run()->getCurrentMode() == GamePlayData::Endless && hero != nullptr) {
        const HeroActorData* data = hero->getActorData();
        const int maxLife = data->getMaxLife();
        // Without the casts, 1 life of 3 would divide to 0 instead of about 33 percent. A maximum
        // of 0 gives an empty bar.
        const float share = maxLife > 0 ? static_cast<float>(data->getLife()) / static_cast<float>(maxLife) : 0.0f;
        m_pEndlessLifeBar->setPercent(share * 100.0f);
    }
}

// Changes the text only. The shown value and its target stay, so text set from outside lasts until
// the counter next moves.
void UIGamePlay::setScore(int score)
{
    m_pScoreText->setText(std::to_string(score));
}

void UIGamePlay::setHeightScore(int score)
{
    m_pHeightScoreText->setText(ruvo::StringTools::format("%s:%d", LanguageTexts::text("highestScore").c_str(), score));
}

void UIGamePlay::setCoin(int coins)
{
    m_pCoinText->setText(ruvo::StringTools::format("%d", coins));
}

void UIGamePlay::showPropUI(int) {}

// [SECTION] Stage display

void UIGamePlay::refreshStage(BossBoxActor* boss)
{
    if (!isGeneralMode()) {
        return;
    }
    if (boss != nullptr) {
        const BoxActorData& data = boss->getBoxActorData();
        const float life = data.getLife();
        const float maxLife = data.getMaxLife();
        const float share = maxLife > 0.0f ? life / maxLife : 0.0f;
        // The bar rounds down and the number rounds up: 33.4 of 80 gives a bar of 41 and the text
        // 34. Rounding up keeps the text at 1 or more while some life is left.
        m_pBossLifeBar->setPercent(std::trunc(share * 100.0f));
        m_pBossLifeText->setText(std::to_string(static_cast<int>(std::ceil(life))));
        m_pPanelGeneralPlay->setVisible(false);
        m_pPanelGeneralBoss->setVisible(true);
        return;
    }
    GameLevelBuilder* builder = m_pGamePlayLayer != nullptr ? m_pGamePlayLayer->getGameLevelBuilder() : nullptr;
    const int killed = builder != nullptr ? builder->getEnemyKilledCount() : 0;
    const int stage = run()->getCurrentStage();
    const ruvo::ConfigFile* stages = ruvo::Singleton<GameData>::getIntance()->getGeneralStageListConfig();
    const int total = stages != nullptr ? stages->getInt(stage, "parm1", kMissingStageTotal) : kMissingStageTotal;
    // A stage without balls has nothing left to destroy: it reads as complete.
    const float progress =
        total != 0 ? static_cast<float>(std::min(killed, total)) / static_cast<float>(total) * 100.0f : 100.0f;
    // `min` stops surplus kills at 100 percent. With 7 of 30 killed the bar gets 23 and the text
    // reads 23.33%.
    m_pStageBar->setPercent(std::trunc(progress));
    m_pStagePercentText->setText(ruvo::StringTools::format("%.2f%%", static_cast<double>(progress)));
    m_pStageText->setText(std::to_string(stage));
    m_pNextStageText->setText(std::to_string(stage + 1));
    // Each branch sets both panels, so the display can switch between boss and stage in either
    // direction.
    m_pPanelGeneralPlay->setVisible(true);
    m_pPanelGeneralBoss->setVisible(false);
}

// [SECTION] Stage transitions

void UIGamePlay::showLevelUp(std::function<void()> then)
{
    if (!isGeneralMode()) {
        return;
    }
    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size size = director.getVisibleSize();
    // Starts 100 units below the visible area and rises into view. The position is set every time
    // because the previous banner left the label in the centre.
    m_pLevelUpLabel->setPosition(engine::Vec2(origin.x + size.width / 2.0f, origin.y - 100.0f));
    m_pLevelUpLabel->setVisible(true);
    // The spawned actions run together, so the time is 0.2 + 0.3 + 0.2 + 0.2 + 1.0 + 0.2 = 2.1 s.
    // Scaling back to 1.0 lets the next banner grow from the same size, and `then` runs after the
    // label is hidden.
    m_pLevelUpLabel->runAction(engine::Sequence::create({
        engine::Delay::create(0.2f),
        engine::Spawn::create({engine::FadeIn::create(0.3f), engine::MoveTo::create(0.3f, visibleCenter()),
                               engine::ScaleTo::create(0.3f, 1.5f)}),
        engine::Delay::create(0.2f),
        engine::ScaleTo::create(0.2f, 1.0f),
        engine::Delay::create(1.0f),
        engine::FadeOut::create(0.2f),
        engine::Hide::create(),
        engine::Call::create([then]() {
            if (then) {
                then();
            }
        }),
    }));
}

void UIGamePlay::showWarning(std::function<void()> then)
{
    if (!isGeneralMode()) {
        return;
    }
    // Comes before the pictures are looked up, so the sound plays even when they are missing.
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->playEffect(kWarningEffect, false);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    // Fills the cache that the lookups by name below read from.
    frames.addSpriteFramesWithFile("texiao/warning.plist");
    std::vector<engine::Ref*> animationFrames;
    for (int i = 0; i < 8; ++i) {
        // `i % 2 + 1` alternates 1 and 2, so the eight entries show two pictures four times each.
        // At 0.45 s apiece they last 3.6 s, and the 0.2 s delay makes 3.8 s.
        animationFrames.push_back(frames.getSpriteFrameByName(ruvo::StringTools::format("warning0%d.png", i % 2 + 1)));
    }
    engine::Sprite* warning = engine::Sprite::createWithSpriteFrameName("warning01.png");
    // Shared by both paths below. The check allows an empty `then`, which would throw if called.
    auto runThen = engine::Call::create([then]() {
        if (then) {
            then();
        }
    });
    if (warning == nullptr) {
        // Without the pictures the stage must still go on, at the warning's own pace.
        RUVO_LOG("showWarning", "UIGamePlay: the warning frames are missing; the stage starts without them");
        // Runs on this layer, as there is no sprite to carry the actions.
        runAction(engine::Sequence::create({engine::Delay::create(3.8f), runThen}));
        return;
    }
    warning->setPosition(visibleCenter());
    warning->setVisible(false);
    addChild(warning, kWarningZOrder);
    // The sprite stays hidden for the first delay. `then` runs before the removal, while the
    // hidden sprite is still a child of this layer.
    warning->runAction(engine::Sequence::create({
        engine::Delay::create(0.2f),
        engine::Show::create(),
        engine::Animate::create(engine::Animation::create(animationFrames, 0.45f, 1)),
        engine::Hide::create(),
        runThen,
        engine::RemoveSelf::create(true),
    }));
}

void UIGamePlay::showNextLevel(int kind, std::function<void()> then)
{
    m_funcNextLevel = std::move(then);
    // Holds a plain `this`, so the layer must still exist when the dialog calls back.
    auto continueWith = [this](int closedKind) {
        // This copy travels on into the display's actions, so a later `showNextLevel` can replace
        // the member without changing the continuation already under way.
        std::function<void()> next = m_funcNextLevel;
        if (closedKind == 1) {
            showLevelUp(next);
        } else {
            showWarning(next);
        }
    };
    ruvo::UIDialog* dialog = GameScreens::newLevelComplete(kind, continueWith);
    // Done before the null check, so the attack stops whether or not there is a dialog.
    if (HeroActor* hero = heroOf(m_pGamePlayLayer)) {
        hero->attackStop();
    }
    if (dialog == nullptr) {
        // The stage flow must not stall on a dialog that cannot be shown: go on as if it closed.
        RUVO_LOG("showNextLevel", "UIGamePlay: the level-complete dialog cannot be made; the next stage starts");
        // The requested kind stands in for the closed one: 1 still leads to the banner, anything
        // else to the warning.
        continueWith(kind);
        return;
    }
    ruvo::UIManager::getIntance()->showDialog(dialog, false, kPauseColor);
}
