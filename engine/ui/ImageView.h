#pragma once
// A picture widget. Without a size of its own it takes the size of its picture; with one (set from
// a layout or by code) the picture is stretched to it. The picture may be loaded later by code.
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/Widget.h"

#include <string>


namespace engine::ui {

class ImageView : public Widget
{
public:
    static ImageView* create(const std::string& file = "");
    bool init() override;

    /// False (with one log line) when the picture cannot be loaded; the old picture then stays.
    bool loadPicture(const std::string& file);
    const std::string& getPictureFile() const { return m_file; }

    /// A size of its own: later pictures are stretched to it instead of resizing the widget.
    void setContentSize(const Size& size) override;
    /// Borders of the picture that keep their width when stretched.
    void setCaps(const Caps& caps) { m_picture->setCaps(caps); }
    const Caps& getCaps() const { return m_picture->getCaps(); }

    Node* getRenderer() override;

protected:
    Widget* makeEmptyCopy() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;

private:
    void fitPicture();

    std::string m_file;
    NineSliceSprite* m_picture = nullptr;
    bool m_fixedSize = false;
};

} // namespace engine::ui
