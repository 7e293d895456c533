#pragma once
// A button: a normal, a pressed and a disabled picture, an optional title centred on it, and the
// pressed zoom (the picture and title grow by `kPressedZoom` while a finger is down on it, and the
// hit box stays as it was). Touch-enabled from the start; a click is reported to its click listener.
#include "engine/ui/LayoutDefinition.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Label;
class Texture2D;
}

namespace engine::ui {

class Button : public Widget
{
public:
    /// The scale of the picture and title while pressed with the zoom on.
    static constexpr float kPressedZoom = 1.1f;
    /// Seconds the zoom takes to grow or shrink back.
    static constexpr float kZoomSeconds = 0.05f;

    /// Empty names leave the pictures unset; see `loadPictures`.
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;

    /// Empty pressed or disabled names use the normal picture. False (with one log line) when a
    /// picture cannot be loaded; the button then keeps its old pictures.
    bool loadPictures(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");
    /// A size of its own: the pictures are stretched to it.
    void setContentSize(const Size& size) override;
    /// Borders of the pictures that keep their width when stretched.
    void setCaps(const Caps& caps);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& font);
    void setTitleColor(const Color4B& color);
    /// Applies a whole title style from a layout.
    void applyTitleStyle(const TextLook& style);
    /// The title's label, made on first use (for glow, outline and the like).
    Label* getTitleLabel();

    void setPressedZoomEnabled(bool enabled) { m_pressedZoom = enabled; }
    bool isPressedZoomEnabled() const { return m_pressedZoom; }
    /// The scale the picture and title are drawn at now: 1, or up to `kPressedZoom` while pressed.
    float getContentZoom() const;

    void setEnabled(bool enabled) override;

    /// The sprite that draws the current picture.
    Node* getRenderer() override;

protected:
    Widget* makeEmptyCopy() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void onHighlightChanged(bool highlighted) override;

private:
    void showPicture();
    void fitContent();

    /// Holds the picture and the title, so the pressed zoom leaves the button's own scale alone.
    Node* m_face = nullptr;
    NineSliceSprite* m_picture = nullptr;
    Label* m_title = nullptr;
    /// What the title was given, so a clone gets the same title.
    TextLook m_titleStyle;
    RefPtr<Texture2D> m_normal;
    RefPtr<Texture2D> m_pressed;
    RefPtr<Texture2D> m_disabled;
    std::string m_normalFile;
    std::string m_pressedFile;
    std::string m_disabledFile;
    bool m_pressedZoom = false;
    bool m_fixedSize = false;
};

} // namespace engine::ui
