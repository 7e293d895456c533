#pragma once
// The dialog that ends a run: shown modal over the run's scene when the player refuses the
// revive. It shows the score and the best score, pays the run's coins (three times after a
// rewarded video), stores the stage reached and then leads to a new run of the same mode or back
// to the main menu. Nothing is written to storage here: the main menu saves when it is built.
// The back key does nothing.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "screens/RewardClaimDialog.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
class SpriteFrame;
namespace ui {
class Button;
class Text;
class Widget;
} // namespace ui
} // namespace engine

class UIGameOver : public RewardClaimDialog
{
public:
    explicit UIGameOver(bool fromRelive);

    /// The coins of a video claim are the run's coins times this.
    static const int g_nPlayVedioRewardTimes;
    /// Resting points of the top panel and the background panel.
    static const engine::Vec2 g_cGameOverTopPoint;
    static const engine::Vec2 g_cGameOverBgPoint;

    /// The flag is not kept. Null when the layout cannot be loaded. Show it with
    /// UIManager::showDialog(dialog, true, (0, 0, 0, 200)).
    static UIGameOver* create(bool fromRelive);
    /// Starts loading the dialog's pictures ahead of its making (see GameScreens).
    static void prefetchAssets();
    ~UIGameOver() override;

    bool init() override;
    std::string getClassName() override { return "UIGameOver"; }
    /// Ignores every key.
    void keyOnRelease(ruvo::KEY_CODE code) override;

    /// Observer of "ShowRewardComplete": a watched video claims the coins times three, once.
    virtual void onShowRewardComplete(void* object);
    /// The claim sequence on the background panel: coins fly, the credit lands, the buttons slide.
    virtual void gotoNextLayer();
    /// Hides the video and claim buttons and shows the continue and close buttons.
    virtual void changeButton();
    /// The credit: the stage reached and the coins (times three after a video).
    virtual void upCoin();
    virtual void playCoinAnimation();

    /// Stores the reached stage of the run's mode and adds factor x the run's coins.
    void savaUserData(int factor);
    void initInfo();

private:
    bool collectCoinFrames();
    bool findWidgets(engine::Node* root);
    void setUpCloseButton();
    void setUpClaimButton();
    void setUpVideoButton();
    void setUpContinueButton();
    engine::Sprite* makeSpinningCoin(engine::ui::Button* button, float frameSeconds);
    engine::Sprite* makeFlyingCoin();
    engine::FiniteTimeAction* makeSlideStep();

    engine::ui::Widget* m_pBgPanel = nullptr;
    engine::ui::Text* m_pTitleText = nullptr;
    engine::ui::Text* m_pScoreTitleText = nullptr;
    engine::ui::Text* m_pScoreText = nullptr;
    engine::ui::Text* m_pHeightScoreText = nullptr;
    engine::ui::Button* m_pVideoButton = nullptr;
    engine::ui::Button* m_pCloseButton = nullptr;
    engine::ui::Button* m_pContinueButton = nullptr;
    engine::ui::Button* m_pGetButton = nullptr;
    engine::ui::Text* m_pGetCoinText = nullptr;
    engine::ui::Text* m_pVideoCoinText = nullptr;
    engine::ui::Widget* m_pTopPanel = nullptr;

    std::vector<engine::SpriteFrame*> m_vecCoinFrames;
    engine::Sprite* m_pGetCoinSprite = nullptr;
    engine::Sprite* m_pVideoCoinSprite = nullptr;
};
