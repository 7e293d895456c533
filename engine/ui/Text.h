#pragma once
// A text widget: one label in the system font (or a named one), with colour, outline, shadow and
// glow. Its size follows the drawn text, unless it is given a size of its own: then it is a text
// box that wraps its lines to that width, aligns them by its alignment and centres them vertically.
#include "engine/ui/LayoutDefinition.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Label;
}

namespace engine::ui {

class Text : public Widget
{
public:
    static Text* create(const std::string& text = "", const std::string& font = "", float fontSize = 40.0f);
    bool init() override;

    void setText(const std::string& text);
    const std::string& getText() const { return m_style.text; }
    void setFontName(const std::string& font);
    void setFontSize(float size);
    float getFontSize() const { return m_style.fontSize; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_style.color; }
    void setAlignment(TextAlignment alignment);
    void enableOutline(const Color4B& color, int width);
    void enableShadow(const Color4B& color, const Vec2& offset, int blur);
    void enableGlow(const Color4B& color);

    /// Makes the widget a text box of this size.
    void setContentSize(const Size& size) override;

    /// Applies a whole style from a layout.
    void applyStyle(const TextLook& style);

    Label* getLabel() const { return m_label; }
    Node* getRenderer() override;

protected:
    Widget* makeEmptyCopy() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;

private:
    void fitToLabel();

    Label* m_label = nullptr;
    TextLook m_style;
    bool m_fixedSize = false;
};

} // namespace engine::ui
