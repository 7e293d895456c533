#pragma once
// Puts a layout's text style on a label: shared by text widgets and button titles.
#include "engine/ui/LayoutDefinition.h"

namespace engine {
class Label;
}

namespace engine::ui {

/// Text, font, size, colour, alignment and the outline, shadow and glow that the style names.
void applyTextLook(Label& label, const TextLook& style);

} // namespace engine::ui
