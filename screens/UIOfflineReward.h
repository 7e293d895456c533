#pragma once
// Pays the coins earned while the game was closed: collect them, or three times as many after a
// rewarded video. Every way out collects. Collecting posts "upCoinAndDiamondUI" (no object) after
// the coins are credited and before the dialog closes.
#include <string>

#include "framework/scene/UIDialog.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

class UIOfflineReward : public ruvo::UIDialog
{
public:
    static const std::string g_sNotificationUpCoinAndDiamondUI;

    /// Plain new with the coins, init, autorelease; null when init fails.
    static UIOfflineReward* create(int coins);
    explicit UIOfflineReward(int coins);

    bool init() override;
    /// The back key collects; every other key does nothing.
    void keyOnRelease(ruvo::KEY_CODE code) override;

    /// The observer of "ShowRewardComplete": a watched video collects three times the coins.
    virtual void onShowRewardComplete(void* object);

    int getCoins() const { return m_nCoins; }

private:
    engine::ui::Button* m_pVideoButton = nullptr;
    engine::ui::Button* m_pCloseButton = nullptr;
    engine::ui::Button* m_pCollectButton = nullptr;
    engine::ui::Text* m_pTitle = nullptr;
    engine::ui::Text* m_pContent = nullptr;
    engine::ui::Text* m_pAmount = nullptr;
    int m_nCoins = 0;
    bool m_bIsGranted = false;
};
