#pragma once
// The dialog between two stages of the general mode, shown by the HUD on the running scene
// (which keeps running under it). A big title announces the completed stage, the panels slide
// in, and one claim pays the stage's diamonds (three times after a rewarded video) and stores
// the stage reached. The dialog then closes itself: it hands the stored kind to the
// continuation, switches the run to a map the stage unlocked, saves the progress and leaves.
// The back key does nothing.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "screens/RewardClaimDialog.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace ui
} // namespace engine

class UINextLevel : public RewardClaimDialog
{
public:
    UINextLevel() = default;

    /// The diamonds of a video claim are the reward times this.
    static const int g_nPlayVedioRewardTimes;
    /// Resting points of the top panel and the background panel.
    static const engine::Vec2 g_cNextLevelTopPoint;
    static const engine::Vec2 g_cNextLevelBgPoint;

    /// Null when the layout cannot be loaded. Give it its continuation with `setCallFunc`, then
    /// show it with UIManager::showDialog(dialog, false, (0, 0, 0, 200)).
    static UINextLevel* create();
    /// Starts loading the dialog's pictures ahead of its making (see GameScreens).
    static void prefetchAssets();

    bool init() override;
    std::string getClassName() override { return "UINextLevel"; }
    /// Ignores every key.
    void keyOnRelease(ruvo::KEY_CODE code) override;

    /// Keeps the kind and takes over `fn` (dropping any earlier one); the close calls fn(kind).
    virtual void setCallFunc(int kind, std::function<void(int)> fn);
    /// Observer of "ShowRewardComplete": a watched video claims the reward times three, once.
    virtual void onShowRewardComplete(void* object);
    /// The claim sequence: diamonds fly, the credit lands, the panels leave, the dialog closes.
    virtual void gotoNextLayer();
    /// Hides the video and claim buttons and shows the continue button.
    virtual void changeButton();
    /// The credit: the stage reached and the diamonds (times three after a video).
    virtual void upDiamond();
    virtual void playDiamondAnimation();
    /// Runs the continuation, switches to an unlocked map, saves and removes the dialog.
    virtual void closeDialog();
    virtual void clickColseButton(engine::Ref* object);

    /// Stores the reached stage of the run's mode and adds factor x the reward.
    void savaUserData(int factor);
    void initInfo();
    /// The big title's entrance, then the panels' arrival 3.1 s after the start.
    void playStartAnimation();

    /// The map index that reaching `stage` unlocks, or -1.
    static int unlockedMapOfStage(int stage);

    // [SECTION] State, for tests and tools
    int getUnlockedMap() const { return m_nUnlockedMap; }

private:
    void makeDimLayer();
    void makeBigTitle();
    bool findWidgets(engine::Node* root);
    void setUpClaimButton();
    void setUpVideoButton();
    void setUpContinueButton();
    void showUnlockedMap();

    engine::LayerColor* m_pDimLayer = nullptr;
    engine::Label* m_pBigTitle = nullptr;

    engine::ui::Widget* m_pBgPanel = nullptr;
    engine::ui::Text* m_pTitleText = nullptr;
    engine::ui::Button* m_pVideoButton = nullptr;
    engine::ui::Button* m_pContinueButton = nullptr;
    engine::ui::Button* m_pGetButton = nullptr;
    engine::ui::Text* m_pGetCoinText = nullptr;
    engine::ui::Text* m_pVideoCoinText = nullptr;
    engine::ui::Widget* m_pTopPanel = nullptr;

    bool m_bIsClosed = false;
    engine::ui::ImageView* m_pGetDiamondImage = nullptr;
    engine::ui::ImageView* m_pVideoDiamondImage = nullptr;
    int m_nReward = 0;


    int m_nKind = 0;
    std::function<void(int)> m_funcCallback;
    int m_nUnlockedMap = -1;
};
