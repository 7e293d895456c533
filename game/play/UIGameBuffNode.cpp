/*
 * Shows one buff as an icon with a ring that fills as time runs out, announced by a larger copy
 * flying in from near the centre. showBuff refills the time and reports the buff on at once, but
 * on a fresh start the countdown begins only when the last step of the fly-in sets m_bIsRunning.
 * upBuff then takes time off until resetBuff ends the buff and reports it off. The owner must call
 * upBuff each frame, as the node does not schedule itself.
 */
#include "game/play/UIGameBuffNode.h"

#include <new>
#include <utility>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kRingPicture = "ui/Skills/buff_bg.png";
constexpr float kCaptionFontSize = 60.0f;
constexpr float kCaptionBelowIcon = -40.0f;
constexpr float kFlyStartScale = 0.1f;
constexpr float kFlyPeakScale = 2.5f;
// A fly-in lasts 0.2 + 0.5 + 0.2 = 0.9 seconds, which comes on top of the buff's own length on a
// fresh start.
constexpr float kFlyGrowTime = 0.2f;
constexpr float kFlyHoldTime = 0.5f;
constexpr float kFlyHomeTime = 0.2f;

} // namespace

UIGameBuffNode* UIGameBuffNode::create(std::string picture, std::string text, float duration)
{
    return engine::makeConstructed<UIGameBuffNode>(std::move(picture), std::move(text), duration);
}

UIGameBuffNode::UIGameBuffNode(std::string picture, std::string text, float duration)
    : m_strPicture(std::move(picture)), m_strText(std::move(text)), m_fDuration(duration)
{
}

bool UIGameBuffNode::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorCountsInPosition(false);

    m_pIcon = engine::Sprite::create(m_strPicture);
    m_pFlyingIcon = engine::Sprite::create(m_strPicture);
    // Both icons are required, and the other methods use them unchecked; the caption and the ring
    // may be missing.
    if (m_pIcon == nullptr || m_pFlyingIcon == nullptr) {
        return false;
    }
    m_pIcon->setPosition(0.0f, 0.0f);
    addChild(m_pIcon);

    m_pFlyingIcon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_pFlyingIcon->setVisible(false);
    addChild(m_pFlyingIcon, 1);

    const engine::Size iconSize = m_pIcon->getContentSize();
    m_pCaption = engine::Label::createWithSystemFont(m_strText, "", kCaptionFontSize);
    if (m_pCaption != nullptr) {
        // Laid out now, with the run, rather than in the frame it first flies in.
        m_pCaption->updateContent();
        m_pCaption->setPosition(iconSize.width * 0.5f, kCaptionBelowIcon);
        // As a child of the flying icon, the caption moves, grows and hides with it, so it is seen
        // during the fly-in and not beside the counting icon.
        m_pFlyingIcon->addChild(m_pCaption, 1);
    }

    m_pRing = engine::ProgressTimer::create(engine::Sprite::create(kRingPicture));
    if (m_pRing != nullptr) {
        m_pRing->setType(engine::ProgressTimer::Type::Radial);
        m_pRing->setPosition(iconSize.width * 0.5f, iconSize.height * 0.5f);
        m_pRing->setPercentage(0.0f);
        m_pIcon->addChild(m_pRing, 1);
    }
    // Stays hidden until upBuff first counts, so that the first fly-in is seen alone.
    m_pIcon->setVisible(false);
    return true;
}

void UIGameBuffNode::upBuff(float dt)
{
    if (!m_bIsRunning) {
        return;
    }
    // The step that uses up the time ends the buff in the same call, so the ring is not drawn with
    // a remaining time of zero or less.
    m_fRemainingTime -= dt;
    if (m_fRemainingTime <= 0.0f) {
        resetBuff();
        return;
    }
    setVisible(true);
    m_pIcon->setVisible(true);
    // The length check avoids dividing by zero. With a length of 10 and 7.5 seconds left the ring
    // stands at 100 - 75 = 25 percent.
    if (m_pRing != nullptr && m_fDuration > 0.0f) {
        m_pRing->setPercentage(100.0f - (m_fRemainingTime / m_fDuration) * 100.0f);
        m_pRing->setVisible(true);
    }
}

void UIGameBuffNode::resetBuff()
{
    // An indicator ended during a fly-in must not come back when the fly-in finishes.
    m_pFlyingIcon->stopActionByTag(kFlyInTag);
    m_pFlyingIcon->setVisible(false);
    m_bIsRunning = false;
    m_fRemainingTime = 0.0f;
    setVisible(false);
    // Reported last, when the time and the running mark are already cleared, so the handler meets
    // an ended buff. The report is made even if the buff was not running.
    if (m_funcCallback) {
        m_funcCallback(this, false);
    }
}

// Showing a running buff refills its time and plays another fly-in while the countdown goes on.
// Showing it during a fly-in keeps that flight and starts the countdown right away, so two flights
// do not run on the same icon.
void UIGameBuffNode::showBuff()
{
    setVisible(true);
    m_fRemainingTime = m_fDuration;
    if (m_funcCallback) {
        m_funcCallback(this, true);
    }
    if (!isFlyingIn()) {
        startFlyIn();
    } else {
        m_bIsRunning = true;
    }
}

void UIGameBuffNode::setBuffCallFunc(BuffCallFunc callback)
{
    m_funcCallback = std::move(callback);
}

// Changes both icons, so the flying copy matches the one it lands on. The places of ring and
// caption come from the size of the picture given at creation and are not worked out again.
void UIGameBuffNode::loadImage(std::string picture)
{
    if (picture == m_strPicture) {
        return;
    }
    m_strPicture = std::move(picture);
    m_pIcon->setTexture(m_strPicture);
    m_pFlyingIcon->setTexture(m_strPicture);
}

// The remaining time takes the new length at the next showBuff, whereas the ring divides by it
// from the next upBuff; set it just before showing.
void UIGameBuffNode::setTime(float duration)
{
    m_fDuration = duration;
}

// The label is made only for its layout and is not added to a node. It uses the font size of the
// real caption, so both are laid out alike.
void UIGameBuffNode::prepareCaption(const std::string& text)
{
    if (engine::Label* caption = engine::Label::createWithSystemFont(text, "", kCaptionFontSize)) {
        caption->updateContent();
    }
}

void UIGameBuffNode::setText(const std::string& text)
{
    m_strText = text;
    if (m_pCaption != nullptr) {
        m_pCaption->setString(text);
    }
}

bool UIGameBuffNode::isFlyingIn() const
{
    const engine::Action* flyIn = m_pFlyingIcon->getActionByTag(kFlyInTag);
    // A finished action can still be found under its tag, so it is asked whether it is done as
    // well.
    return flyIn != nullptr && !flyIn->isDone();
}

void UIGameBuffNode::startFlyIn()
{
    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 centre(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    const engine::Vec2& position = getPosition();
    const engine::Size iconSize = m_pIcon->getContentSize();
    // The icon comes out beside the centre on the side that faces the indicator.
    const float sideOffset = position.x < centre.x ? iconSize.width : -iconSize.width;
    // Relative to the indicator's position. With a centre of (540, 960), an indicator at (304,
    // 1300) and an icon of 200 x 200, x is 540 - 304 + 200 = 436 and y is 960 - 1300 - 200 = -540.
    // An indicator at x 776 gets -436.
    const engine::Vec2 start(centre.x - position.x + sideOffset, centre.y - position.y - iconSize.height);

    // The last flight left the icon at scale 1, so the small starting size is set anew each time.
    m_pFlyingIcon->setScale(kFlyStartScale);
    engine::Action* flyIn = engine::Sequence::create({
        engine::Place::create(start),
        engine::Show::create(),
        engine::Spawn::create({engine::FadeIn::create(kFlyGrowTime), engine::ScaleTo::create(kFlyGrowTime, kFlyPeakScale)}),
        engine::Delay::create(kFlyHoldTime),
        engine::Spawn::create({engine::ScaleTo::create(kFlyHomeTime, 1.0f),
                               engine::MoveTo::create(kFlyHomeTime, m_pIcon->getPosition())}),
        engine::Hide::create(),
        engine::Call::create([this] { m_bIsRunning = true; }),
    });
    // The tag is how isFlyingIn finds the flight and resetBuff stops it before its final step can
    // start the countdown.
    flyIn->setTag(kFlyInTag);
    m_pFlyingIcon->runAction(flyIn);
}
