#pragma once
// How each transition kind composes the pictures of its two scenes at a given progress.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

/// Queues quads that show parts of the two scene pictures (each the size of the window, rows
/// bottom-up as drawn into a render target). A missing picture (no outgoing scene) is skipped.
class TransitionCanvas
{
public:
    TransitionCanvas(Renderer& renderer, Size window, float globalZOrder);

    Texture2D* outScene = nullptr;
    Texture2D* inScene = nullptr;
    const Size& window() const { return m_window; }

    /// Shows `region` of a scene's picture with its corners (bottom-left, bottom-right,
    /// top-left, top-right of the region) at the given window points.
    void region(Texture2D* scene, const Rect& region, const Vec2 (&corners)[4], std::uint8_t alpha = 255,
                Color3B tint = Color3B::white());
    /// Shows `region` of a scene moved by `offset`.
    void regionMoved(Texture2D* scene, const Rect& region, Vec2 offset, std::uint8_t alpha = 255);
    /// Shows the whole scene scaled about `pivot` (a fraction of the window), turned by
    /// `degrees` (clockwise) and moved by `offset`.
    void whole(Texture2D* scene, Vec2 offset, float scaleX = 1.0f, float scaleY = 1.0f, float degrees = 0.0f,
               Vec2 pivot = Vec2(0.5f, 0.5f), std::uint8_t alpha = 255);
    /// Shows the part of a scene inside a triangle fan (its first point the centre).
    void fan(Texture2D* scene, const std::vector<Vec2>& points);
    void fill(const Rect& rect, Color4B colour);

private:
    Vertex vertexOf(Vec2 scenePoint, Vec2 windowPoint, Color4B colour) const;

    Renderer& m_renderer;
    Size m_window;
    float m_z;
};

/// Queues the look of `kind` at `progress` (0..1).
void paintTransition(TransitionKind kind, const TransitionOptions& options, float progress, TransitionCanvas& canvas);

} // namespace engine
