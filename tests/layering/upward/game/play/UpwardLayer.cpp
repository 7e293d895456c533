// A game unit that reaches up into the screens: the layering check must refuse it.
#include "engine/base/Ref.h"
#include "game/play/UpwardLayer.h"
#include "screens/UIGamePause.h"
