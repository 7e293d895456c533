#pragma once
// A slider that shows a percent: a track, a fill over it up to the percent and a thumb at the
// percent point. It only shows the value; it takes no touch.
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Sprite;
}

namespace engine::ui {

class Slider : public Widget
{
public:
    static Slider* create();
    bool init() override;

    /// Empty fill or thumb names leave them out. False (with one log line) when a picture cannot
    /// be loaded; the slider then keeps its old pictures.
    bool loadPictures(const std::string& track, const std::string& fill = "", const std::string& thumb = "");
    /// Clamped to 0 … 100.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }

    Node* getRenderer() override;
    /// The thumb's sprite; null without a thumb.
    Node* getThumb() const;

protected:
    Widget* makeEmptyCopy() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;

private:
    void showPercent();

    std::string m_trackFile;
    std::string m_fillFile;
    std::string m_thumbFile;
    Sprite* m_track = nullptr;
    Sprite* m_fill = nullptr;
    Sprite* m_thumb = nullptr;
    float m_percent = 0.0f;
};

} // namespace engine::ui
