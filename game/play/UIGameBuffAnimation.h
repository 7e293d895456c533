#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "framework/scene/UILayer.h"

namespace engine {
class Sprite;
}

/// A looping four-frame animation along all four edges of the visible area (the mad and
/// coin-double buffs). The frames ("<format>" with the side name "down", "left", "right", "up"
/// and 0 ... 3) must be in the sprite-frame cache already; the sheet name is only kept. The
/// layer is shown and hidden as a whole; its animations keep running while it is hidden.
class UIGameBuffAnimation : public ruvo::UILayer
{
public:
    /// Seconds per frame.
    static constexpr float kFrameDelay = 0.05f;

    /// A new autoreleased animation layer, or null.
    static UIGameBuffAnimation* create(std::string sheet, std::string frameFormat);
    UIGameBuffAnimation(std::string sheet, std::string frameFormat);

    bool init() override;
    std::string getClassName() override { return "UIGameBuffAnimation"; }

    engine::Sprite* getDownSprite() const { return m_pDown; }
    engine::Sprite* getLeftSprite() const { return m_pLeft; }
    engine::Sprite* getRightSprite() const { return m_pRight; }
    engine::Sprite* getUpSprite() const { return m_pUp; }
    /// The pictures of the frames, put at rest while the buff is off and woken (decoded ahead)
    /// when it is about to come (TextureCache); a draw of a picture at rest decodes it at once.
    void restPictures();
    void wakePictures();
    const std::vector<engine::RefPtr<engine::Texture2D>>& getPictures() const { return m_pictures; }

private:
    /// The side's sprite, running its animation, placed by `anchor` at `position`; null when the
    /// cache lacks the side's first frame.
    engine::Sprite* makeEdge(const char* side, engine::Vec2 anchor, engine::Vec2 position);

    std::string m_strSheet;
    std::string m_strFrameFormat;
    engine::Sprite* m_pDown = nullptr;
    engine::Sprite* m_pLeft = nullptr;
    engine::Sprite* m_pRight = nullptr;
    engine::Sprite* m_pUp = nullptr;
    std::vector<engine::RefPtr<engine::Texture2D>> m_pictures;
};
