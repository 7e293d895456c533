#pragma once
// A bar that shows a percent: its picture stretched to the bar's box (the picture's own size
// unless a size is given), of which the filled share is drawn, from the left or from the right.
// At p % the drawn part covers p % of the box's width and all of its height.
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/LayoutDefinition.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Sprite;
}

namespace engine::ui {

class LoadingBar : public Widget
{
public:
    static LoadingBar* create(const std::string& file = "", float percent = 100.0f);
    bool init() override;

    /// False (with one log line) when the picture cannot be loaded; the old picture then stays.
    bool loadPicture(const std::string& file);
    void setDirection(BarDirection direction);
    BarDirection getDirection() const { return m_direction; }
    /// Clamped to 0 … 100.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }

    /// Fixes the bar's box: the picture is stretched to it from now on.
    void setContentSize(const Size& size) override;

    Node* getRenderer() override;

protected:
    Widget* makeEmptyCopy() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;

private:
    void showFill();

    std::string m_file;
    Sprite* m_picture = nullptr;
    /// The filled share of the picture, the picture's frame; set again at every change.
    RefPtr<SpriteFrame> m_fill;
    BarDirection m_direction = BarDirection::LeftToRight;
    float m_percent = 100.0f;
    bool m_fixedSize = false;
};

} // namespace engine::ui
