/*
 * Joins a picture and a physics body under one node: initB2Body makes both and registers the
 * finish callback, which releases both. The node drives the body, so code moves only the node.
 */
#include "game/actors/SatelliteBoxActor.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "game/actors/SatelliteBodyInfo.h"

SatelliteBoxActor::SatelliteBoxActor() = default;

// Defined here because unique_ptr needs the complete SatelliteBodyInfo to delete it, and the
// header only forward-declares that type.
SatelliteBoxActor::~SatelliteBoxActor()
{
    m_pBodyInfo.reset();
}

bool SatelliteBoxActor::init()
{
    return ruvo::GameActor::init();
}

bool SatelliteBoxActor::initB2Body(engine::Node* parent, std::shared_ptr<b2World> world, engine::Vec2 point,
                                   bool clockwise)
{
    if (parent == nullptr) {
        return false;
    }
    m_pParentNode = parent;
    setPosition(point);
    m_pSpriteNode = engine::Sprite::create("ui/ball/boss5.png");
    m_pSpriteNode->setPosition(engine::Vec2(0.0f, 0.0f));
    m_pSpriteNode->setScale(0.5f);
    addChild(m_pSpriteNode);

    m_pBodyInfo = std::make_unique<SatelliteBodyInfo>(this);
    m_pBodyInfo->setUpType(UpType::NodeDrivesBody);
    m_pBodyInfo->setUserData(this);
    // Passes the picture's local (0, 0), not `point`; SatelliteBodyInfo ignores the value.
    m_pBodyInfo->initB2Body(std::move(world), m_pSpriteNode->getPosition());
    m_bIsClockwise = clockwise;
    setOnFinishCallback([this] { onFinishCallBack(); });
    return true;
}

void SatelliteBoxActor::onFinishCallBack()
{
    m_pParentNode = nullptr;
    m_pBodyInfo.reset();
    if (m_pSpriteNode != nullptr && m_pSpriteNode->getParent() != nullptr) {
        m_pSpriteNode->runAction(engine::Sequence::create(
            {engine::Hide::create(), engine::Delay::create(0.1f), engine::RemoveSelf::create()}));
    }
    // Cleared at once although the picture is removed 0.1 s later, so a repeated call starts no
    // second removal.
    m_pSpriteNode = nullptr;
}
