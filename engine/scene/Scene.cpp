/*
 * Builds scenes as plain nodes whose init adds only the window fit.
 */
#include "engine/scene/Scene.h"

namespace engine {

Scene* Scene::create()
{
    return make<Scene>();
}

bool Scene::init()
{
    if (!Node::init()) {
        return false;
    }
    fitToWindow();
    return true;
}

} // namespace engine
