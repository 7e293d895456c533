#pragma once
// The two-piece background of a map: the top picture hangs from the top of the window, the bottom
// picture stands on the bottom and covers the top one where they overlap. Each piece bounces
// briefly: the bottom when a ball lands on the floor, the top when a ball dies.
#include <string>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "framework/scene/UILayer.h"

namespace engine {
class MoveBy;
class Place;
class Sprite;
}

class GameBgLayer : public ruvo::UILayer
{
public:
    /// The action tag of a bounce; a piece runs one bounce at a time.
    static constexpr int kShakeActionTag = 100;

    /// The owner is not retained. Null when the layer cannot be initialised.
    static GameBgLayer* create(ruvo::UILayer* owner, int sceneId);
    /// Starts loading the pictures of the map `sceneId`, decoded off the main thread, ahead of a
    /// layer of it being made.
    static void prefetchPictures(int sceneId);
    GameBgLayer(ruvo::UILayer* owner, int sceneId);

    /// Loads "ui/map/bg<id>.jpg" (top) and "ui/map/bg<id>_1.png" (bottom); a missing picture
    /// leaves an empty piece.
    bool init() override;
    std::string getClassName() override { return "GameBgLayer"; }

    /// The bottom piece dips by 5 * n + 10 units and comes back; dropped while it still bounces.
    void shakeDown(int n);
    /// The top piece jumps by 5 * n + 10 units and comes back; dropped while it still bounces.
    void shakeUp(int n);

    ruvo::UILayer* getGamePlayLayer() const { return m_pGamePlayLayer; }
    engine::Sprite* getTopSprite() const { return m_pTopSprite; }
    engine::Sprite* getBottomSprite() const { return m_pBottomSprite; }
    int getSceneID() const { return m_nSceneID; }

private:
    /// A piece's bounce, made once and run again by each distance: a move on a back-out curve,
    /// then the placement at rest.
    struct Bounce
    {
        engine::RefPtr<engine::Action> action;
        engine::MoveBy* move = nullptr; ///< held by the action
        engine::Place* rest = nullptr;  ///< held by the action
    };

    static float bounceOf(int n) { return 5.0f * static_cast<float>(n) + 10.0f; }
    static bool isBouncing(engine::Sprite* piece);
    static engine::Sprite* makePiece(const std::string& file);
    static void makeBounce(Bounce& kept);
    static void bounce(engine::Sprite* piece, Bounce& kept, const engine::Vec2& delta, const engine::Vec2& rest);

    ruvo::UILayer* m_pGamePlayLayer = nullptr;
    engine::Sprite* m_pTopSprite = nullptr;
    engine::Sprite* m_pBottomSprite = nullptr;
    Bounce m_cTopBounce;
    Bounce m_cBottomBounce;
    int m_nSceneID = 0;
};
