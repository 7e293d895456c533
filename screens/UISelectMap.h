#pragma once
// The map choice, opened from the main menu: one row per map of the scene table. A locked map shows
// how far the player is from the stage that unlocks it; tapping an unlocked one chooses it for the
// next runs.
#include <set>

#include "framework/scene/UILayer.h"

namespace engine::ui {
class Button;
class ListView;
class Widget;
} // namespace engine::ui

namespace ruvo {
class ConfigFile;
class ConfigTable;
}

class UISelectMap : public ruvo::UILayer
{
public:
    static UISelectMap* create();
    ~UISelectMap() override;

    bool init() override;
    void keyOnRelease(ruvo::KEY_CODE code) override;

    virtual void initListView();
    virtual void setItemInfo(engine::ui::Widget* row, ruvo::ConfigTable* table);

    /// Shows the selection mark on the row of `mapId` only (and never on a locked row).
    void upSelect(int mapId);

private:
    static void prefetchRowPictures(ruvo::ConfigFile* maps);
    void onMapTapped(engine::ui::Widget* picture);

    engine::ui::Button* m_pBackButton = nullptr;
    engine::ui::ListView* m_pListView = nullptr;
    engine::ui::Widget* m_pItemTemplate = nullptr;
    std::set<engine::ui::Widget*> m_setRows;
};
