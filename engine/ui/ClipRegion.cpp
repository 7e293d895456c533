/*
 * Limits drawing to a rectangle with two custom commands that change the GL scissor when the
 * renderer runs them, not when they are queued. Both work on one shared stack: the begin command
 * pushes a box in frame pixels, cut to the box around it, and the end command pops it and puts the
 * outer one back. A begin needs its matching end, queued so that the region's own drawing runs
 * between the two.
 */
#include "engine/ui/ClipRegion.h"

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine::ui {

namespace {

/// The scissor boxes in force while the queue draws, innermost last (frame pixels).
std::vector<std::array<GLint, 4>>& scissorStack()
{
    static std::vector<std::array<GLint, 4>> stack;
    return stack;
}

/// The design rectangle in frame pixels, through the viewport that holds the design area.
std::array<GLint, 4> toPixels(const Rect& rect)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Size design = Director::instance().getWinSize();
    const float sx = design.width > 0.0f ? static_cast<float>(viewport[2]) / design.width : 1.0f;
    const float sy = design.height > 0.0f ? static_cast<float>(viewport[3]) / design.height : 1.0f;
    // Edges are rounded outwards, which keeps partly covered pixels. With a viewport of {100, 0,
    // 768, 1024} and a 1536 by 2048 design, x from 11 to 21 gives 105.5 and 110.5, so left is 105,
    // right is 111 and the width 6.
    const auto left = static_cast<GLint>(std::floor(static_cast<float>(viewport[0]) + rect.getMinX() * sx));
    const auto bottom = static_cast<GLint>(std::floor(static_cast<float>(viewport[1]) + rect.getMinY() * sy));
    const auto right = static_cast<GLint>(std::ceil(static_cast<float>(viewport[0]) + rect.getMaxX() * sx));
    const auto top = static_cast<GLint>(std::ceil(static_cast<float>(viewport[1]) + rect.getMaxY() * sy));
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

std::array<GLint, 4> intersect(const std::array<GLint, 4>& a, const std::array<GLint, 4>& b)
{
    const GLint left = std::max(a[0], b[0]);
    const GLint bottom = std::max(a[1], b[1]);
    const GLint right = std::min(a[0] + a[2], b[0] + b[2]);
    const GLint top = std::min(a[1] + a[3], b[1] + b[3]);
    // Boxes that do not meet get a zero width or height, which clips out everything; glScissor
    // rejects negative ones.
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

void applyScissor()
{
    const auto& stack = scissorStack();
    if (stack.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const auto& box = stack.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
}

} // namespace

void beginClipRegion(Renderer& renderer, float globalZOrder, const Rect& designRect)
{
    renderer.addCustomCommand(globalZOrder, [designRect] {
        auto& stack = scissorStack();
        const std::array<GLint, 4> box = toPixels(designRect);
        stack.push_back(stack.empty() ? box : intersect(stack.back(), box));
        applyScissor();
    });
}

void endClipRegion(Renderer& renderer, float globalZOrder)
{
    renderer.addCustomCommand(globalZOrder, [] {
        auto& stack = scissorStack();
        if (!stack.empty()) {
            stack.pop_back();
        }
        applyScissor();
    });
}

} // namespace engine::ui
