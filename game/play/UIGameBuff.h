#pragma once
#include <string>

#include "framework/scene/UILayer.h"

class GamePlayLayer;
class UIGameBuffAnimation;
class UIGameBuffNode;
namespace engine {
class Node;
}

/// The buff layer of a run: the indicators of the player's ice, mad and coin-double buffs at the
/// left edge, the boss skill indicator at the right edge, the frost overlay of the ice buff and
/// the edge animations of the mad and coin-double buffs.
///
/// The run's buff flags follow the indicators: an indicator switches its buff on when it is shown
/// (`setIce`, `setMad`, `setCoinDouble`) and off when its countdown runs out. The countdowns
/// advance only through `upBufferUI`, which the play layer calls first in each "GamePlay" frame.
/// The boss indicator only shows the boss skill in force; it switches nothing.
class UIGameBuff : public ruvo::UILayer
{
public:
    /// A new autoreleased layer bound to `layer` (not retained), or null.
    static UIGameBuff* create(GamePlayLayer* layer);
    explicit UIGameBuff(GamePlayLayer* layer);

    bool init() override;
    std::string getClassName() override { return "UIGameBuff"; }

    /// The countdowns of the ice, mad, coin-double and boss indicators, in that order.
    virtual void upBufferUI(float dt);

    void setIce();
    void setMad();
    void setCoinDouble();
    /// Shows boss skill `type` (0 shield, 1 dash, 2 shrink, 3 satellites, 4 enlarge, 5 slow) for
    /// `seconds`; an unknown type keeps the picture and caption shown last.
    void setBossBuff(int type, int seconds);
    /// Ends the boss indicator at once (the boss died).
    void hideBossBuff();
    /// A prop of `type` (as `GamePlayLayer::propHandle` takes it), or a boss's special ball that
    /// gives its effect, came into play: the pictures of the buff it gives (the frost, the mad or
    /// the coin-double edges) are decoded while it is in play, so the buff shows at once when it
    /// is caught or the ball dies; a picture still at rest then would be decoded in the frame the
    /// buff shows. They rest while their buff is off.
    void expectProp(int type);

    UIGameBuffNode* getIceBuff() const { return m_pIceBuff; }
    UIGameBuffNode* getMadBuff() const { return m_pMadBuff; }
    UIGameBuffNode* getCoinDoubleBuff() const { return m_pCoinDoubleBuff; }
    UIGameBuffNode* getBossBuff() const { return m_pBossBuff; }
    engine::Node* getIceOverlay() const { return m_pIceOverlay; }
    UIGameBuffAnimation* getMadAnimation() const { return m_pMadAnimation; }
    UIGameBuffAnimation* getCoinDoubleAnimation() const { return m_pCoinDoubleAnimation; }
    GamePlayLayer* getGamePlayLayer() const { return m_pGamePlayLayer; }

private:
    UIGameBuffNode* addIndicator(const std::string& picture, const std::string& text, float duration,
                                 engine::Vec2 position);
    void onBuffChanged(UIGameBuffNode* node, bool on);
    void restFrost();

    engine::Node* m_pIceOverlay = nullptr;
    /// The frost's picture; empty when the overlay has none.
    std::string m_strFrostPicture;
    UIGameBuffAnimation* m_pMadAnimation = nullptr;
    UIGameBuffAnimation* m_pCoinDoubleAnimation = nullptr;
    UIGameBuffNode* m_pIceBuff = nullptr;
    UIGameBuffNode* m_pMadBuff = nullptr;
    UIGameBuffNode* m_pCoinDoubleBuff = nullptr;
    UIGameBuffNode* m_pBossBuff = nullptr;
    GamePlayLayer* m_pGamePlayLayer = nullptr;
};
