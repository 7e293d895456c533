#pragma once
// A gift dialog with a title, a content text, a hint and a video button. The game does not open
// it; its video button does nothing and the back key closes it.
#include "framework/scene/UIDialog.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

class UIGifts : public ruvo::UIDialog
{
public:
    UIGifts() = default;
    /// Null when the layout cannot be loaded.
    static UIGifts* create();

    bool init() override;
    /// The back key closes the dialog; other keys do nothing.
    void keyOnRelease(ruvo::KEY_CODE code) override;

private:
    engine::ui::Text* m_pTitleText = nullptr;
    engine::ui::Text* m_pContentText = nullptr;
    engine::ui::Text* m_pTipText = nullptr;
    engine::ui::Button* m_pVideoButton = nullptr;
};
