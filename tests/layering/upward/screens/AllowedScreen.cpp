// A screen that uses only the layers below it: allowed.
#include "engine/scene/Node.h"
#include "game/data/GameData.h"
#include "screens/ScreenKit.h"
