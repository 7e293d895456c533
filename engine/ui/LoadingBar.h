#pragma once
// A bar that shows a percent: the filled share of its picture, from the left or from the right.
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

    Node* getRenderer() override;

protected:
    Widget* makeEmptyCopy() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;

private:
    void showFill();

    std::string m_file;
    Sprite* m_picture = nullptr;
    BarDirection m_direction = BarDirection::LeftToRight;
    float m_percent = 100.0f;
};

} // namespace engine::ui
