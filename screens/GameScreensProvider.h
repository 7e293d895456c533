#pragma once
// Hands the game core the screens it opens (game/app/GameScreens.h). Every program that runs the
// game calls this once at start-up, before the first frame.

void provideGameScreens();
