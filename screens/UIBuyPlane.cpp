/*
 * Builds the vehicle screen by cloning one hidden template row for each row of the vehicle table,
 * then filling each clone as owned, gift or for sale. The same fill runs at init, at each scene
 * entry and after a purchase, so it must undo whatever an earlier fill left on the row. A buy
 * button carries its row key and price as tag and user number, and a tap hands both to the
 * purchase, which checks the balance before it takes diamonds. Prefetching and resting pictures
 * are static walks over the same table and need no screen.
 */
#include "screens/UIBuyPlane.h"

#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "framework/config/ConfigFile.h"
#include "framework/config/ConfigTable.h"
#include "framework/scene/Tools.h"
#include "framework/log/Log.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/StringTools.h"
#include "game/data/GameData.h"
#include "game/data/LanguageTexts.h"
#include "game/data/UserData.h"
#include "screens/ScreenKit.h"

using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Text;
using engine::ui::Widget;

namespace {

constexpr const char* kLayoutFile = "ui/BuyPlane.csb";

UserData* userData()
{
    return ruvo::Singleton<UserData>::getIntance();
}

ruvo::ConfigFile* carTable()
{
    return ruvo::Singleton<GameData>::getIntance()->getCarInfoConfig();
}

// The two vehicles that only the daily sign-in gives.
bool isGiftVehicle(int rowKey)
{
    return rowKey == 1 || rowKey == 3;
}

} // namespace

UIBuyPlane* UIBuyPlane::create()
{
    return engine::make<UIBuyPlane>();
}

void UIBuyPlane::prefetchAssets()
{
    engine::ui::prefetchLayoutPictures(kLayoutFile);
    forEachRowPicture([](const std::string& picture) { engine::TextureCache::instance().prefetchImage(picture); });
}

void UIBuyPlane::restAssets()
{
    // Only the row pictures rest here; those of the layout, which the prefetch also loads, are
    // left alone.
    forEachRowPicture(
        [](const std::string& picture) { engine::TextureCache::instance().restImageNothingHolds(picture); });
}

void UIBuyPlane::forEachRowPicture(const std::function<void(const std::string&)>& visit)
{
    ruvo::ConfigFile* cars = carTable();
    if (cars == nullptr) {
        return;
    }
    for (int key = 0; key < cars->size(); ++key) {
        if (ruvo::ConfigTable* row = cars->getTable(key)) {
            const int carId = row->getInt("car_id", 0);
            // Frames repeat every six ids, so the visitor can get the same path more than once and
            // must cope with repeats.
            visit(frameOf(carId));
            visit(pictureOf(carId));
        }
    }
}

UIBuyPlane::~UIBuyPlane() = default;

bool UIBuyPlane::init()
{
    if (!ruvo::UILayer::init()) {
        return false;
    }
    Widget* root = ScreenKit::addLayout(this, kLayoutFile);
    if (root == nullptr) {
        return false;
    }

    m_pBackButton = root->findWidgetAs<Button>("Button_Back");
    m_pListView = root->findWidgetAs<engine::ui::ListView>("ListView_Conten");
    m_pItemTemplate = root->findWidget("Panel_Item");
    // The back button, the list and the template are required, because the code below and the row
    // methods use them without a check. The title is optional.
    if (m_pBackButton == nullptr || m_pListView == nullptr || m_pItemTemplate == nullptr) {
        return false;
    }
    ScreenKit::leaveForMainMenuOnTap(m_pBackButton);
    if (auto* title = root->findWidgetAs<Text>("Label_Title")) {
        title->enableGlow(engine::Color4B::white());
        title->setText(ScreenKit::text("ui_car_title"));
    }
    // The template stays hidden and only serves as the source of clones, which is why each clone
    // is made visible after cloning.
    m_pItemTemplate->setVisible(false);
    initListView();
    // Filling again at each entry picks up ownership and diamonds that changed after init.
    setOnEnterCallback([this] { upListView(); });
    return true;
}

void UIBuyPlane::keyOnRelease(ruvo::KEY_CODE code)
{
    if (code == ruvo::KEY_BACK) {
        ScreenKit::openMainMenu();
    }
}

void UIBuyPlane::initListView()
{
    ruvo::ConfigFile* cars = carTable();
    if (cars == nullptr) {
        return;
    }
    for (int key = 0; key < cars->size(); ++key) {
        ruvo::ConfigTable* row = cars->getTable(key);
        if (row == nullptr) {
            continue;
        }
        Widget* item = m_pItemTemplate->clone();
        item->setVisible(true);
        setItemInfo(item, row, key);
        m_pListView->appendItem(item);
    }
}

void UIBuyPlane::upListView()
{
    ruvo::ConfigFile* cars = carTable();
    if (cars == nullptr) {
        return;
    }
    // There is no row count here: the loop relies on the list answering null past its last item.
    for (std::size_t index = 0;; ++index) {
        Widget* item = m_pListView->getItem(index);
        if (item == nullptr) {
            break;
        }
        const int key = static_cast<int>(index);
        if (ruvo::ConfigTable* row = cars->getTable(key)) {
            item->setVisible(true);
            setItemInfo(item, row, key);
        }
    }
}

std::string UIBuyPlane::starText(int starLevel)
{
    // The number of leading zeros equals the level, so 2 gives "00111"; negative levels also take
    // the default.
    switch (starLevel) {
    case 0: return "11111";
    case 1: return "01111";
    case 2: return "00111";
    case 3: return "00011";
    case 4: return "00001";
    default: return "00000";
    }
}

std::string UIBuyPlane::pictureOf(int carId)
{
    return ruvo::StringTools::format("ui/ball/plane%d.png", carId);
}

std::string UIBuyPlane::frameOf(int carId)
{
    static const char* const frames[] = {"ui/ui3/common_orange.png", "ui/ui3/common_yellow.png",
                                         "ui/ui3/common_green.png",  "ui/ui3/common_waterblue.png",
                                         "ui/ui3/common_purple.png", "ui/ui3/common_blue.png"};
    // Id 8 leaves 2 and gets the green frame. In C++ the remainder of a negative id is negative or
    // zero, -7 giving -1, so it is moved to the first frame instead of indexing before the array.
    const int remainder = carId % 6;
    return frames[remainder < 0 ? 0 : remainder];
}

void UIBuyPlane::setItemInfo(Widget* row, ruvo::ConfigTable* table, int rowKey)
{
    auto* buyButton = row->findWidgetAs<Button>("Button_Buy");
    auto* selectButton = row->findWidgetAs<Button>("Button_Select");
    // Both buttons start each fill with a listener that only plays the tap. The sale branch below
    // gives the buy button its purchase listener again, so a row that is no longer for sale does
    // not keep an old one.
    for (Button* button : {buyButton, selectButton}) {
        if (button != nullptr) {
            button->setPressedZoomEnabled(true);
            button->setClickListener([](Widget*) { ScreenKit::playTap(); });
        }
    }

    const int carId = table->getInt("car_id", 0);
    if (auto* stars = row->findWidgetAs<engine::ui::TextAtlas>("AtlasLabel_Start")) {
        stars->setString(starText(table->getInt("star_level", 0)));
    }
    // A progress below 0 marks an owned vehicle; 0 and above mean it is still locked.
    const bool owned = userData()->getCarUnlockPro(carId).m_nProgress < 0;
    if (auto* frame = row->findWidgetAs<ImageView>("Image_item_bg")) {
        frame->loadPicture(frameOf(carId));
    }

    // Shown again on each fill because the gift branch hides these four labels and rows are
    // reused.
    for (const char* name : {"Label_Life_Name", "Label_Life_Value", "Label_Coin_Name", "Label_Coin_Value"}) {
        ScreenKit::showChild(row, name, true);
    }
    ScreenKit::setChildText(row, "Label_Life_Name", ScreenKit::text("survivability") + ":");
    ScreenKit::setChildText(row, "Label_Life_Value", table->getString("shape_level", "0"));
    ScreenKit::setChildText(row, "Label_Coin_Name", ScreenKit::text("coinsability") + ":");
    ScreenKit::setChildText(row, "Label_Coin_Value", table->getString("gold_level", "0"));

    auto* plane = row->findWidgetAs<ImageView>("Image_Plane");
    if (plane != nullptr) {
        plane->loadPicture(pictureOf(carId));
        plane->setVisible(true);
    }
    // Everything that depends on the row's state is hidden first, so each branch below only has to
    // turn on what it needs.
    for (const char* name : {"Image_Lock", "Button_Buy", "Button_Select", "Label_PlaneName"}) {
        ScreenKit::showChild(row, name, false);
    }

    // An owned row gets its normal colours back and ends here, with the buy button still hidden.
    if (owned) {
        ruvo::Tools::switchColor(plane, false, engine::Color3B::gray());
        ScreenKit::showChild(row, "Label_Condition", false);
        ScreenKit::showChild(row, "Label_Condition_Name", false);
        return;
    }

    ruvo::Tools::switchColor(plane, true, engine::Color3B(50, 50, 50));
    // The same column serves two purposes: for a gift vehicle it is the number put into the
    // condition text, for the others the price in diamonds.
    const int price = table->getInt("parm1", 0);
    if (isGiftVehicle(rowKey)) {
        ScreenKit::setChildText(row, "Label_Condition_Name",
                LanguageTexts::withNumber(ScreenKit::text("buy_plane_des"), price));
        ScreenKit::showChild(row, "Label_Condition_Name", true);
        for (const char* name : {"Label_Life_Name", "Label_Life_Value", "Label_Coin_Name", "Label_Coin_Value"}) {
            ScreenKit::showChild(row, name, false);
        }
    } else if (buyButton != nullptr) {
        ScreenKit::showChild(row, "Label_Condition_Name", false);
        if (auto* priceText = buyButton->findWidgetAs<Text>("Label_Price")) {
            priceText->setText(std::to_string(price));
            // Red means too few diamonds. A price equal to the balance keeps the normal colour,
            // matching buyPlane, which refuses only a higher price: with 100 diamonds, 100 is
            // normal and 101 is red.
            const engine::Color4B colour = userData()->getCurrentDiamond() < price
                                               ? engine::Color4B(255, 0, 0, 128)
                                               : engine::Color4B(178, 145, 146, 255);
            priceText->setTextColor(colour);
            priceText->enableShadow(colour, engine::Vec2(2, -2), 0);
        }
        buyButton->setVisible(true);
        buyButton->setPressedZoomEnabled(true);
        // Row 4 is tagged 1004, and the listener takes the base off again. Both places must use
        // the same constant.
        buyButton->setTag(rowKey + kBuyTagBase);
        buyButton->setUserNumber(price);
        // The listener reads key and price from the tapped button, so they are the ones written by
        // the latest fill. It captures the screen, so the row must not outlive it.
        buyButton->setClickListener([this](Widget* sender) {
            ScreenKit::playTap();
            buyPlane(sender->getTag() - kBuyTagBase, static_cast<int>(sender->getUserNumber()));
        });
    }
    ScreenKit::showChild(row, "Label_Condition", false);
}

void UIBuyPlane::buyPlane(int rowKey, int price)
{
    UserData* progress = userData();
    // A price the table gets wrong must not pay the player.
    if (price < 0) {
        RUVO_LOG("buyPlane", "UIBuyPlane: vehicle %d cannot be bought (price %d)", rowKey, price);
        return;
    }
    // This check reads the balance at the moment of the tap, so it holds even if the row's colour
    // was set for an older balance.
    if (price > progress->getCurrentDiamond()) {
        ruvo::UIManager::getIntance()->showToast(ScreenKit::text("diamond_inadequate"), 0);
        return;
    }
    progress->addCurrentDiamond(-price);
    progress->setCarUnlockPro(rowKey);
    // The refill comes after the payment because each price colour depends on the new balance:
    // paying 60 out of 100 leaves 40, and another row priced 50 must turn red.
    upListView();
}
