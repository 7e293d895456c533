/*
 * Shows a map's two background pictures and plays their short bounces. `init` places both pieces
 * and prepares one reusable bounce for each; `shakeDown` and `shakeUp` turn a strength into a
 * distance and hand it to `bounce`, which fills in the prepared action and runs it. A request that
 * comes while the piece is still bouncing is dropped, so a running action is not altered.
 */
#include "game/play/GameBgLayer.h"

#include <new>

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "framework/log/Log.h"

namespace {

constexpr float kBounceSeconds = 0.1f;

constexpr const char* kTopEnding = ".jpg";
constexpr const char* kBottomEnding = "_1.png";

// Shared by `prefetchPictures` and `init`, so that both ask for the same file; map 3 gives
// "ui/map/bg3.jpg" and "ui/map/bg3_1.png".
std::string pictureName(int sceneId, const char* ending)
{
    return "ui/map/bg" + std::to_string(sceneId) + ending;
}

} // namespace

GameBgLayer* GameBgLayer::create(ruvo::UILayer* owner, int sceneId)
{
    return engine::makeConstructed<GameBgLayer>(owner, sceneId);
}

void GameBgLayer::prefetchPictures(int sceneId)
{
    for (const char* ending : {kTopEnding, kBottomEnding}) {
        engine::TextureCache::instance().prefetchImage(pictureName(sceneId, ending));
    }
}

GameBgLayer::GameBgLayer(ruvo::UILayer* owner, int sceneId) : m_pGamePlayLayer(owner), m_nSceneID(sceneId) {}

bool GameBgLayer::init()
{
    if (!ruvo::UILayer::init()) {
        return false;
    }
    const engine::Size& window = engine::Director::instance().getWinSize();

    m_pTopSprite = makePiece(pictureName(m_nSceneID, kTopEnding));
    m_pTopSprite->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    // The anchor is the picture's top-left corner, so this is its top edge; `shakeUp` must pass
    // the same place as the rest position.
    m_pTopSprite->setPosition(engine::Vec2(0.0f, window.height));
    addChild(m_pTopSprite, 0);

    m_pBottomSprite = makePiece(pictureName(m_nSceneID, kBottomEnding));
    m_pBottomSprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    m_pBottomSprite->setPosition(engine::Vec2(0.0f, 0.0f));
    addChild(m_pBottomSprite, 1);
    // Needed before the first shake, because `bounce` reads `kept.action` without testing it.
    makeBounce(m_cTopBounce);
    makeBounce(m_cBottomBounce);
    return true;
}

engine::Sprite* GameBgLayer::makePiece(const std::string& file)
{
    if (engine::Sprite* piece = engine::Sprite::create(file)) {
        return piece;
    }
    RUVO_LOG("makePiece", "GameBgLayer: no picture %s, the piece stays empty", file.c_str());
    return engine::Sprite::create();
}

// A finished bounce can still be attached to the piece under its tag, so finding one is not
// enough; `isDone` tells whether it still moves.
bool GameBgLayer::isBouncing(engine::Sprite* piece)
{
    const engine::Action* bounce = piece->getActionByTag(kShakeActionTag);
    return bounce != nullptr && !bounce->isDone();
}

void GameBgLayer::shakeDown(int n)
{
    if (m_pBottomSprite == nullptr || isBouncing(m_pBottomSprite)) {
        return;
    }
    // With n = 2 the piece goes 5 * 2 + 10 = 20 units down, then rests at y = 0 again.
    bounce(m_pBottomSprite, m_cBottomBounce, engine::Vec2(0.0f, -bounceOf(n)), engine::Vec2(0.0f, 0.0f));
}

void GameBgLayer::shakeUp(int n)
{
    if (m_pTopSprite == nullptr || isBouncing(m_pTopSprite)) {
        return;
    }
    const float top = engine::Director::instance().getWinSize().height;
    bounce(m_pTopSprite, m_cTopBounce, engine::Vec2(0.0f, bounceOf(n)), engine::Vec2(0.0f, top));
}

void GameBgLayer::bounce(engine::Sprite* piece, Bounce& kept, const engine::Vec2& delta, const engine::Vec2& rest)
{
    // A bounce that ended this frame is let go by the action manager's next pass: a new one runs.
    if (kept.action->getTarget() != nullptr) {
        // The kept action still belongs to its last run here, so it is replaced instead of being
        // started a second time.
        makeBounce(kept);
    }
    kept.move->setDelta(delta);
    kept.rest->setPosition(rest);
    piece->runAction(kept.action.get());
}

// The zero vectors are placeholders that `bounce` overwrites before each run. The move goes one
// way only; it is the placement after it that puts the piece back, at once.
void GameBgLayer::makeBounce(Bounce& kept)
{
    kept.move = engine::MoveBy::create(kBounceSeconds, engine::Vec2());
    kept.rest = engine::Place::create(engine::Vec2());
    kept.action = engine::Sequence::create({engine::BackOutEase::create(kept.move), kept.rest});
    kept.action->setTag(kShakeActionTag);
}
