#pragma once
// Tools that act on scene-graph nodes: the tinted grey look of locked buttons and vehicles, and
// opacity for a whole subtree.
#include <cstdint>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace ruvo {

class Tools
{
public:
    /// Gives the node (for a widget: the node that draws its picture) a freshly compiled program.
    /// Grey on: each pixel becomes g = r k.r + g k.g + b k.b with k = `color` / 255, alpha kept;
    /// (50, 50, 50) turns white into a grey of 0.588. Grey off: the normal textured look.
    /// Compiles a program on every call, so call it when a screen is filled, not per frame. A
    /// null node, or one that draws no picture of its own, is left alone.
    static void switchColor(engine::Node* node, bool grey, engine::Color3B color);
    /// Sets the opacity of the node and of every node below it, each explicitly.
    static void setOpacity(engine::Node* node, std::uint8_t opacity);
    /// No animations are made by name: always null.
    static engine::Animation* getAnimation(const std::string& name, int first, int count);
};

} // namespace ruvo
