#pragma once
// The vehicle list, opened from the main menu: one row per vehicle of the vehicle table with its
// picture, stars and abilities; vehicles not owned are grey and sold for diamonds, except the two
// that only the daily sign-in gives, which name their condition instead.
#include <functional>
#include <string>

#include "framework/scene/UILayer.h"

namespace engine::ui {
class Button;
class ListView;
class Widget;
} // namespace engine::ui

namespace ruvo {
class ConfigTable;
}

class UIBuyPlane : public ruvo::UILayer
{
public:
    static UIBuyPlane* create();
    /// Starts loading the screen's pictures (its layout's, and each row's frame and vehicle)
    /// ahead of its making, off the main thread; the main menu asks for it while it idles.
    static void prefetchAssets();
    /// Lets each row's frame and vehicle picture that nothing draws rest (a run asks for it).
    static void restAssets();
    ~UIBuyPlane() override;

    bool init() override;
    void keyOnRelease(ruvo::KEY_CODE code) override;

    virtual void initListView();
    virtual void setItemInfo(engine::ui::Widget* row, ruvo::ConfigTable* table, int rowKey);
    virtual void upListView();

    /// Sells vehicle `rowKey` for `price` diamonds, or toasts "diamond_inadequate" when short.
    void buyPlane(int rowKey, int price);

    /// The star text of a vehicle's "star_level": 0 is "11111" ... 4 is "00001", else "00000".
    static std::string starText(int starLevel);
    /// The row frame picture of a vehicle id.
    static std::string frameOf(int carId);
    /// The picture of a vehicle id.
    static std::string pictureOf(int carId);

    static constexpr int kBuyTagBase = 1000;

private:
    /// Each row's frame and vehicle picture, row by row.
    static void forEachRowPicture(const std::function<void(const std::string&)>& visit);

    engine::ui::Button* m_pBackButton = nullptr;
    engine::ui::ListView* m_pListView = nullptr;
    engine::ui::Widget* m_pItemTemplate = nullptr;
};
