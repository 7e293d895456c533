// The main menu, in sections: Building (init, lifecycle, offline reward, save countdown), Top bar,
// Vehicle pager, Upgrade panel, Bottom bar.
#include "screens/UISelectLevel.h"

#include <string>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Ref.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "framework/audio/MusicManager.h"
#include "framework/config/ConfigFile.h"
#include "framework/config/ConfigTable.h"
#include "framework/log/Log.h"
#include "framework/scene/Tools.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/StringTools.h"
#include "framework/tools/TimeTools.h"
#include "game/app/SharedSheets.h"
#include "game/data/GameData.h"
#include "game/data/LanguageTexts.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "game/play/GameBgLayer.h"
#include "game/play/GamePlayLayer.h"
#include "platform/JniAdAbout.h"
#include "platform/LeardBoard.h"
#include "screens/ScreenKit.h"
#include "screens/UIBuyPlane.h"
#include "screens/UIChariotShow.h"
#include "screens/UIDailyGifts.h"
#include "screens/UIOfflineReward.h"
#include "screens/UISelectMap.h"
#include "screens/UISetting.h"

namespace {

// Both prefetchAssets() and loadLayout() use this path, so the pictures loaded ahead are those of
// the layout that is built later.
constexpr const char* kLayoutFile = "ui/SelectLevel.csb";
// The start callback, the finish callback and the destructor must all use this one name; a removal
// under another name would leave the menu registered.
constexpr const char* kCoinAndDiamondNotification = "upCoinAndDiamondUI";
constexpr int kMenuMusic = 4;
/// Owned by every fresh progress; the one a progress that owns nothing falls back to.
constexpr int kStarterVehicle = 0;
// Seconds after the menu is made when the vehicles screen's pictures start loading: after the
// menu's own first frames, and before a player is likely to have tapped through.
constexpr float kVehiclesPrefetchDelay = 0.25f;
constexpr float kPageScrollSeconds = 0.1f;
// The level in the vehicle table that fills a bar: level 7 gives 7 / 10 * 100 = 70 percent.
constexpr float kCarLevelScale = 10.0f;
constexpr float kChosenKindScale = 1.1f;
// The chosen kind is drawn larger, so it also gets the higher order and its grown edges lie over
// its neighbours.
constexpr int kChosenKindZOrder = 2;
constexpr int kOtherKindZOrder = 1;
// The x about which the price icon and the price text are centred as one row; see
// centrePriceRow().
constexpr float kPriceRowCentreX = 270.0f;
// Compared with the next fire speed level, not the current one: the prompt still shows while level
// 5 is the one on sale.
constexpr int kPromptLastFireSpeedLevel = 5;
constexpr float kPromptBob = 30.0f;
constexpr float kPromptBobSeconds = 0.2f;
constexpr float kEnglishModeFontSize = 80.0f;
constexpr float kModeFontSize = 110.0f;
constexpr float kLockedEndlessFontSize = 70.0f;
// Taken off the button's width once, as the total for both sides: a 400 wide button leaves 320 for
// the text.
constexpr float kLockedTitleMargin = 80.0f;
// Stands for a price the table does not give. It has to stay negative, because onBuyUpLevel()
// refuses negative prices; paying with it would add coins instead of taking them.
constexpr int kMissingPrice = -65534;
const engine::Color4B kPriceTooHigh(255, 0, 0, 168);
const engine::Color4B kPriceAffordable(255, 255, 255, 255);
const engine::Color3B kLockedGrey(50, 50, 50);
const engine::Color4B kDialogDim(0, 0, 0, 200);

UserData* userData()
{
    return ruvo::Singleton<UserData>::getIntance();
}

GameData* gameData()
{
    return ruvo::Singleton<GameData>::getIntance();
}

ruvo::MusicManager* sounds()
{
    return ruvo::Singleton<ruvo::MusicManager>::getIntance();
}

/// What the upgrade panel shows for one kind.
struct UpLevelKindInfo
{
    // Key of the title in the language texts, looked up at each redraw.
    const char* titleKey;
    // Getter of the price table, called when a price is needed; its result can be null and is
    // checked in getUpLevelPrice().
    ruvo::ConfigFile* (GameData::*table)() const;
    // Gives the level on sale. It equals the current level once nothing is left to buy, which is
    // how isUpLevelAtMax() recognises the end.
    int (UserData::*nextLevel)() const;
    int (UserData::*level)() const;
    const char* background;
};

// The row order is the kind's number. The button arrays in onUpLevelKind() and setUpLevel() and
// the constants in upLevel() must follow the same order, or a tap would show one upgrade and buy
// another. Null for a number outside the table.
const UpLevelKindInfo* kindInfo(int kind)
{
    static const UpLevelKindInfo kinds[] = {
        {"speed", &GameData::getFireSpeedConfig, &UserData::getNextFireSpeedLevel, &UserData::getFireSpeedLevel,
         "ui/ui2/common_speed_bg.png"},
        {"power", &GameData::getFirePowerConfig, &UserData::getNextFirePowerLevel, &UserData::getFirePowerLevel,
         "ui/ui2/common_power_bg.png"},
        {"coins", &GameData::getCoinConfig, &UserData::getNextCoinLevel, &UserData::getCoinLevel,
         "ui/ui2/common_coin_bg.png"},
        {"offline", &GameData::getOfflineCoinConfig, &UserData::getNextOfflineCoinLevel,
         &UserData::getOfflineCoinLevel, "ui/ui2/common_offlinecoin_bg.png"},
    };
    // The bound repeats the row count; a fifth kind needs it raised here and in the two loops over
    // the kind buttons.
    return kind >= 0 && kind < 4 ? &kinds[kind] : nullptr;
}

/// "11111" for star level 0 down to "00001" for 4; "00000" for any other level.
std::string starsOf(int starLevel)
{
    // The range is checked before the subtraction below: a level above 5 would turn into a huge
    // unsigned length and make the string constructor throw.
    if (starLevel < 0 || starLevel > 4) {
        return "00000";
    }
    // Level 2 gives two zeros and three ones, "00111"; the result is five characters long for
    // every level let through.
    return std::string(static_cast<std::size_t>(starLevel), '0') + std::string(static_cast<std::size_t>(5 - starLevel), '1');
}

/// One '1' per page, '0' for the page on show.
std::string pageDotsOf(int pageCount, int pageIndex)
{
    // Needs 0 <= pageIndex < pageCount, since the write below is unchecked; setShowPlaneInfo()
    // clamps the index first. Four pages with index 1 give "1011".
    std::string dots(static_cast<std::size_t>(pageCount), '1');
    dots[static_cast<std::size_t>(pageIndex)] = '0';
    return dots;
}

/// Opens the screen; one that could not be made leaves the menu on show, with a log line.
void openScreen(ruvo::UILayer* screen, const char* what)
{
    // Callers pass the result of create() straight in, so the null check for the screens opened
    // from this menu sits here.
    if (screen == nullptr) {
        RUVO_LOG("openScreen", "UISelectLevel: the %s cannot be made", what);
        return;
    }
    ScreenKit::open(screen);
}

// Adds the current time to each step, so the log shows how long each part of starting a run took.
void logRunStep(const char* step)
{
    RUVO_LOG("onBottomButton", "%s %s", step, ruvo::TimeTools::getNowTime().toString().c_str());
}

/// The widget named `name` below `parent` as T; logs and counts it when it is missing.
template <class T>
T* findIn(engine::ui::Widget* parent, const char* name, int& missing)
{
    // A missing parent counts as a missing widget, so one absent panel is reported together with
    // everything looked up below it, without a null access.
    T* widget = parent != nullptr ? parent->findWidgetAs<T>(name) : nullptr;
    if (widget == nullptr) {
        RUVO_LOG("init", "UISelectLevel: ui/SelectLevel.csb lacks %s", name);
        // Counting instead of stopping at the first gap lets one start of the menu log every
        // missing name.
        ++missing;
    }
    return widget;
}

} // namespace

// [SECTION] Building

UISelectLevel* UISelectLevel::create()
{
    return engine::make<UISelectLevel>();
}

UISelectLevel::~UISelectLevel()
{
    // A menu that never left the scene through its finish callback must not stay an observer.
    engine::NotificationCenter::instance().removeObserver(this, kCoinAndDiamondNotification);
}

bool UISelectLevel::init()
{
    // Whatever was playing before ends here; the menu's own music waits for the start callback.
    sounds()->stopMusic();
    sounds()->stopAllEffects();
    // Saved first, so whatever the other screens changed is stored even if the menu fails.
    userData()->save();
    if (!ruvo::UILayer::init()) {
        return false;
    }
    // The menus draw none of the runs' effects.
    SharedSheets::restPictures();
    // The background is optional: without it the menu is still built, while a missing layout or
    // widget makes init() fail.
    m_pGameBgLayer = GameBgLayer::create(this, userData()->getCurrentSelectSceneID());
    if (m_pGameBgLayer != nullptr) {
        addChild(m_pGameBgLayer, 0);
    } else {
        RUVO_LOG("init", "UISelectLevel: no background for map %d", userData()->getCurrentSelectSceneID());
    }
    if (!loadLayout()) {
        return false;
    }
    // This copy fixes the pager's order: page i shows entry i, and the run start reads the vehicle
    // back by page index. The list and the pages must therefore change together.
    m_vecHaveCars = userData()->getHaveCars();
    if (m_vecHaveCars.empty()) {
        // A damaged save can own nothing; the pager and the run both need a vehicle.
        RUVO_LOG("init", "UISelectLevel: the progress owns no vehicle; the starter vehicle is owned again");
        // Owned first, then selected, then the list is read again, so that the pager built below
        // gets at least the starter's page.
        userData()->setCarUnlockPro(kStarterVehicle);
        userData()->setCurrentSelectCarID(kStarterVehicle);
        m_vecHaveCars = userData()->getHaveCars();
    }
    // This has to succeed before the init steps below, which use the widget members without null
    // checks.
    if (!findWidgets()) {
        return false;
    }
    initTop();
    initShowPlane();
    initUpLevel();
    initBottom();
    userData()->upSceneUnLockProgress();
    setLifeCycleCallbacks();
    // The dialog is delayed and offered only when offline time is stored; showOfflineReward() sets
    // that time to zero, so the next menu does not offer it again.
    if (userData()->getOffineTime() > 0) {
        scheduleOnce([this](float) { showOfflineReward(); }, kOfflineRewardDelay, "ShowReward");
    }
    // The repeating tick behind the delayed save: it does nothing until a purchase sets
    // m_fSaveCountdown.
    schedule([this](float dt) { upSelectLevel(dt); }, kSaveCheckInterval, "upSelectLevel");
    // The heaviest screen the menu opens: its pictures then come while the menu idles, not in the
    // frame that shows it.
    scheduleOnce([](float) { UIBuyPlane::prefetchAssets(); }, kVehiclesPrefetchDelay, "prefetchVehicles");
    return true;
}

// Asks for the same layout, selected map and music that init() and the start callback use later.
// It touches no member, so it needs no menu to exist.
void UISelectLevel::prefetchAssets()
{
    engine::ui::prefetchLayoutPictures(kLayoutFile);
    GameBgLayer::prefetchPictures(userData()->getCurrentSelectSceneID());
    sounds()->prefetchMusic(kMenuMusic);
}

bool UISelectLevel::loadLayout()
{
    m_pRoot = engine::ui::loadLayout(kLayoutFile);
    if (m_pRoot == nullptr) {
        RUVO_LOG("init", "UISelectLevel: the layout ui/SelectLevel.csb cannot be loaded");
        return false;
    }
    // Order 1 puts the widgets above the background, which was added with order 0.
    addChild(m_pRoot, 1);
    return true;
}

bool UISelectLevel::findWidgets()
{
    using namespace engine::ui;
    int missing = 0;
    // The four panels come first because each later lookup searches inside its own panel.
    m_pPanelTop = findIn<Panel>(m_pRoot, "Panel_Top", missing);
    m_pPanelPlane = findIn<Panel>(m_pRoot, "Panel_Plane", missing);
    m_pPanelUp = findIn<Panel>(m_pRoot, "Panel_Up", missing);
    m_pPanelBottom = findIn<Panel>(m_pRoot, "Panel_Bottom", missing);

    m_pCoinText = findIn<Text>(m_pPanelTop, "Label_Coin", missing);
    m_pDiamondText = findIn<Text>(m_pPanelTop, "Label_Diamond", missing);

    m_pPageView = findIn<PageView>(m_pPanelPlane, "PageView_ShowAir", missing);
    // The string is the widget's name in the layout and must match it letter for letter, even
    // where it differs from the member's name; the same goes for "Button_OffineCoin" below.
    m_pLeftButton = findIn<Button>(m_pPanelPlane, "Button_Life", missing);
    m_pRightButton = findIn<Button>(m_pPanelPlane, "Button_Right", missing);
    m_pPlaneNumAtlas = findIn<TextAtlas>(m_pPanelPlane, "AtlasLabel_PlaneNum", missing);
    m_pAirButton = findIn<Button>(m_pPanelPlane, "Button_Air", missing);
    m_pBuyButton = findIn<Button>(m_pPanelPlane, "Button_Buy", missing);
    m_pStarAtlas = findIn<TextAtlas>(m_pPanelPlane, "AtlasLabel_Start", missing);
    m_pLifeTitleText = findIn<Text>(m_pPanelPlane, "Label_life_title", missing);
    m_pCoinTitleText = findIn<Text>(m_pPanelPlane, "Label_coin_title", missing);
    m_pLifeBar = findIn<LoadingBar>(m_pPanelPlane, "ProgressBar_Life", missing);
    m_pCoinBar = findIn<LoadingBar>(m_pPanelPlane, "ProgressBar_Coin", missing);
    m_pPageViewBg = findIn<Widget>(m_pPanelPlane, "Panel_PageViewBg", missing);

    m_pUpBgImage = findIn<ImageView>(m_pPanelUp, "Image_Bg", missing);
    m_pUpButton = findIn<Button>(m_pPanelUp, "Button_Up", missing);
    m_pPriceImage = findIn<ImageView>(m_pPanelUp, "Image_Price", missing);
    m_pUpValueText = findIn<Text>(m_pPanelUp, "Label_Up_Value", missing);
    m_pUpTitleText = findIn<Text>(m_pPanelUp, "Label_Up_Title", missing);
    m_pUpLevelText = findIn<Text>(m_pPanelUp, "Label_Up_Level", missing);
    m_pSpeedButton = findIn<Button>(m_pPanelUp, "Button_Speed", missing);
    m_pPowerButton = findIn<Button>(m_pPanelUp, "Button_Power", missing);
    m_pCoinButton = findIn<Button>(m_pPanelUp, "Button_Coin", missing);
    m_pOfflineCoinButton = findIn<Button>(m_pPanelUp, "Button_OffineCoin", missing);
    m_pPromptImage = findIn<ImageView>(m_pPanelUp, "Image_Prompt", missing);

    m_pGeneralButton = findIn<Button>(m_pPanelBottom, "Button_Select_General", missing);
    m_pEndlessButton = findIn<Button>(m_pPanelBottom, "Button_Select_Endless", missing);
    m_pSettingButton = findIn<Button>(m_pPanelBottom, "Button_Setting", missing);
    m_pMapButton = findIn<Button>(m_pPanelBottom, "Button_Map", missing);
    m_pRankingButton = findIn<Button>(m_pPanelBottom, "Button_Ranking", missing);
    m_pSignButton = findIn<Button>(m_pPanelBottom, "Button_Sign", missing);
    // A single missing widget fails the whole menu, so the rest of the class can rely on every
    // member found here.
    return missing == 0;
}

// init() only stores these callbacks. Music and the coin observer begin when the menu starts, and
// the finish callback ends the observing; the destructor covers a menu that never got that far.
void UISelectLevel::setLifeCycleCallbacks()
{
    setOnStartCallback([this] {
        sounds()->playMusic(kMenuMusic, true);
        engine::NotificationCenter::instance().addObserver(
            this, [this](void* object) { upCoinAndDiamondUI(object); }, kCoinAndDiamondNotification);
    });
    setOnFinishCallback(
        [this] { engine::NotificationCenter::instance().removeObserver(this, kCoinAndDiamondNotification); });
}

void UISelectLevel::showOfflineReward()
{
    UserData* progress = userData();
    ruvo::ConfigFile* offlineTable = gameData()->getOfflineCoinConfig();
    if (offlineTable != nullptr) {
        // The bonus is the number of coins per unit of offline time at the player's offline level;
        // a missing entry falls back to 1.
        const float bonus = offlineTable->getFloat(progress->getOfflineCoinLevel(), "bonus", 1.0f);
        // The cast drops the fraction: a bonus of 0.5 over 45 units is 22.5 and pays 22.
        const int coins = static_cast<int>(bonus * static_cast<float>(progress->getOffineTime()));
        if (UIOfflineReward* dialog = UIOfflineReward::create(coins)) {
            ruvo::UIManager::getIntance()->showDialog(dialog, true, kDialogDim);
        } else {
            RUVO_LOG("showOfflineReward", "UISelectLevel: the offline reward dialog cannot be made");
        }
    }
    // Offered once, whatever became of the dialog.
    progress->setOffineTime(0);
}

void UISelectLevel::keyOnRelease(ruvo::KEY_CODE code)
{
    if (code == ruvo::KEY_BACK) {
        ruvo::JniAdAbout::getIntance()->gameExit();
    }
}

// The payload is ignored because both calls read the balance afresh. The upgrade panel is redrawn
// too, since the colour of its price depends on the coins held.
void UISelectLevel::upCoinAndDiamondUI(void* /*object*/)
{
    setTopInfo();
    setUpLevel();
}

// Delays the save after upgrades. onBuyUpLevel() sets the countdown back to its full length at
// each purchase, so a quick series of purchases ends in one save, not one each. Zero means that
// nothing waits to be saved.
void UISelectLevel::upSelectLevel(float dt)
{
    if (m_fSaveCountdown <= 0.0f) {
        return;
    }
    // The tick that would reach or pass zero does the save: with 0.1 s left and a tick of 0.25 s
    // it happens now, and the zero stored below keeps later ticks idle.
    if (m_fSaveCountdown - dt <= 0.0f) {
        m_fSaveCountdown = 0.0f;
        userData()->save();
    } else {
        m_fSaveCountdown -= dt;
    }
}

// [SECTION] Top bar

void UISelectLevel::initTop()
{
    setTopInfo();
}

void UISelectLevel::setTopInfo()
{
    m_pCoinText->setText(userData()->getCurrentCoinStr());
    m_pDiamondText->setText(userData()->getCurrentDiamondStr());
}

// [SECTION] Vehicle pager

void UISelectLevel::initShowPlane()
{
    m_nPageCount = static_cast<int>(m_vecHaveCars.size());
    const engine::Size pageSize = m_pPageViewBg->getBoundingBox().size;
    const int selected = userData()->getCurrentSelectCarID();
    for (int i = 0; i < m_nPageCount; ++i) {
        const int carId = m_vecHaveCars[static_cast<std::size_t>(i)];
        engine::ui::Panel* page = engine::ui::Panel::create(pageSize);
        page->setPosition(engine::Vec2(pageSize.width * static_cast<float>(i), 0.0f));
        // A preview that cannot be made leaves an empty page instead of no page, so page numbers
        // still match m_vecHaveCars. m_vecChariotShows is then shorter and cannot be indexed by
        // page.
        if (UIChariotShow* preview = UIChariotShow::create(carId)) {
            preview->setPosition(engine::Vec2(pageSize.width * 0.5f, pageSize.height * 0.5f));
            page->addChild(preview);
            m_vecChariotShows.push_back(preview);
        }
        m_pPageView->addPage(page);
        // Finds the page of the selected vehicle; if the selected one is not in the list, the
        // index keeps the value it had.
        if (carId == selected) {
            m_nPageIndex = i;
        }
    }
    // Set before the listener is attached; the call at the end of this method fills in the details
    // for the first page.
    m_pPageView->setCurrentPage(m_nPageIndex);
    for (engine::ui::Button* button : {m_pAirButton, m_pBuyButton, m_pLeftButton, m_pRightButton}) {
        button->setPressedZoomEnabled(true);
    }
    // Covers page turns made by swiping: the view's page is copied into m_nPageIndex, from which
    // the details and the run start are taken.
    m_pPageView->setPageTurnListener([this](engine::ui::PageView* view) {
        m_nPageIndex = view->getCurrentPage();
        setShowPlaneInfo();
    });
    m_pLeftButton->setClickListener([this](engine::ui::Widget*) { onPageArrow(-1); });
    m_pRightButton->setClickListener([this](engine::ui::Widget*) { onPageArrow(1); });
    m_pAirButton->setClickListener([this](engine::ui::Widget* sender) { onBuyPlaneList(sender); });
    m_pBuyButton->setClickListener([](engine::ui::Widget*) { ScreenKit::playTap(); });
    setShowPlaneInfo();
}

// Moves the index at once and lets the view scroll after it, so a second quick tap counts from the
// new page even while the first scroll is still running. A step past either end only holds the
// index at that end.
void UISelectLevel::onPageArrow(int delta)
{
    ScreenKit::playTap();
    const int index = m_nPageIndex + delta;
    if (index < 0) {
        m_nPageIndex = 0;
        return;
    }
    if (index >= m_nPageCount) {
        m_nPageIndex = m_nPageCount - 1;
        return;
    }
    m_nPageIndex = index;
    m_pPageView->scrollToPage(index, kPageScrollSeconds);
    setShowPlaneInfo();
}

void UISelectLevel::onBuyPlaneList(engine::ui::Widget* sender)
{
    // One tap only: a second tap before the screen changes would open the list twice.
    sender->setTouchEnabled(false);
    ScreenKit::playTap();
    UIBuyPlane* planes = UIBuyPlane::create();
    if (planes == nullptr) {
        // The tap is given back, so the player can try again.
        sender->setTouchEnabled(true);
    }
    // A null list is passed on as well: openScreen() logs it and the menu stays.
    openScreen(planes, "vehicle list");
}

// The common end of the first build, the arrows and the swipes. Besides drawing the details it
// stores the shown vehicle as the selected one, so turning the pages is the same as choosing.
void UISelectLevel::setShowPlaneInfo()
{
    // With no pages the clamp below would give index -1 and read outside the list.
    if (m_nPageCount <= 0) {
        return;
    }
    if (m_nPageIndex < 0) {
        m_nPageIndex = 0;
    } else if (m_nPageIndex > m_nPageCount - 1) {
        m_nPageIndex = m_nPageCount - 1;
    }
    const int carId = m_vecHaveCars[static_cast<std::size_t>(m_nPageIndex)];
    // Stored before the table lookup, so the choice holds even when the vehicle has no table row.
    userData()->setCurrentSelectCarID(carId);
    // Each arrow is hidden where it leads nowhere: with three pages, index 0 shows only the right
    // one and index 2 only the left one; a single page shows neither.
    m_pLeftButton->setVisible(m_nPageIndex > 0);
    m_pRightButton->setVisible(m_nPageIndex < m_nPageCount - 1);
    m_pPlaneNumAtlas->setString(pageDotsOf(m_nPageCount, m_nPageIndex));

    ruvo::ConfigFile* cars = gameData()->getCarInfoConfig();
    ruvo::ConfigTable* row = cars != nullptr ? cars->getTable(carId) : nullptr;
    if (row == nullptr) {
        return;
    }
    m_pLifeTitleText->setText(ScreenKit::text("survivability") + ": " + row->getString("shape_level", "HAVE_NO_FIELD"));
    m_pCoinTitleText->setText(ScreenKit::text("coinsability") + ": " + row->getString("gold_level", "HAVE_NO_FIELD"));
    m_pLifeBar->setPercent(row->getFloat("shape_level", -65535.0f) / kCarLevelScale * 100.0f);
    m_pCoinBar->setPercent(row->getFloat("gold_level", -65535.0f) / kCarLevelScale * 100.0f);
    m_pStarAtlas->setString(starsOf(row->getInt("star_level", 0)));
}

// [SECTION] Upgrade panel

void UISelectLevel::initUpLevel()
{
    // Down and up by the same distance, so the repeated 0.4 s cycle does not drift. The action is
    // started once here; setUpLevel() only switches the picture's visibility.
    m_pPromptImage->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(kPromptBobSeconds, engine::Vec2(0.0f, -kPromptBob)),
                                  engine::MoveBy::create(kPromptBobSeconds, engine::Vec2(0.0f, kPromptBob))})));
    for (engine::ui::Button* kind : {m_pSpeedButton, m_pPowerButton, m_pCoinButton, m_pOfflineCoinButton}) {
        kind->setClickListener([this](engine::ui::Widget* sender) { onUpLevelKind(sender); });
    }
    m_pUpButton->setPressedZoomEnabled(true);
    m_pUpButton->setClickListener([this](engine::ui::Widget*) { onBuyUpLevel(); });
    setUpLevel();
}

void UISelectLevel::onUpLevelKind(engine::ui::Widget* sender)
{
    ScreenKit::playTap();
    // The position in this array becomes the kind's number, so it must match the rows of
    // kindInfo().
    const engine::ui::Button* kinds[] = {m_pSpeedButton, m_pPowerButton, m_pCoinButton, m_pOfflineCoinButton};
    for (int kind = 0; kind < 4; ++kind) {
        if (sender == kinds[kind]) {
            m_nUpLevelType = kind;
        }
    }
    setUpLevel();
}

// Redraws the whole panel from the stored progress and changes none of it, so it can be called
// after a tap, a purchase or a coin notification alike.
void UISelectLevel::setUpLevel()
{
    const UpLevelKindInfo* info = kindInfo(m_nUpLevelType);
    if (info == nullptr) {
        return;
    }
    engine::ui::Button* kinds[] = {m_pSpeedButton, m_pPowerButton, m_pCoinButton, m_pOfflineCoinButton};
    for (int kind = 0; kind < 4; ++kind) {
        const bool chosen = kind == m_nUpLevelType;
        kinds[kind]->setScale(chosen ? kChosenKindScale : 1.0f);
        kinds[kind]->setLocalZOrder(chosen ? kChosenKindZOrder : kOtherKindZOrder);
    }
    UserData* progress = userData();
    const int nextLevel = (progress->*info->nextLevel)();
    m_pUpTitleText->setText(ScreenKit::text(info->titleKey));
    // Shows the level on sale, not the one owned: a player at level 3 sees "LV.4". At the maximum
    // both are the same number.
    m_pUpLevelText->setText(ruvo::StringTools::format("LV.%d", nextLevel));

    const int price = getUpLevelPrice();
    const bool atMax = isUpLevelAtMax();
    m_pUpValueText->setText(atMax ? std::string("MAX") : std::to_string(price));
    // Coins equal to the price count as enough, as they do in onBuyUpLevel(). "MAX" keeps the
    // normal colour whatever the balance.
    m_pUpValueText->setTextColor(!atMax && progress->getCurrentCoin() < price ? kPriceTooHigh : kPriceAffordable);
    m_pPriceImage->setVisible(!atMax);
    m_pUpButton->setEnabled(!atMax);
    m_pUpBgImage->loadPicture(info->background);
    // Must follow the new text and the icon's visibility, because the row is measured from both.
    centrePriceRow();
    m_pPromptImage->setVisible(m_nUpLevelType == UpFireSpeed &&
                               progress->getNextFireSpeedLevel() <= kPromptLastFireSpeedLevel);
}

// Treats both x values as left edges. With an icon 40 wide and a text 100 wide, the icon goes to
// 270 - 70 = 200 and the text to 240, so the row runs from 200 to 340 about 270. A hidden icon
// counts as zero width, which centres "MAX" alone.
void UISelectLevel::centrePriceRow()
{
    const float iconWidth = m_pPriceImage->isVisible() ? m_pPriceImage->getBoundingBox().size.width : 0.0f;
    const float textWidth = m_pUpValueText->getBoundingBox().size.width;
    const float iconX = kPriceRowCentreX - (iconWidth * 0.5f + textWidth * 0.5f);
    m_pPriceImage->setPositionX(iconX);
    m_pUpValueText->setPositionX(iconX + iconWidth);
}

bool UISelectLevel::isUpLevelAtMax() const
{
    const UpLevelKindInfo* info = kindInfo(m_nUpLevelType);
    if (info == nullptr) {
        return false;
    }
    const UserData* progress = userData();
    // Level 3 with next level 4 is not the maximum; next level equal to level is.
    return (progress->*info->nextLevel)() == (progress->*info->level)();
}

// The price stands in the row of the level being bought: going from 3 to 4 reads row 4. A missing
// table or entry gives kMissingPrice.
int UISelectLevel::getUpLevelPrice()
{
    const UpLevelKindInfo* info = kindInfo(m_nUpLevelType);
    if (info == nullptr) {
        return 0;
    }
    ruvo::ConfigFile* table = (gameData()->*info->table)();
    if (table == nullptr) {
        return kMissingPrice;
    }
    return table->getInt((userData()->*info->nextLevel)(), "coins", kMissingPrice);
}

// Only raises the level of the kind on show; the checks and the payment belong to onBuyUpLevel().
void UISelectLevel::upLevel()
{
    UserData* progress = userData();
    switch (m_nUpLevelType) {
    case UpFireSpeed:
        progress->addFireSpeedLevel(1);
        break;
    case UpFirePower:
        progress->addFirePowerLevel(1);
        break;
    case UpCoin:
        progress->addCoinLevel(1);
        break;
    case UpOfflineCoin:
        progress->addOfflineCoinLevel(1);
        break;
    default:
        break;
    }
}

void UISelectLevel::onBuyUpLevel()
{
    // A purchase plays no tap: the coins rolling down and the new level are its answer.
    const int price = getUpLevelPrice();
    // The last level sells nothing more, and a price the table lacks must not pay the player.
    if (isUpLevelAtMax() || price < 0) {
        RUVO_LOG("onBuyUpLevel", "UISelectLevel: upgrade %d cannot be bought (price %d)", m_nUpLevelType, price);
        return;
    }
    UserData* progress = userData();
    if (price > progress->getCurrentCoin()) {
        ruvo::UIManager::getIntance()->showToast(ScreenKit::text("coin_inadequate"), 0);
        return;
    }
    // Nothing is changed before this point, so every refusal above leaves coins and level as they
    // were. Payment and level then change together, and both displays are redrawn from the result.
    progress->addCurrentCoin(-price);
    upLevel();
    setTopInfo();
    setUpLevel();
    // Starts or restarts the wait; upSelectLevel() writes the save when it runs out.
    m_fSaveCountdown = kSaveDelay;
}

// [SECTION] Bottom bar

void UISelectLevel::initBottom()
{
    const float modeFontSize = userData()->getSelectLanagerName() == "en" ? kEnglishModeFontSize : kModeFontSize;
    auto onTap = [this](engine::ui::Widget* sender) { onBottomButton(sender); };

    m_pGeneralButton->setTitleFontSize(modeFontSize);
    m_pGeneralButton->setPressedZoomEnabled(true);
    m_pGeneralButton->setClickListener(onTap);
    m_pGeneralButton->setTitleText(ScreenKit::text("modeLevel"));

    m_pEndlessButton->setTitleFontSize(modeFontSize);
    // Reaching the opening stage is enough, as only a lower one locks. The test runs while the
    // menu is built, so a stage gained later shows in the next menu.
    if (userData()->getCurrentGeneralStage() < kEndlessOpenStage) {
        lockEndlessButton();
    } else {
        m_pEndlessButton->setPressedZoomEnabled(true);
        m_pEndlessButton->setClickListener(onTap);
        m_pEndlessButton->setTitleText(ScreenKit::text("modeEndless"));
        m_pEndlessButton->setTitleFontSize(kModeFontSize);
    }
    for (engine::ui::Button* button : {m_pSettingButton, m_pMapButton, m_pRankingButton, m_pSignButton}) {
        button->setPressedZoomEnabled(true);
        button->setClickListener(onTap);
    }
}

void UISelectLevel::lockEndlessButton()
{
    // The button carries the opening condition in place of its mode name, with the stage number
    // put into the translated sentence.
    m_pEndlessButton->setTitleText(LanguageTexts::withNumber(ScreenKit::text("endlessOpen"), kEndlessOpenStage));
    m_pEndlessButton->setTitleFontSize(kLockedEndlessFontSize);
    // The sentence is longer than the button is wide: it wraps onto two lines inside the face.
    engine::Label* title = m_pEndlessButton->getTitleLabel();
    title->setDimensions(m_pEndlessButton->getContentSize().width - kLockedTitleMargin, 0.0f);
    title->setHorizontalAlignment(engine::TextHAlignment::Center);
    // Touch is switched off and the listener cleared, so the locked button has no way into
    // startEndlessRun().
    m_pEndlessButton->setTouchEnabled(false);
    m_pEndlessButton->setClickListener(nullptr);
    ruvo::Tools::switchColor(m_pEndlessButton, true, kLockedGrey);
}

// One handler serves the whole bar and tells the buttons apart by pointer. The ranking goes to the
// platform's board; the other branches open a screen of the game.
void UISelectLevel::onBottomButton(engine::ui::Widget* sender)
{
    ScreenKit::playTap();
    if (sender == m_pGeneralButton) {
        startGeneralRun();
    } else if (sender == m_pEndlessButton) {
        startEndlessRun();
    } else if (sender == m_pMapButton) {
        openScreen(UISelectMap::create(), "map choice");
    } else if (sender == m_pSettingButton) {
        openScreen(UISetting::create(), "settings screen");
    } else if (sender == m_pRankingButton) {
        LeardBoard::showLearBoard();
    } else if (sender == m_pSignButton) {
        openScreen(UIDailyGifts::create(), "daily gifts screen");
    }
}

// The vehicle and the mode are stored before the play layer is made, because
// GamePlayLayer::create() is given neither. Keep that order when adding steps.
void UISelectLevel::startGeneralRun()
{
    logRunStep("UselectLevel general");
    logRunStep("UselectLevel general car");
    // The index is valid because init() makes sure of an owned vehicle and the pager keeps the
    // index within its pages.
    userData()->setCurrentSelectCarID(m_vecHaveCars[static_cast<std::size_t>(m_nPageIndex)]);
    logRunStep("UselectLevel general car set");
    ruvo::Singleton<GamePlayData>::getIntance()->init(GamePlayData::General);
    logRunStep("UselectLevel general init");
    openScreen(GamePlayLayer::create(), "play layer");
    logRunStep("UselectLevel general open");
}

// The same order as the general run, with the endless mode stored instead. It is reached through
// the button's listener, which initBottom() sets only once the mode is open.
void UISelectLevel::startEndlessRun()
{
    RUVO_LOG("onBottomButton", "UselectLevel");
    userData()->setCurrentSelectCarID(m_vecHaveCars[static_cast<std::size_t>(m_nPageIndex)]);
    RUVO_LOG("onBottomButton", "UselectLevel1");
    ruvo::Singleton<GamePlayData>::getIntance()->init(GamePlayData::Endless);
    RUVO_LOG("onBottomButton", "UselectLevel2");
    openScreen(GamePlayLayer::create(), "play layer");
    RUVO_LOG("onBottomButton", "UselectLevel3");
}
