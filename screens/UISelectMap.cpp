/*
 * Fills a list with one row per table of the scene config and lets the player pick the map for
 * coming runs. `init` takes the layout's item widget as a template; `initListView` clones it for a
 * table, and `setItemInfo` fills the clone from that table and from the unlock progress in
 * `UserData`. A row carries its map id as its user number, and a tap goes to `onMapTapped`, which
 * stores the choice in `UserData` and then moves the mark with `upSelect`. The widgets have to be
 * found before the list is built.
 */
#include "screens/UISelectMap.h"

#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "framework/config/ConfigFile.h"
#include "framework/config/ConfigTable.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/StringTools.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "screens/ScreenKit.h"

using engine::ui::ImageView;
using engine::ui::Text;
using engine::ui::Widget;

namespace {

bool isShown(Widget* row, const char* name)
{
    Widget* widget = row->findWidget(name);
    return widget != nullptr && widget->isVisible();
}

// The map pictures are numbered from 1.
std::string mapPicture(int mapId)
{
    // Ids start at 0, so map 0 uses choose_map1.png.
    return ruvo::StringTools::format("ui/ui4/choose_map%d.png", mapId + 1);
}

std::string smallMapPicture(int mapId)
{
    return ruvo::StringTools::format("ui/ui4/littlemap%d.png", mapId + 1);
}

bool isUnlocked(const UnlockPro& pro)
{
    // A negative progress counts as open whatever the target. Otherwise 4 of 5 is locked and 5 of
    // 5 is open.
    return pro.m_nProgress < 0 || pro.m_nProgress >= pro.m_nTarget;
}

} // namespace

UISelectMap* UISelectMap::create()
{
    return engine::make<UISelectMap>();
}

UISelectMap::~UISelectMap() = default;

bool UISelectMap::init()
{
    if (!ruvo::UILayer::init()) {
        return false;
    }
    Widget* root = ScreenKit::addLayout(this, "ui/MapScene.csb");
    if (root == nullptr) {
        return false;
    }

    m_pBackButton = root->findWidgetAs<engine::ui::Button>("Button_Back");
    m_pListView = root->findWidgetAs<engine::ui::ListView>("ListView_Content");
    m_pItemTemplate = root->findWidget("Panel_Item");
    if (m_pBackButton == nullptr || m_pListView == nullptr || m_pItemTemplate == nullptr) {
        return false;
    }
    ScreenKit::leaveForMainMenuOnTap(m_pBackButton);
    if (auto* title = root->findWidgetAs<Text>("Label_Title")) {
        title->setText(ScreenKit::text("scene_title"));
    }
    m_pItemTemplate->setVisible(false);
    initListView();
    return true;
}

void UISelectMap::keyOnRelease(ruvo::KEY_CODE code)
{
    if (code == ruvo::KEY_BACK) {
        ScreenKit::openMainMenu();
    }
}

void UISelectMap::initListView()
{
    ruvo::ConfigFile* maps = ruvo::Singleton<GameData>::getIntance()->getSceneInfoConfig();
    if (maps == nullptr) {
        // Without a scene table the list stays empty, and `init` still succeeds.
        return;
    }
    prefetchRowPictures(maps);
    for (int key = 0; key < maps->size(); ++key) {
        ruvo::ConfigTable* row = maps->getTable(key);
        if (row == nullptr) {
            continue;
        }
        Widget* item = m_pItemTemplate->clone();
        // The template was hidden in `init`, so the clone is shown explicitly.
        item->setVisible(true);
        setItemInfo(item, row);
        m_pListView->appendItem(item);
        // The row is remembered so that `upSelect` can move the mark without going through the
        // list view.
        m_setRows.insert(item);
    }
}

void UISelectMap::prefetchRowPictures(ruvo::ConfigFile* maps)
{
    // Asked for all at once, the pictures decode side by side while the rows are built; each
    // row's `loadPicture` then takes its own as it comes.
    engine::TextureCache& textures = engine::TextureCache::instance();
    UserData* progress = ruvo::Singleton<UserData>::getIntance();
    for (int key = 0; key < maps->size(); ++key) {
        if (ruvo::ConfigTable* row = maps->getTable(key)) {
            const int mapId = row->getInt("scene_id", 0);
            textures.prefetchImage(mapPicture(mapId));
            // Small pictures are loaded on open rows alone, so a locked map's is not asked for;
            // the test is the one `setItemInfo` uses.
            if (isUnlocked(progress->getSceneUnlockPro(mapId))) {
                textures.prefetchImage(smallMapPicture(mapId));
            }
        }
    }
}

void UISelectMap::setItemInfo(Widget* row, ruvo::ConfigTable* table)
{
    if (auto* mark = row->findWidgetAs<Text>("Label_Select")) {
        mark->setTextColor(engine::Color4B(255, 255, 0, 255));
        mark->setText(ScreenKit::text("now_select"));
    }
    const int mapId = table->getInt("scene_id", 0);
    // Both the row and its picture carry the id: `upSelect` reads the row's, `onMapTapped` the
    // picture's.
    row->setUserNumber(mapId);
    if (auto* picture = row->findWidgetAs<ImageView>("Image_bg")) {
        picture->loadPicture(mapPicture(mapId));
        picture->setUserNumber(mapId);
        // The tap handler gets the picture, not the row, so the lock widget travels with it. A
        // null here makes the tap count as one on an open map.
        picture->setUserData(row->findWidget("Image_Lock"));
        picture->setTouchEnabled(true);
        picture->setClickListener([this](Widget* sender) { onMapTapped(sender); });
    }

    UserData* progress = ruvo::Singleton<UserData>::getIntance();
    const UnlockPro& pro = progress->getSceneUnlockPro(mapId);
    if (isUnlocked(pro)) {
        for (const char* name : {"ProgressBar_pro", "Image_Lock", "Label_Content", "Label_Unlock_Pro"}) {
            ScreenKit::showChild(row, name, false);
        }
        ScreenKit::showChild(row, "Label_Select", mapId == progress->getCurrentSelectSceneID());
        if (auto* small = row->findWidgetAs<ImageView>("Image_bg_small")) {
            small->loadPicture(smallMapPicture(mapId));
        }
        return;
    }

    if (auto* content = row->findWidgetAs<Text>("Label_Content")) {
        content->setText(ruvo::StringTools::replace(ScreenKit::text("unlockScene"), "@",
                                                    std::to_string(pro.m_nThreshold)));
    }
    if (auto* counts = row->findWidgetAs<Text>("Label_Unlock_Pro")) {
        counts->setText(ruvo::StringTools::format("%d/%d", pro.m_nProgress, pro.m_nTarget));
    }
    if (pro.m_nTarget > 0) {
        if (auto* bar = row->findWidgetAs<engine::ui::LoadingBar>("ProgressBar_pro")) {
            // A locked row has 0 <= progress < target, so the target is above zero and the
            // division holds. The bar gets the share still missing, cut to a whole percent: 1 of 3
            // gives 66.
            const float share = 100.0f - 100.0f * static_cast<float>(pro.m_nProgress) / static_cast<float>(pro.m_nTarget);
            bar->setPercent(static_cast<float>(static_cast<int>(share)));
        }
    }
    for (const char* name : {"ProgressBar_pro", "Image_Lock", "Label_Content", "Label_Unlock_Pro"}) {
        ScreenKit::showChild(row, name, true);
    }
    ScreenKit::showChild(row, "Label_Select", false);
}

void UISelectMap::onMapTapped(Widget* picture)
{
    ScreenKit::playTap();
    auto* lock = static_cast<Widget*>(picture->getUserData());
    // A locked map still plays the tap sound, but the stored choice and the mark stay as they
    // were.
    if (lock != nullptr && lock->isVisible()) {
        return;
    }
    const int mapId = static_cast<int>(picture->getUserNumber());
    ruvo::Singleton<UserData>::getIntance()->setCurrentSelectSceneID(mapId);
    upSelect(mapId);
}

void UISelectMap::upSelect(int mapId)
{
    for (Widget* row : m_setRows) {
        // A row without a lock widget counts as unlocked, as it does in `onMapTapped`.
        const bool selected = !isShown(row, "Image_Lock") && static_cast<int>(row->getUserNumber()) == mapId;
        ScreenKit::showChild(row, "Label_Select", selected);
    }
}
