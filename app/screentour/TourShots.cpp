#include "app/screentour/TourShots.h"

#include <string>

#include "engine/scene/Director.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/Singleton.h"
#include "game/actors/BossBuffType.h"
#include "game/actors/HeroActor.h"
#include "game/app/HelloWorld.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "game/play/GamePlayLayer.h"
#include "game/play/UIGameBuff.h"
#include "game/play/UIGamePlay.h"
#include "screens/UIBuyPlane.h"
#include "screens/UIContinue.h"
#include "screens/UIDailyGifts.h"
#include "screens/UIGameOver.h"
#include "screens/UIGamePause.h"
#include "screens/UIGifts.h"
#include "screens/UINextLevel.h"
#include "screens/UIOfflineReward.h"
#include "screens/UISelectLevel.h"
#include "screens/UISelectMap.h"
#include "screens/UISetting.h"

namespace tour {

namespace {

// [SECTION] Progress a player has after some weeks of play

constexpr int kAdvancedStage = 42;
constexpr int kBossCount = 7;
constexpr int kBossStageStep = 5;
const engine::Color4B kDim(0, 0, 0, 160);

void advance(UserData& progress)
{
    progress.setCurrentGeneralStage(kAdvancedStage);
    progress.setHeightScore(98765);
    progress.addCurrentCoin(1234567);
    progress.addCurrentDiamond(880);
    for (int vehicle : {1, 2, 4}) {
        progress.setCarUnlockPro(vehicle);
    }
    progress.setCurrentSelectCarID(2);
    progress.addFireSpeedLevel(12);
    progress.addFirePowerLevel(30);
    progress.addCoinLevel(7);
    progress.addOfflineCoinLevel(3);
    progress.upSceneUnLockProgress();
    progress.setCurrentSelectSceneID(3);
}

ruvo::UIManager& screens()
{
    return *ruvo::UIManager::getIntance();
}

void openLayer(ruvo::UILayer* layer)
{
    screens().openScene(layer, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
}

/// The main menu, as the loading scene leaves for it, with its first frames played.
UISelectLevel* openMenu(TourStage& stage)
{
    UISelectLevel* menu = UISelectLevel::create();
    openLayer(menu);
    stage.seconds(1.0f);
    return menu;
}

// [SECTION] Around the runs

void loadingShots(TourStage& stage)
{
    stage.begin(stage.language());
    openLayer(HelloWorld::create());
    stage.stepFrames(2);
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(TourStage::find("ProgressLv"));
    for (int frame = 0; bar != nullptr && bar->getPercent() < 30.0f && frame < 600; ++frame) {
        stage.stepFrames(1);
    }
    stage.capture("loading-30");
    for (int frame = 0; bar != nullptr && bar->getPercent() < 93.0f && frame < 600; ++frame) {
        stage.stepFrames(1);
    }
    stage.capture("loading-93");
}

void menuShots(TourStage& stage)
{
    stage.begin(stage.language());
    openMenu(stage);
    stage.capture("menu-fresh");
    stage.tap(TourStage::find("Button_Right"));
    stage.seconds(0.5f);
    stage.capture("menu-fresh-next-vehicle");

    stage.begin(stage.language());
    advance(TourStage::progress());
    openMenu(stage);
    stage.capture("menu-advanced");
    for (const char* tab : {"Button_Power", "Button_Coin", "Button_OffineCoin"}) {
        stage.tap(TourStage::find(tab));
        stage.seconds(0.3f);
        stage.capture(std::string("menu-advanced-tab-") + (tab + 7));
    }
    screens().showToast(stage.language() == Language::English ? "Not enough coins" : "金币不足", 0);
    stage.seconds(0.3f);
    stage.capture("menu-toast");

    stage.begin(stage.language());
    TourStage::progress().setOffineTime(240);
    openMenu(stage);
    stage.capture("menu-offline-reward");

    stage.begin(stage.language());
    openMenu(stage);
    if (UIGifts* gifts = UIGifts::create()) {
        screens().showDialog(gifts, true, kDim);
    }
    stage.seconds(0.5f);
    stage.capture("menu-gifts");
}

/// A screen the main menu opens, opened from the menu as a player does, shown for half a second.
template <class Screen>
void screenShot(TourStage& stage, const std::string& name)
{
    openMenu(stage);
    openLayer(Screen::create());
    stage.seconds(0.5f);
    stage.capture(name);
}

void listShots(TourStage& stage)
{
    for (const bool advanced : {false, true}) {
        const std::string state = advanced ? "-advanced" : "-fresh";
        const auto beginWithProgress = [&stage, advanced] {
            stage.begin(stage.language());
            if (advanced) {
                advance(TourStage::progress());
            }
        };
        beginWithProgress();
        screenShot<UIBuyPlane>(stage, "plane-list" + state);
        beginWithProgress();
        screenShot<UISelectMap>(stage, "map-choice" + state);

        stage.begin(stage.language());
        if (advanced) {
            for (int day = 0; day < 3; ++day) {
                TourStage::progress().sginDaily(TourStage::progress().getLastDaily());
            }
        }
        screenShot<UIDailyGifts>(stage, "daily-gifts" + state);
    }
}

void settingShots(TourStage& stage)
{
    stage.begin(stage.language());
    screenShot<UISetting>(stage, "settings-on");
    stage.tap(TourStage::find("Button_Music"));
    stage.tap(TourStage::find("Button_Sound"));
    stage.seconds(0.3f);
    stage.capture("settings-off");
    stage.tap(TourStage::find("Button_Next"));
    stage.seconds(0.3f);
    stage.capture("settings-next-language");
}

// [SECTION] Runs

GamePlayData& runRules()
{
    return *ruvo::Singleton<GamePlayData>::getIntance();
}

enum class Vehicle { Mortal, Unhurt };

/// A run as the main menu starts it; an unhurt vehicle (the developer switch) lives through any
/// number of hits, so the shot shows the run rather than the revive offer.
GamePlayLayer* startRun(TourStage& stage, int mode, int generalStage, Vehicle vehicle = Vehicle::Unhurt)
{
    TourStage::progress().setCurrentGeneralStage(generalStage);
    runRules().init(mode);
    GamePlayLayer* layer = GamePlayLayer::create();
    openLayer(layer);
    if (vehicle == Vehicle::Unhurt && layer->getHeroActor() != nullptr) {
        layer->getHeroActor()->setIsDebug(true);
    }
    stage.seconds(0.5f);
    return layer;
}

/// Holds a finger on the vehicle and sweeps it across the screen for `s` seconds: fire and balls.
void playFor(TourStage& stage, float s)
{
    stage.touchDown(768.0f, 500.0f);
    const int frames = static_cast<int>(s * 60.0f);
    for (int frame = 0; frame < frames; ++frame) {
        const float phase = static_cast<float>(frame % 240) / 240.0f;
        const float x = 300.0f + 936.0f * (phase < 0.5f ? phase * 2.0f : 2.0f - phase * 2.0f);
        stage.touchMove(x, 500.0f);
    }
    stage.touchUp(768.0f, 500.0f);
    stage.stepFrames(1);
}

void runShots(TourStage& stage)
{
    stage.begin(stage.language());
    startRun(stage, GamePlayData::General, 1);
    stage.capture("run-start");
    // The vehicle holds its fire while the stage's balls roll in, then opens up: a full field
    // under the first volleys, long before the stage can be cleared.
    stage.begin(stage.language());
    advance(TourStage::progress());
    startRun(stage, GamePlayData::General, 46);
    stage.seconds(8.0f);
    playFor(stage, 0.65f);
    stage.capture("run-busy");

    stage.begin(stage.language());
    advance(TourStage::progress());
    startRun(stage, GamePlayData::Endless, kAdvancedStage);
    playFor(stage, 6.0f);
    stage.capture("run-endless");
}

void bannerShots(TourStage& stage)
{
    stage.begin(stage.language());
    GamePlayLayer* layer = startRun(stage, GamePlayData::General, 3);
    layer->getUIGamePlay()->showLevelUp([] {});
    stage.seconds(0.6f);
    stage.capture("run-level-up");

    stage.begin(stage.language());
    layer = startRun(stage, GamePlayData::General, 3);
    layer->getUIGamePlay()->showWarning([] {});
    stage.seconds(0.5f);
    stage.capture("run-boss-warning");
}

void bossShots(TourStage& stage)
{
    // Every fifth general stage is a boss stage, with the bosses in turn: stage 5 brings boss 1.
    for (int boss = 1; boss <= kBossCount; ++boss) {
        stage.begin(stage.language());
        startRun(stage, GamePlayData::General, kBossStageStep * boss);
        // The warning, the boss's entrance and its first skills.
        playFor(stage, 10.0f);
        stage.capture("boss-" + std::to_string(boss));
    }
}

void buffShots(TourStage& stage)
{
    struct Buff
    {
        const char* name;
        void (*apply)(UIGameBuff&);
    };
    const Buff buffs[] = {
        {"ice", [](UIGameBuff& b) { b.setIce(); }},
        {"mad", [](UIGameBuff& b) { b.setMad(); }},
        {"coin-double", [](UIGameBuff& b) { b.setCoinDouble(); }},
        {"boss-shield", [](UIGameBuff& b) { b.setBossBuff(BossBuffProtect, 5); }},
        {"boss-dash", [](UIGameBuff& b) { b.setBossBuff(BossBuffMove, 5); }},
        {"boss-shrink", [](UIGameBuff& b) { b.setBossBuff(BossBuffSmall, 5); }},
        {"boss-satellites", [](UIGameBuff& b) { b.setBossBuff(BossBuffSatellite, 5); }},
        {"boss-big", [](UIGameBuff& b) { b.setBossBuff(BossBuffBig, 5); }},
        {"boss-slow", [](UIGameBuff& b) { b.setBossBuff(BossBuffSlow, 5); }},
    };
    for (const Buff& buff : buffs) {
        stage.begin(stage.language());
        GamePlayLayer* layer = startRun(stage, GamePlayData::General, 4);
        playFor(stage, 2.0f);
        if (UIGameBuff* layerBuffs = layer->getUIGameBuff()) {
            buff.apply(*layerBuffs);
        }
        // Halfway through the fly-in, while the caption shows; then the indicator in its place.
        stage.seconds(0.45f);
        stage.capture(std::string("buff-") + buff.name + "-arriving");
        stage.seconds(0.55f);
        stage.capture(std::string("buff-") + buff.name);
    }
}

void dialogShots(TourStage& stage)
{
    stage.begin(stage.language());
    startRun(stage, GamePlayData::General, 2);
    playFor(stage, 2.0f);
    if (UIGamePause* pause = UIGamePause::create()) {
        screens().pauseScene(pause, true, kDim);
    }
    stage.seconds(0.5f);
    stage.capture("run-pause");

    stage.begin(stage.language());
    startRun(stage, GamePlayData::General, 2, Vehicle::Mortal);
    // Until the balls have hit the vehicle for good and the revive offer covers the run.
    for (int second = 0; second < 60 && screens().getSceneStack().size() < 2; ++second) {
        playFor(stage, 1.0f);
    }
    stage.seconds(1.0f);
    stage.capture("run-revive");

    stage.begin(stage.language());
    startRun(stage, GamePlayData::General, 2);
    playFor(stage, 2.0f);
    if (UIGameOver* over = UIGameOver::create(false)) {
        screens().showDialog(over, true, kDim);
    }
    stage.seconds(1.5f);
    stage.capture("run-game-over");

    stage.begin(stage.language());
    startRun(stage, GamePlayData::General, 2);
    openLayer(UIContinue::create(GamePlayData::General));
    stage.seconds(0.5f);
    stage.capture("run-continue");

    // The level builder has moved on when the dialog opens: stage 5 completes into the one that
    // unlocks the second map, stage 7 unlocks none.
    for (const int nextStage : {5, 8}) {
        stage.begin(stage.language());
        GamePlayLayer* run = startRun(stage, GamePlayData::General, nextStage);
        run->getUIGamePlay()->showNextLevel(1, [] {});
        stage.seconds(3.5f);
        stage.capture(nextStage == 5 ? "run-level-complete-new-map" : "run-level-complete");
    }
}

} // namespace

void playMenuShots(TourStage& stage)
{
    loadingShots(stage);
    menuShots(stage);
    listShots(stage);
    settingShots(stage);
}

void playRunShots(TourStage& stage)
{
    runShots(stage);
    bannerShots(stage);
    bossShots(stage);
    buffShots(stage);
    dialogShots(stage);
}

} // namespace tour
