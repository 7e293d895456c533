// Linked into every test program that runs the game: the game core gets its screens when the
// program loads, before any test, as the desktop program provides them at start-up.
#include "screens/GameScreensProvider.h"

namespace {

const bool g_bGameScreensProvided = (provideGameScreens(), true);

} // namespace
