/*
 * Passes the input a scene hands to a screen on to the layer's single-touch handlers. The list
 * handlers take the front touch and call the virtual handler of the same phase, so a derived
 * screen's override is reached from there. The touch switch is consulted when a touch begins and
 * in no later phase.
 */
#include "framework/scene/UIScreen.h"

#include "framework/log/Log.h"

namespace ruvo {

void UIScreen::keyOnPress(KEY_CODE code)
{
    RUVO_LOG("keyOnPress", "keyOnPress %d", static_cast<int>(code));
}

void UIScreen::keyOnRelease(KEY_CODE code)
{
    RUVO_LOG("keyOnRelease", "keyOnRelease %d", static_cast<int>(code));
}

void UIScreen::setTouchEnabled(bool enabled)
{
    m_bTouchEnabled = enabled;
}

bool UIScreen::init()
{
    return engine::Layer::init();
}

bool UIScreen::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!m_bTouchEnabled) {
        return false;
    }
    return engine::Layer::onTouchBegan(touch, event);
}

// Not gated by the switch: a screen whose touch is turned off in mid-drag still gets the moves and
// the end or cancel of that drag.
void UIScreen::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    engine::Layer::onTouchMoved(touch, event);
}

void UIScreen::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    engine::Layer::onTouchEnded(touch, event);
}

void UIScreen::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    engine::Layer::onTouchCancelled(touch, event);
}

void UIScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    // An empty list is dropped, since front() on an empty vector is undefined.
    if (!touches.empty()) {
        // Whether the layer claims the touch changes nothing: the scene owns the routing.
        (void)onTouchBegan(touches.front(), event);
    }
}

void UIScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    if (!touches.empty()) {
        onTouchMoved(touches.front(), event);
    }
}

void UIScreen::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    if (!touches.empty()) {
        onTouchEnded(touches.front(), event);
    }
}

void UIScreen::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    if (!touches.empty()) {
        onTouchCancelled(touches.front(), event);
    }
}

} // namespace ruvo
