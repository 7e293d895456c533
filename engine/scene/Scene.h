#pragma once
// A scene: the root of a scene graph that the director runs. Scene changes go through the
// director (run, replace, push, pop); a scene does not change itself.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node
{
public:
    static Scene* create();
    /// Content size = the window in design units; anchor (0.5, 0.5), not counted in the position.
    bool init() override;

    /// A transition scene runs the exit and enter steps of the scenes it shows itself; the
    /// director then leaves them alone when it swaps the transition in or out.
    virtual bool isTransition() const { return false; }
};

} // namespace engine
