#pragma once
// The base of every full-screen screen (the loading scene, the main menu, the play layer ...).
//
// Screens are made like this one: nothrow new, constructor, `init` (the screen's own calls the
// base first), autorelease; null when `init` fails. They are shown through UIManager::openScene.
#include <string>

#include "framework/scene/UIScreen.h"

namespace ruvo {

class UILayer : public UIScreen
{
public:
    static UILayer* create();

    std::string getClassName() override { return "UILayer"; }
};

} // namespace ruvo
