#pragma once
// Small helpers every screen around a run uses: texts of the current language by key, the tap
// sound, opening a screen as the new root scene, and named widgets of a row or panel.
#include <string>

namespace ruvo {
class UILayer;
}
namespace engine {
class Node;
}
namespace engine::ui {
class Button;
class Widget;
} // namespace engine::ui

namespace ScreenKit {

/// The text of `key` in the current language; a missing key or a non-text value reads as empty.
std::string text(const std::string& key);

/// Effect 19, the tap of a screen button.
void playTap();

/// Opens `layer` as the only scene, without a transition; a null layer changes nothing.
void open(ruvo::UILayer* layer);

/// Loads the layout file and adds its root to `screen`; null (and nothing added) when it fails.
engine::ui::Widget* addLayout(engine::Node* screen, const char* file);

/// Opens a new main menu, as every screen around a run does to leave.
void openMainMenu();

/// Gives a screen's back button its pressed zoom and a tap that plays the tap sound and leaves
/// for a new main menu; a null button changes nothing.
void leaveForMainMenuOnTap(engine::ui::Button* button);

/// Shows or hides the widget named `name` below `parent`, when there is one.
void showChild(engine::ui::Widget* parent, const char* name, bool shown);

/// Sets the text of the text widget named `name` below `parent`, when there is one.
void setChildText(engine::ui::Widget* parent, const char* name, const std::string& text);

} // namespace ScreenKit
