/*
 * Fills a table of screen factories and prefetch hooks and hands it over as a whole, so the code
 * that opens a screen needs only the base types. Nothing is created or loaded here, as each lambda
 * does its work when it is called.
 */
#include "screens/GameScreensProvider.h"

#include <utility>

#include "game/app/GameScreens.h"
#include "screens/UIBuyPlane.h"
#include "screens/UIGameOver.h"
#include "screens/UIGamePause.h"
#include "screens/UINextLevel.h"
#include "screens/UIRelive.h"
#include "screens/UISelectLevel.h"

void provideGameScreens()
{
    GameScreens screens;
    screens.makeMainMenu = []() -> ruvo::UILayer* { return UISelectLevel::create(); };
    screens.prefetchMainMenu = [] { UISelectLevel::prefetchAssets(); };
    screens.prefetchRunDialogs = [] {
        UIGamePause::prefetchAssets();
        UIRelive::prefetchAssets();
        UINextLevel::prefetchAssets();
        UIGameOver::prefetchAssets();
    };
    screens.restMenuPictures = [] { UIBuyPlane::restAssets(); };
    screens.makePauseDialog = []() -> ruvo::UIDialog* { return UIGamePause::create(); };
    screens.makeReviveOffer = [](GamePlayLayer* owner) -> ruvo::UILayer* { return UIRelive::create(owner); };
    screens.makeLevelComplete = [](int kind, std::function<void(int)> closed) -> ruvo::UIDialog* {
        UINextLevel* dialog = UINextLevel::create();
        // When creation fails, null is passed on to the caller and `closed` is dropped without
        // being called.
        if (dialog != nullptr) {
            dialog->setCallFunc(kind, std::move(closed));
        }
        return dialog;
    };
    GameScreens::provide(std::move(screens));
}
