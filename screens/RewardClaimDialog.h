#pragma once
// The base of the game-over and level-complete dialogs: one reward, claimed once, either with the
// claim button or three times over after a rewarded video.
//
// It keeps the claim's state (which button claimed, the busy lock the two buttons share, the
// video's 2 s lock, the granted video) and the two rolling counters of the top panel. The
// derived dialog says what a claim does: the buttons and the reward handler call the `claimNow`
// function given to `wireClaimButtons`, at most once per dialog. It adds no virtual operations.
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"
#include "framework/scene/UIDialog.h"
#include "screens/RewardDialogTools.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

class RewardClaimDialog : public ruvo::UIDialog
{
public:
    /// Seconds after a video tap during which neither button reacts, unless a result comes.
    static constexpr float kVideoLockSeconds = 2.0f;

    void refreshTopCoin(long value);
    void setTopCoin(long value);
    void refreshTopDiamond(long value);
    void setTopDiamond(long value);
    /// Per frame: the video lock's timer and the two rolling counters.
    void upInfo(float dt);

    // [SECTION] State, for tests and tools
    bool isBusy() const { return m_bIsBusy; }
    bool hasVideo() const { return m_bHasVideo; }
    long getShownTopCoin() const { return m_cTopCoin.shown; }

protected:
    RewardClaimDialog() = default;

    /// Finds "Label_Coin" and "Label_Diamond" in the top panel; false when one is missing.
    bool findTopCounters(engine::Node* topPanel);
    /// Both counters at the saved balances, written at once.
    void showSavedBalances();
    /// Taps play the click. The claim button then claims; the video button asks for a video and
    /// locks both buttons for 2 s. Neither reacts while busy or after a claim.
    void wireClaimButtons(engine::ui::Button* claimButton, engine::ui::Button* videoButton,
                          std::function<void()> claimNow);
    /// With a video: `onResult` observes its results while the dialog runs; without: hide the
    /// video button and put the claim button at the height of `continueButton`.
    void offerVideoOrNot(engine::ui::Button* videoButton, engine::ui::Button* claimButton,
                         const engine::ui::Button* continueButton, std::function<void(void*)> onResult);
    /// What the dialogs' result handlers do: clears busy; a watched video claims once.
    void acceptRewardResult(void* object);
    /// The stage the run has reached, into the saved progress of the run's mode.
    static void storeReachedStage();
    /// The widget named `name` below `root` as T; null when there is none or `root` is null.
    template <class T>
    static T* findIn(engine::Node* root, const char* name)
    {
        return root != nullptr ? dynamic_cast<T*>(engine::ui::findWidget(root, name)) : nullptr;
    }
    /// False when a claim has already begun: one claim per dialog.
    bool beginClaim();
    /// 1 for the claim button, else the video's multiplier.
    int claimFactor(int videoTimes) const { return m_bNormalClaim ? 1 : videoTimes; }
    /// Where the reward burst of this claim starts.
    engine::Vec2 burstStart() const { return RewardDialogTools::burstStartPoint(m_bHasVideo, !m_bNormalClaim); }

    bool m_bNormalClaim = true;
    bool m_bIsBusy = false;
    float m_fVideoTimer = 0.0f;
    bool m_bHasVideo = false;
    bool m_bIsGranted = false;
    bool m_bIsClaimed = false;

private:
    engine::ui::Text* m_pTopCoinText = nullptr;
    engine::ui::Text* m_pTopDiamondText = nullptr;
    RewardDialogTools::RollingCounter m_cTopCoin;
    RewardDialogTools::RollingCounter m_cTopDiamond;
    std::function<void()> m_funcClaimNow;
};
