#pragma once
// A container widget ("layout panel"): holds other widgets, optionally over a background colour
// and a background picture stretched to its size (the colour under the picture). A touch-enabled
// panel takes every touch inside its box, which is how a dialog's full-screen root keeps taps from
// the screen below.
#include "engine/ui/Widget.h"

#include <optional>
#include <string>

namespace engine {
class Texture2D;
}

namespace engine::ui {

class Panel : public Widget
{
public:
    /// An empty panel of the given size (0 x 0 when none is given), anchored at its lower-left corner.
    static Panel* create(const Size& size = Size());
    bool init() override;

    void setBackgroundColor(const Color4B& color) { m_backgroundColor = color; }
    void removeBackgroundColor() { m_backgroundColor.reset(); }
    const std::optional<Color4B>& getBackgroundColor() const { return m_backgroundColor; }
    /// False when the picture cannot be loaded (the texture cache logs why); the old one then stays.
    bool setBackgroundPicture(const std::string& file);
    const std::string& getBackgroundPicture() const { return m_backgroundFile; }

    void draw(Renderer& renderer, const Mat4& transform, std::uint32_t flags) override;

protected:
    Widget* makeEmptyCopy() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;

private:
    std::optional<Color4B> m_backgroundColor;
    std::string m_backgroundFile;
    RefPtr<Texture2D> m_backgroundPicture;
};

} // namespace engine::ui
