#pragma once
// The shots of the tour, in the order a player meets them.
#include "app/screentour/TourStage.h"

namespace tour {

/// Plays every shot in the stage's current language.
void playMenuShots(TourStage& stage);
void playRunShots(TourStage& stage);

} // namespace tour
