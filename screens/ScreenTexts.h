#pragma once
// Small helpers every screen around a run uses: texts of the current language by key, the tap
// sound, and opening a screen as the new root scene.
#include <string>

namespace ruvo {
class UILayer;
}

namespace ScreenTexts {

/// The text of `key` in the current language; a missing key or a non-text value reads as empty.
std::string text(const std::string& key);

/// Effect 19, the tap of a screen button.
void playTap();

/// Opens `layer` as the only scene, without a transition; a null layer changes nothing.
void open(ruvo::UILayer* layer);

} // namespace ScreenTexts
