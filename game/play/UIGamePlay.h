#pragma once
// The head-up display of a run: score, best score and coins as rolling counters, the stage
// progress or the boss's life (general mode), the vehicle's lives (endless mode), the back button
// that pauses the run, and the two stage-transition displays (level-up banner, boss warning).
//
// Made by the play layer's init and added at z 100; the level builder, the bosses and the coins
// feed it. Game thread only.
#include <functional>

#include "framework/scene/UILayer.h"

namespace engine {
class Label;
}
namespace engine::ui {
class Button;
class LoadingBar;
class Text;
class Widget;
} // namespace engine::ui

class BossBoxActor;
class GamePlayLayer;

class UIGamePlay : public ruvo::UILayer
{
public:
    explicit UIGamePlay(GamePlayLayer* owner);
    ~UIGamePlay() override;

    /// The owner is not retained; null when the layout cannot be loaded.
    static UIGamePlay* create(GamePlayLayer* owner);

    bool init() override;

    /// New targets for the score and the best score counters.
    void refreshScoreUI(int score, int best);
    /// New target for the coin counter.
    void refreshCoin(int coins);
    /// General mode only: the boss's life with a boss, else the stage progress.
    void refreshStage(BossBoxActor* boss);
    /// General mode only: the boss warning (3.8 s), then `then`. In the endless mode nothing
    /// happens and `then` is never called.
    void showWarning(std::function<void()> then);
    /// General mode only: the level-up banner (2.1 s), then `then`. In the endless mode nothing
    /// happens and `then` is never called.
    void showLevelUp(std::function<void()> then);
    /// Shows the level-complete dialog over the running scene; when it closes, kind 1 plays the
    /// level-up banner and any other kind the boss warning, each followed by `then`.
    void showNextLevel(int kind, std::function<void()> then);

    void setScore(int score);
    void setHeightScore(int score);
    void setCoin(int coins);

    /// Per frame: rolls the counters toward their targets and shows the endless lives.
    void upDataUI(float dt);
    /// Kept for the props' display; it shows nothing.
    void showPropUI(int type);

    /// The counters' shown values, as the texts show them.
    int getShowScore() const { return m_nShowScore; }
    int getShowHeightScore() const { return m_nShowHeightScore; }
    int getShowCoin() const { return m_nShowCoin; }

private:
    bool findWidgets(engine::ui::Widget* root);
    void createLevelUpLabel();
    bool isGeneralMode() const;

    std::function<void()> m_funcNextLevel;
    GamePlayLayer* m_pGamePlayLayer = nullptr;

    int m_nShowScore = 0;
    int m_nShowHeightScore = 0;
    int m_nTargetScore = 0;
    int m_nTargetHeightScore = 0;
    int m_nScoreStep = 0;
    int m_nHeightScoreStep = 0;
    int m_nShowCoin = 0;
    int m_nTargetCoin = 0;
    int m_nCoinStep = 0;

    engine::Label* m_pLevelUpLabel = nullptr;

    engine::ui::Widget* m_pPanelGeneralPlay = nullptr;
    engine::ui::Widget* m_pPanelGeneralBoss = nullptr;
    engine::ui::Widget* m_pPanelCommon = nullptr;
    engine::ui::Widget* m_pPanelEndless = nullptr;
    engine::ui::LoadingBar* m_pStageBar = nullptr;
    engine::ui::Text* m_pStagePercentText = nullptr;
    engine::ui::Text* m_pStageText = nullptr;
    engine::ui::Text* m_pNextStageText = nullptr;
    engine::ui::LoadingBar* m_pBossLifeBar = nullptr;
    engine::ui::Text* m_pBossLifeText = nullptr;
    engine::ui::LoadingBar* m_pEndlessLifeBar = nullptr;
    engine::ui::Text* m_pHeightScoreText = nullptr;
    engine::ui::Text* m_pScoreText = nullptr;
    engine::ui::Text* m_pCoinText = nullptr;
    engine::ui::Button* m_pBackButton = nullptr;
};
