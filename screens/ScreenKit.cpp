/*
 * Forwards common screen chores to the language texts, the music manager, the UI manager and the
 * layout loader. The helpers that take a layer, a button or a parent widget accept null, so a
 * caller can pass on the result of a lookup or a create call unchecked. Leaving for the main menu
 * builds a new UISelectLevel each time and opens it like any other layer.
 */
#include "screens/ScreenKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "framework/audio/MusicManager.h"
#include "framework/scene/UILayer.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/Singleton.h"
#include "game/data/LanguageTexts.h"
#include "screens/UISelectLevel.h"

namespace ScreenKit {

std::string text(const std::string& key)
{
    return LanguageTexts::text(key);
}

void playTap()
{
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->playEffect(19, false);
}

void open(ruvo::UILayer* layer)
{
    if (layer == nullptr) {
        return;
    }
    ruvo::Singleton<ruvo::UIManager>::getIntance()->openScene(layer, ruvo::TRANSITION_NONE, ruvo::TransitionParam{});
}

engine::ui::Widget* addLayout(engine::Node* screen, const char* file)
{
    engine::ui::Widget* root = engine::ui::loadLayout(file);
    if (root != nullptr) {
        screen->addChild(root);
    }
    return root;
}

void openMainMenu()
{
    open(UISelectLevel::create());
}

void leaveForMainMenuOnTap(engine::ui::Button* button)
{
    if (button == nullptr) {
        return;
    }
    button->setPressedZoomEnabled(true);
    // The listener captures nothing, so it holds no pointer to the screen that the new scene
    // replaces.
    button->setClickListener([](engine::ui::Widget*) {
        playTap();
        openMainMenu();
    });
}

void showChild(engine::ui::Widget* parent, const char* name, bool shown)
{
    // A null parent and a name that is not found both end as a null widget, so one call serves
    // rows that lack the widget.
    if (engine::ui::Widget* widget = parent == nullptr ? nullptr : parent->findWidget(name)) {
        widget->setVisible(shown);
    }
}

void setChildText(engine::ui::Widget* parent, const char* name, const std::string& text)
{
    if (auto* label = parent == nullptr ? nullptr : parent->findWidgetAs<engine::ui::Text>(name)) {
        label->setText(text);
    }
}

} // namespace ScreenKit
