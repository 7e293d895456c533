/*
 * Provides the common steps of a dialog whose reward can be claimed directly or through a reward
 * video. The top counters must be found before balances are shown, and the buttons wired before a
 * claim can start. Both routes end in the stored claim function, with `m_bNormalClaim` telling it
 * which one was taken and `beginClaim` letting only the first claim through. `upInfo` then moves
 * the counters and times out the lock set for a video.
 */
#include "screens/RewardClaimDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/StringTools.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "platform/JniAdAbout.h"
#include "screens/ScreenKit.h"

bool RewardClaimDialog::findTopCounters(engine::Node* topPanel)
{
    if (topPanel == nullptr) {
        return false;
    }
    m_pTopCoinText = findIn<engine::ui::Text>(topPanel, "Label_Coin");
    m_pTopDiamondText = findIn<engine::ui::Text>(topPanel, "Label_Diamond");
    // Both texts are needed, because the setters use them without a null check.
    return m_pTopCoinText != nullptr && m_pTopDiamondText != nullptr;
}

void RewardClaimDialog::showSavedBalances()
{
    const UserData* progress = ruvo::Singleton<UserData>::getIntance();
    m_cTopCoin.reset(static_cast<long>(progress->getCurrentCoin()));
    // Written at once, since `upInfo` sets the text only when `advance()` returns true.
    setTopCoin(m_cTopCoin.shown);
    m_cTopDiamond.reset(static_cast<long>(progress->getCurrentDiamond()));
    setTopDiamond(m_cTopDiamond.shown);
}

void RewardClaimDialog::wireClaimButtons(engine::ui::Button* claimButton, engine::ui::Button* videoButton,
                                         std::function<void()> claimNow)
{
    // Must hold a callable, as the claim button invokes it directly.
    m_funcClaimNow = std::move(claimNow);
    claimButton->setPressedZoomEnabled(true);
    claimButton->setClickListener([this](engine::ui::Widget*) {
        ScreenKit::playTap();
        if (m_bIsBusy || m_bIsClaimed) {
            return;
        }
        // Set before the call, so a second tap is ignored; the tap sound still plays.
        m_bIsBusy = true;
        m_bNormalClaim = true;
        m_funcClaimNow();
    });
    videoButton->setPressedZoomEnabled(true);
    videoButton->setClickListener([this](engine::ui::Widget*) {
        ScreenKit::playTap();
        if (m_bIsBusy || m_bIsClaimed) {
            return;
        }
        m_bIsBusy = true;
        // Limits the wait: if no result arrives, `upInfo` frees the buttons when this time has run
        // out.
        m_fVideoTimer = kVideoLockSeconds;
        ruvo::JniAdAbout::getIntance()->showAd(ruvo::AdType::RewardVideo, nullptr);
    });
}

void RewardClaimDialog::offerVideoOrNot(engine::ui::Button* videoButton, engine::ui::Button* claimButton,
                                        const engine::ui::Button* continueButton, std::function<void(void*)> onResult)
{
    if (m_bHasVideo) {
        RewardDialogTools::observeRewardWhileRunning(this, std::move(onResult));
        return;
    }
    videoButton->setVisible(false);
    // Without a video the claim button is the only offer, so it moves to the height of
    // `continueButton`, and no reward result is observed.
    RewardDialogTools::moveToHeightOf(claimButton, continueButton);
}

void RewardClaimDialog::acceptRewardResult(void* object)
{
    // Released for an unwatched video too, so the player can try again or claim directly.
    m_bIsBusy = false;
    if (RewardDialogTools::isVideoWatched(object) && !m_bIsGranted && !m_bIsClaimed) {
        m_bNormalClaim = false;
        // Set before the claim runs, so a repeated result does not start a second one.
        m_bIsGranted = true;
        if (m_funcClaimNow) {
            m_funcClaimNow();
        }
    }
}

void RewardClaimDialog::storeReachedStage()
{
    const GamePlayData* rules = ruvo::Singleton<GamePlayData>::getIntance();
    UserData* progress = ruvo::Singleton<UserData>::getIntance();
    if (rules->getCurrentMode() == GamePlayData::General) {
        progress->setCurrentGeneralStage(rules->getCurrentStage());
    } else {
        progress->setCurrentEndlessStage(rules->getCurrentEndlessStage());
    }
}

// Returns true on the first call only; a claim should pay only after true.
bool RewardClaimDialog::beginClaim()
{
    // The video's result may come after a claim, which must not pay again.
    if (m_bIsClaimed) {
        return false;
    }
    m_bIsClaimed = true;
    return true;
}

void RewardClaimDialog::refreshTopCoin(long value)
{
    // The label is not changed here; `upInfo` updates it as the counter advances.
    m_cTopCoin.refresh(value);
}

void RewardClaimDialog::setTopCoin(long value)
{
    m_pTopCoinText->setText(ruvo::StringTools::toScienceString(value));
}

void RewardClaimDialog::refreshTopDiamond(long value)
{
    m_cTopDiamond.refresh(value);
}

void RewardClaimDialog::setTopDiamond(long value)
{
    m_pTopDiamondText->setText(ruvo::StringTools::toScienceString(value));
}

void RewardClaimDialog::upInfo(float dt)
{
    if (m_fVideoTimer > 0.0f) {
        m_fVideoTimer -= dt;
        if (m_fVideoTimer <= 0.0f) {
            m_bIsBusy = false;
            // With 0.01 left and a step of 0.016 the timer reaches -0.006 and is set to 0. From
            // then on this block is skipped, so it cannot clear the busy flag of a later direct
            // claim.
            m_fVideoTimer = 0.0f;
        }
    }
    if (m_cTopCoin.advance()) {
        setTopCoin(m_cTopCoin.shown);
    }
    if (m_cTopDiamond.advance()) {
        setTopDiamond(m_cTopDiamond.shown);
    }
}
