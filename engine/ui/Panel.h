#pragma once
// A container widget ("layout panel"): holds other widgets, optionally over a background colour
// and a background picture stretched to its size (the colour under the picture). A touch-enabled
// panel takes every touch inside its box, which is how a dialog's full-screen root keeps taps from
// the screen below.
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/Widget.h"

#include <optional>
#include <string>

namespace engine {
class LayerColor;
}

namespace engine::ui {

class Panel : public Widget
{
public:
    /// An empty panel of the given size (0 x 0 when none is given), anchored at its lower-left corner.
    static Panel* create(const Size& size = Size());
    bool init() override;

    void setContentSize(const Size& size) override;

    void setBackgroundColor(const Color4B& color);
    void removeBackgroundColor();
    const std::optional<Color4B>& getBackgroundColor() const { return m_backgroundColor; }
    /// False when the picture cannot be loaded (the texture cache logs why); the old one then stays.
    bool setBackgroundPicture(const std::string& file);
    const std::string& getBackgroundPicture() const { return m_backgroundFile; }
    /// Borders of the background picture that keep their width when stretched.
    void setBackgroundCaps(const Caps& caps);

    /// The background picture's sprite when there is one, else the panel.
    Node* getRenderer() override;

protected:
    Widget* makeEmptyCopy() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;

private:
    NineSliceSprite* backgroundSprite();

    std::optional<Color4B> m_backgroundColor;
    std::string m_backgroundFile;
    LayerColor* m_colorLayer = nullptr;
    NineSliceSprite* m_picture = nullptr;
};

} // namespace engine::ui
