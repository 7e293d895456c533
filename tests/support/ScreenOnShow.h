#pragma once
// Finds the screen that the scene manager's current scene shows, by its class.
#include "engine/scene/Node.h"
#include "framework/scene/UIManager.h"
#include "framework/scene/UIScene.h"

namespace velmora_test {

/// The first child of type T of the scene manager's current scene, or null.
template <class T>
T* screenOnShow()
{
    ruvo::UIScene* scene = ruvo::UIManager::getIntance()->getNowScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<T*>(child)) {
            return screen;
        }
    }
    return nullptr;
}

} // namespace velmora_test
