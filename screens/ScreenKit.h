#pragma once
// Small helpers every screen around a run uses: texts of the current language by key, the tap
// sound, opening a screen as the new root scene, and named widgets of a row or panel.
#include <string>

namespace ruvo {
class UILayer;
}
namespace engine::ui {
class Widget;
}

namespace ScreenKit {

/// The text of `key` in the current language; a missing key or a non-text value reads as empty.
std::string text(const std::string& key);

/// Effect 19, the tap of a screen button.
void playTap();

/// Opens `layer` as the only scene, without a transition; a null layer changes nothing.
void open(ruvo::UILayer* layer);

/// Shows or hides the widget named `name` below `parent`, when there is one.
void showChild(engine::ui::Widget* parent, const char* name, bool shown);

/// Sets the text of the text widget named `name` below `parent`, when there is one.
void setChildText(engine::ui::Widget* parent, const char* name, const std::string& text);

} // namespace ScreenKit
