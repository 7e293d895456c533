/*
 * Forwards each request for a screen or its pictures to a function in one process-wide table,
 * which `provide` fills. The entry is looked up at every call; an empty one yields null or does
 * nothing.
 */
#include "game/app/GameScreens.h"

#include <utility>

namespace {

GameScreens& provided()
{
    // Built on first use, so `provide` does not depend on the order in which files initialise
    // their statics.
    static GameScreens screens;
    return screens;
}

} // namespace

void GameScreens::provide(GameScreens screens)
{
    // Replaces the whole table: an entry left empty in the new one also drops the earlier
    // function.
    provided() = std::move(screens);
}

ruvo::UILayer* GameScreens::newMainMenu()
{
    const auto& make = provided().makeMainMenu;
    return make ? make() : nullptr;
}

void GameScreens::prefetchMainMenuAssets()
{
    if (const auto& prefetch = provided().prefetchMainMenu) {
        prefetch();
    }
}

void GameScreens::prefetchRunDialogAssets()
{
    if (const auto& prefetch = provided().prefetchRunDialogs) {
        prefetch();
    }
}

void GameScreens::restMenuAssets()
{
    if (const auto& rest = provided().restMenuPictures) {
        rest();
    }
}

ruvo::UIDialog* GameScreens::newPauseDialog()
{
    const auto& make = provided().makePauseDialog;
    return make ? make() : nullptr;
}

ruvo::UILayer* GameScreens::newReviveOffer(GamePlayLayer* owner)
{
    const auto& make = provided().makeReviveOffer;
    return make ? make(owner) : nullptr;
}

ruvo::UIDialog* GameScreens::newLevelComplete(int kind, std::function<void(int closedKind)> closed)
{
    const auto& make = provided().makeLevelComplete;
    // Without a maker, `closed` is destroyed uncalled.
    return make ? make(kind, std::move(closed)) : nullptr;
}
