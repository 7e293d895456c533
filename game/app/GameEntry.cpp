#include "game/app/GameEntry.h"

#include <memory>

#include "engine/host/Console.h"
#include "game/app/GameApplication.h"

namespace {

// Deletes the delegate when the library is unloaded (at the end of the process).
std::unique_ptr<GameApplication> g_pGameApplication;

} // namespace

GameApplication* gameEntry()
{
    engine::writeConsoleLine("[Debug][main] gameEntry");
    g_pGameApplication.reset(new GameApplication());
    return g_pGameApplication.get();
}
