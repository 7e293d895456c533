#pragma once
// A layer: a full-window node that a screen derives from. It positions by its lower-left corner
// and offers the default touch handlers that screens override. Nothing calls the handlers by
// itself: whoever routes touches to the layer (its scene, a listener) does.
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

class Layer : public Node
{
public:
    static Layer* create();
    /// Content size = the window in design units; anchor (0.5, 0.5), not counted in the position.
    bool init() override;

    /// Default: claims the touch.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    /// Defaults do nothing.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
};

} // namespace engine
