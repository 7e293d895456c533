#pragma once
// The revive offer: shown by the play layer, in a paused scene over a dimmed screenshot of the
// frozen run, once the vehicle has lost its last life.
//
// While a rewarded video is ready and this run's free video revive is unused, a 5 s countdown
// runs beside the video button; when it ends the video is dropped and the offer waits for a buy
// (for diamonds, 100 more for every revive bought in the run) or a refusal. Taps only set flags;
// the 0.1 s tick acts on them, so several taps within one tick count once. A revive queues
// "GamePlay" on the run's machine and pops the offer's scene; a refusal pops it too and shows
// the game-over dialog over the run. The back key does nothing here.
#include <string>

#include "framework/scene/UILayer.h"

namespace engine::ui {
class Button;
class Text;
class TextAtlas;
} // namespace engine::ui

class GamePlayLayer;

class UIRelive : public ruvo::UILayer
{
public:
    explicit UIRelive(GamePlayLayer* owner);

    /// Seconds of the free-video countdown.
    static constexpr float kCountdownSeconds = 5.0f;
    /// Seconds after a video tap during which further taps queue nothing.
    static constexpr float kVideoLockSeconds = 2.0f;
    /// Seconds between two ticks.
    static constexpr float kTickSeconds = 0.1f;

    /// `owner` is not retained; null when the layout cannot be loaded. Pass the offer at once to
    /// UIManager::pauseScene(offer, true, (0, 0, 0, 200)).
    static UIRelive* create(GamePlayLayer* owner);
    /// Starts loading the dialog's pictures ahead of its making (see GameScreens).
    static void prefetchAssets();

    bool init() override;
    std::string getClassName() override { return "UIRelive"; }

    /// The offer's tick (every 0.1 s): acts on the flags set by the taps and the video result.
    virtual void upTime(float dt);
    /// Observer of "ShowRewardComplete": `object` points to an int, > 0 when the video was watched.
    virtual void onShowRewardComplete(void* object);

    // [SECTION] State, for tests and tools
    bool isCountdownStopped() const { return m_bCountdownStopped; }
    bool isVideoPending() const { return m_bVideoPending; }

private:
    bool findWidgets(engine::Node* root);
    void setUpTexts();
    void setUpButtons();
    void showOfferWithVideo();
    void showOfferWithoutVideo();
    void observeRewardWhileRunning();
    void colourPriceText();
    void onVideoClicked();

    void buyRevive();
    void giveUp();
    void endCountdown();
    void countDown(float dt);
    void revive();

    engine::ui::Button* m_pVideoButton = nullptr;
    engine::ui::Button* m_pBuyButton = nullptr;
    engine::ui::Button* m_pNoThanksButton = nullptr;
    engine::ui::Button* m_pCloseButton = nullptr;
    engine::ui::TextAtlas* m_pTimeLabel = nullptr;
    engine::ui::Text* m_pTitleText = nullptr;
    engine::ui::Text* m_pPriceText = nullptr;

    bool m_bCountdownExpired = false;
    bool m_bCountdownStopped = false;
    bool m_bBuyRequested = false;
    bool m_bVideoPending = false;
    bool m_bReviveGranted = false;
    bool m_bGiveUpRequested = false;

    float m_fCountdown = 0.0f;
    float m_fTotalTime = 0.0f;
    float m_fVideoTimer = 0.0f;

    GamePlayLayer* m_pOwner = nullptr;
};
