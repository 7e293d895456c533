#pragma once
// The base of every dialog: the same handlers as UILayer, but a type of its own, so that the
// scene and the scene manager tell the two apart. Dialogs are shown through
// UIManager::showDialog (on the current scene) or UIManager::pauseScene (in a scene of their own).
#include <string>

#include "framework/scene/UIScreen.h"

namespace ruvo {

class UIDialog : public UIScreen
{
public:
    static UIDialog* create();

    std::string getClassName() override { return "UIDialog"; }
};

} // namespace ruvo
