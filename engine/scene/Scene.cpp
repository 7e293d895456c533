#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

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
    setAnchorPoint({0.5f, 0.5f});
    setAnchorCountsInPosition(false);
    setContentSize(Director::instance().getWinSize());
    return true;
}

} // namespace engine
