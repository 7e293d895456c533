/*
 * Shows one picture through a nine-slice child sprite that stays hidden until a picture has
 * loaded. Loading and sizing both end in fitPicture, which either gives the widget the picture's
 * size or, once a size has been set from outside, stretches the picture to that size.
 */
#include "engine/ui/ImageView.h"

#include "engine/render/TextureCache.h"

namespace engine::ui {

ImageView* ImageView::create(const std::string& file)
{
    ImageView* image = make<ImageView>();
    if (image != nullptr && !file.empty()) {
        image->loadPicture(file);
    }
    return image;
}

bool ImageView::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_picture = NineSliceSprite::create();
    if (m_picture == nullptr) {
        return false;
    }
    m_picture->setAnchorPoint({0.5f, 0.5f});
    m_picture->setVisible(false);
    addChild(m_picture, kInternalZOrder);
    return true;
}

bool ImageView::loadPicture(const std::string& file)
{
    Texture2D* texture = TextureCache::instance().addImage(file);
    if (texture == nullptr) {
        return false;
    }
    m_file = file;
    m_picture->setPicture(texture);
    m_picture->setVisible(true);
    fitPicture();
    return true;
}

void ImageView::setContentSize(const Size& size)
{
    m_fixedSize = true;
    Widget::setContentSize(size);
    fitPicture();
}

void ImageView::fitPicture()
{
    if (m_picture == nullptr) {
        return;
    }
    Texture2D* texture = m_picture->getTexture();
    if (!m_fixedSize) {
        // Goes to the base class directly: this class's own setContentSize would set m_fixedSize
        // and call back into fitPicture.
        Widget::setContentSize(texture != nullptr ? texture->getContentSize() : Size());
    }
    const Size& size = getContentSize();
    m_picture->setPosition(size.width * 0.5f, size.height * 0.5f);
    m_picture->setSize(size);
}

Node* ImageView::getRenderer()
{
    return m_picture;
}

void ImageView::copyPropertiesFrom(const Widget& source)
{
    Widget::copyPropertiesFrom(source);
    const auto* image = dynamic_cast<const ImageView*>(&source);
    if (image == nullptr) {
        return;
    }
    // Set before loadPicture, whose fitPicture reads it: a source with a size of its own keeps
    // that size in the copy.
    m_fixedSize = image->m_fixedSize;
    m_picture->setCaps(image->m_picture->getCaps());
    if (!image->m_file.empty()) {
        loadPicture(image->m_file);
    }
}

} // namespace engine::ui
