/*
 * Builds the gift dialog from its layout, finds its widgets by name and closes it on the back key.
 * A name the layout lacks only leaves a null pointer, so init returns false just when the base
 * init or the layout load fails.
 */
#include "screens/UIGifts.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "framework/log/Log.h"
#include "framework/scene/UIManager.h"

UIGifts* UIGifts::create()
{
    return engine::make<UIGifts>();
}

bool UIGifts::init()
{
    if (!ruvo::UIDialog::init()) {
        return false;
    }
    engine::ui::Widget* root = engine::ui::loadLayout("ui/Gifts.csb");
    if (root == nullptr) {
        RUVO_LOG("init", "UIGifts: the layout ui/Gifts.csb cannot be loaded");
        return false;
    }
    addChild(root);
    // The pointers kept here refer to widgets inside root's tree; they hold no ownership of their
    // own.
    m_pTitleText = root->findWidgetAs<engine::ui::Text>("Label_Title");
    m_pContentText = root->findWidgetAs<engine::ui::Text>("Label_Content");
    m_pTipText = root->findWidgetAs<engine::ui::Text>("Label_TiShi");
    m_pVideoButton = root->findWidgetAs<engine::ui::Button>("Button_Video");
    if (m_pVideoButton != nullptr) {
        // The gift has no reward behind it yet: the button answers the tap and does nothing.
        m_pVideoButton->setPressedZoomEnabled(true);
        m_pVideoButton->setClickListener([](engine::ui::Widget*) {});
    }
    return true;
}

void UIGifts::keyOnRelease(ruvo::KEY_CODE code)
{
    if (code == ruvo::KEY_BACK) {
        ruvo::UIManager::getIntance()->closeDialog();
    }
}
