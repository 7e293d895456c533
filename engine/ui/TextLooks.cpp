/*
 * Transfers a TextLook to a label setter by setter, translating the style's alignment into the
 * label's horizontal one.
 */
#include "engine/ui/TextLooks.h"

#include "engine/scene/Label.h"

namespace engine::ui {

void applyTextLook(Label& label, const TextLook& style)
{
    label.setSystemFontName(style.font);
    label.setSystemFontSize(style.fontSize);
    label.setString(style.text);
    label.setTextColor(style.color);
    switch (style.alignment) {
    case TextAlignment::Left:
        label.setHorizontalAlignment(TextHAlignment::Left);
        break;
    case TextAlignment::Center:
        label.setHorizontalAlignment(TextHAlignment::Center);
        break;
    case TextAlignment::Right:
        label.setHorizontalAlignment(TextHAlignment::Right);
        break;
    }
    // Outline, shadow and glow are optional: an unset one makes no call, so the label keeps the
    // effect it already had.
    if (style.outline) {
        label.enableOutline(style.outline->color, style.outline->width);
    }
    if (style.shadow) {
        label.enableShadow(style.shadow->color, Size(style.shadow->offset.x, style.shadow->offset.y),
                           style.shadow->blur);
    }
    if (style.glow) {
        label.enableGlow(*style.glow);
    }
}

} // namespace engine::ui
