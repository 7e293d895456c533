#pragma once
// The dialog that ends a run: shown modal over the run's scene when the player refuses the
// revive. It shows the score and the best score, pays the run's coins (three times after a
// rewarded video), stores the stage reached and then leads to a new run of the same mode or back
// to the main menu. Nothing is written to storage here: the main menu saves when it is built.
// The back key does nothing.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "framework/scene/UIDialog.h"
#include "screens/RewardDialogTools.h"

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

class UIGameOver : public ruvo::UIDialog
{
public:
    /// The coins of a video claim are the run's coins times this.
    static const int g_nPlayVedioRewardTimes;
    /// Resting points of the top panel and the background panel.
    static const engine::Vec2 g_cGameOverTopPoint;
    static const engine::Vec2 g_cGameOverBgPoint;

    /// The flag is not kept. Null when the layout cannot be loaded. Show it with
    /// UIManager::showDialog(dialog, true, (0, 0, 0, 200)).
    static UIGameOver* create(bool fromRelive);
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
    void refreshTopCoin(long value);
    void setTopCoin(long value);
    void refreshTopDiamond(long value);
    void setTopDiamond(long value);
    /// Per frame: the video lock's timer and the two rolling counters.
    void upInfo(float dt);
    void initInfo();

    // [SECTION] State, for tests and tools
    bool isBusy() const { return m_bIsBusy; }
    bool hasVideo() const { return m_bHasVideo; }
    long getShownTopCoin() const { return m_cTopCoin.shown; }

protected:
    explicit UIGameOver(bool fromRelive);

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
    int claimFactor() const;

    bool m_bNormalClaim = true;
    bool m_bIsBusy = false;
    float m_fVideoTimer = 0.0f;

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
    engine::ui::Text* m_pTopCoinText = nullptr;
    engine::ui::Text* m_pTopDiamondText = nullptr;

    bool m_bHasVideo = false;
    bool m_bIsGranted = false;
    bool m_bIsClaimed = false;
    std::vector<engine::SpriteFrame*> m_vecCoinFrames;
    engine::Sprite* m_pGetCoinSprite = nullptr;
    engine::Sprite* m_pVideoCoinSprite = nullptr;

    RewardDialogTools::RollingCounter m_cTopCoin;
    RewardDialogTools::RollingCounter m_cTopDiamond;
};
