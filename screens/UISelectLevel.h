#pragma once
// The main menu: the hub screen between runs. Coin and diamond balances, a pager of the owned
// vehicles with the selected one's stars and bars, the panel of the four upgrades, and the bottom
// bar that starts a run in either mode or opens the other menus.
//
// Building it saves the progress; an upgrade purchase saves again at the next 0.5 s update; when
// offline minutes are waiting, the offline-reward dialog opens 0.1 s after it is built.
//
// Usage (every screen that returns to the menu):
//     if (UISelectLevel* menu = UISelectLevel::create()) {
//         ruvo::UIManager::getIntance()->openScene(menu, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
//     }
#include "framework/scene/UILayer.h"

#include <vector>

namespace engine::ui {
class Button;
class ImageView;
class LoadingBar;
class PageView;
class Panel;
class Text;
class TextAtlas;
class Widget;
} // namespace engine::ui

class GameBgLayer;
class UIChariotShow;

class UISelectLevel : public ruvo::UILayer
{
public:
    /// The upgrade kinds of the panel.
    enum UpLevelKind { UpFireSpeed = 0, UpFirePower = 1, UpCoin = 2, UpOfflineCoin = 3 };

    /// The general stage from which the endless mode is open.
    static constexpr int kEndlessOpenStage = 15;
    /// Seconds between two calls of the save countdown.
    static constexpr float kSaveCheckInterval = 0.5f;
    /// Seconds after an upgrade purchase before its save.
    static constexpr float kSaveDelay = 0.5f;
    /// Seconds after the build before the offline reward is offered.
    static constexpr float kOfflineRewardDelay = 0.1f;

    /// Nothrow new, constructor, `init`, autorelease; null when `init` fails (the progress has been
    /// saved by then).
    static UISelectLevel* create();
    /// Starts loading the pictures of the menu's layout and of the chosen map, and its music,
    /// decoded off the main thread, ahead of its making (the loading scene does it).
    static void prefetchAssets();

    UISelectLevel() = default;
    ~UISelectLevel() override;
    bool init() override;
    /// The back key exits the game through the platform; other keys do nothing.
    void keyOnRelease(ruvo::KEY_CODE code) override;

    /// The save countdown: saves once when the countdown runs out during this call.
    virtual void upSelectLevel(float dt);
    virtual void initTop();
    virtual void setTopInfo();
    virtual void initShowPlane();
    /// Stores the vehicle of the page on show as the selection and shows its arrows, page dots,
    /// stars and bars.
    virtual void setShowPlaneInfo();
    virtual void initUpLevel();
    /// Shows the current upgrade kind: its button raised, title, next level, price and picture.
    virtual void setUpLevel();
    /// One level more of the current kind (capped by the saved progress).
    virtual void upLevel();
    /// The coin price of the next level of the current kind; 0 for a kind outside 0..3.
    virtual int getUpLevelPrice();
    virtual void initBottom();

    /// The "upCoinAndDiamondUI" handler: refreshes the balances and the upgrade panel.
    void upCoinAndDiamondUI(void* object);

    int getPageIndex() const { return m_nPageIndex; }
    int getPageCount() const { return m_nPageCount; }
    int getUpLevelType() const { return m_nUpLevelType; }
    float getSaveCountdown() const { return m_fSaveCountdown; }
    const std::vector<int>& getHaveCars() const { return m_vecHaveCars; }
    const std::vector<UIChariotShow*>& getChariotShows() const { return m_vecChariotShows; }

private:
    bool loadLayout();
    bool findWidgets();
    void setLifeCycleCallbacks();
    void showOfflineReward();
    void onPageArrow(int delta);
    void onBuyPlaneList(engine::ui::Widget* sender);
    void onUpLevelKind(engine::ui::Widget* sender);
    void onBuyUpLevel();
    void onBottomButton(engine::ui::Widget* sender);
    void startGeneralRun();
    void startEndlessRun();
    void lockEndlessButton();
    void centrePriceRow();
    /// True when the current kind is at its table's last level, so nothing more can be bought.
    bool isUpLevelAtMax() const;

    int m_nPageIndex = 0;
    int m_nPageCount = 0;
    int m_nUpLevelType = UpFireSpeed;
    GameBgLayer* m_pGameBgLayer = nullptr;

    engine::ui::Widget* m_pRoot = nullptr;
    engine::ui::Panel* m_pPanelTop = nullptr;
    engine::ui::Panel* m_pPanelPlane = nullptr;
    engine::ui::Panel* m_pPanelUp = nullptr;
    engine::ui::Panel* m_pPanelBottom = nullptr;

    engine::ui::Text* m_pCoinText = nullptr;
    engine::ui::Text* m_pDiamondText = nullptr;

    engine::ui::PageView* m_pPageView = nullptr;
    engine::ui::Button* m_pLeftButton = nullptr;
    engine::ui::Button* m_pRightButton = nullptr;
    engine::ui::TextAtlas* m_pPlaneNumAtlas = nullptr;
    engine::ui::Button* m_pAirButton = nullptr;
    engine::ui::Button* m_pBuyButton = nullptr;
    engine::ui::TextAtlas* m_pStarAtlas = nullptr;
    engine::ui::Text* m_pLifeTitleText = nullptr;
    engine::ui::Text* m_pCoinTitleText = nullptr;
    engine::ui::LoadingBar* m_pLifeBar = nullptr;
    engine::ui::LoadingBar* m_pCoinBar = nullptr;
    engine::ui::Widget* m_pPageViewBg = nullptr;

    engine::ui::ImageView* m_pUpBgImage = nullptr;
    engine::ui::Button* m_pUpButton = nullptr;
    engine::ui::ImageView* m_pPriceImage = nullptr;
    engine::ui::Text* m_pUpValueText = nullptr;
    engine::ui::Text* m_pUpTitleText = nullptr;
    engine::ui::Text* m_pUpLevelText = nullptr;
    engine::ui::Button* m_pSpeedButton = nullptr;
    engine::ui::Button* m_pPowerButton = nullptr;
    engine::ui::Button* m_pCoinButton = nullptr;
    engine::ui::Button* m_pOfflineCoinButton = nullptr;
    engine::ui::ImageView* m_pPromptImage = nullptr;

    engine::ui::Button* m_pGeneralButton = nullptr;
    engine::ui::Button* m_pEndlessButton = nullptr;
    engine::ui::Button* m_pSettingButton = nullptr;
    engine::ui::Button* m_pMapButton = nullptr;
    engine::ui::Button* m_pRankingButton = nullptr;
    engine::ui::Button* m_pSignButton = nullptr;

    std::vector<int> m_vecHaveCars;
    std::vector<UIChariotShow*> m_vecChariotShows;
    float m_fSaveCountdown = 0.0f;
};
