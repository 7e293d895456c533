#pragma once
// Shows part of a sprite's picture by a percentage: a radial timer sweeps clockwise from twelve
// o'clock about its midpoint (counter-clockwise when reversed); a bar grows from its midpoint
// along the bar change rate. The percentage is set directly (0..100).
#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node
{
public:
    enum class Type { Radial, Bar };

    /// Null without a sprite. The timer keeps the sprite (not as a child) and takes its size.
    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    /// Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }
    /// A fraction of the content size: the radial centre, or where a bar starts growing.
    void setMidpoint(Vec2 midpoint) { m_midpoint = midpoint; }
    Vec2 getMidpoint() const { return m_midpoint; }
    /// For bars: 1 on an axis grows along it, 0 keeps it full.
    void setBarChangeRate(Vec2 rate) { m_barChangeRate = rate; }
    Sprite* getSprite() const { return m_sprite.get(); }

    void draw(Renderer& renderer, const Mat4& transform, std::uint32_t flags) override;

private:
    /// The visible part of the picture into `outline`.
    void visibleOutline(std::vector<Vec2>& outline) const;
    Vertex vertexAt(Vec2 point, const Rect& pictureRect) const;

    RefPtr<Sprite> m_sprite;
    /// What the last draw made, kept so the next one allocates nothing.
    std::vector<Vec2> m_outline;
    std::vector<Vertex> m_vertices;
    std::vector<std::uint16_t> m_indices;
    Type m_type = Type::Radial;
    float m_percentage = 0.0f;
    bool m_reverse = false;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
};

} // namespace engine
