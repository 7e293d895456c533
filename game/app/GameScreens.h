#pragma once
// The screens that the game core opens but does not define: the main menu, the pause dialog, the
// revive offer and the level-complete dialog live in the screens layer above the game core. That
// layer fills this table once at start-up (`provideGameScreens`, screens/GameScreensProvider.h),
// before the first frame; the game core only makes its screens through it.
//
// Each maker returns a new autoreleased screen, or null when the screen cannot be made. A maker
// that was never provided also gives null, which every caller already treats as a screen that
// cannot be made (it logs and goes on).
#include <functional>

namespace ruvo {
class UIDialog;
class UILayer;
} // namespace ruvo

class GamePlayLayer;

struct GameScreens
{
    /// The main menu, opened as the new root scene.
    std::function<ruvo::UILayer*()> makeMainMenu;
    /// The pause dialog of a run, shown in a paused scene of its own.
    std::function<ruvo::UIDialog*()> makePauseDialog;
    /// The revive offer of the run of `owner` (not retained), shown in a paused scene.
    std::function<ruvo::UILayer*(GamePlayLayer* owner)> makeReviveOffer;
    /// The dialog between two stages; when it closes it calls `closed` with `kind` (1: the next
    /// stage is a general one, otherwise a boss comes).
    std::function<ruvo::UIDialog*(int kind, std::function<void(int closedKind)> closed)> makeLevelComplete;

    /// Starts loading the main menu's pictures and sounds ahead of its making (optional).
    std::function<void()> prefetchMainMenu;
    /// Starts loading the pictures of the dialogs a run opens (pause, revive, level complete,
    /// game over) ahead of their making (optional).
    std::function<void()> prefetchRunDialogs;
    /// Lets the pictures the main menu loads ahead for its screens rest while a run plays, those
    /// the run does not draw; the main menu loads them again (optional).
    std::function<void()> restMenuPictures;

    /// Replaces the table of makers.
    static void provide(GameScreens screens);

    static ruvo::UILayer* newMainMenu();
    static void prefetchMainMenuAssets();
    static void prefetchRunDialogAssets();
    static void restMenuAssets();
    static ruvo::UIDialog* newPauseDialog();
    static ruvo::UILayer* newReviveOffer(GamePlayLayer* owner);
    static ruvo::UIDialog* newLevelComplete(int kind, std::function<void(int closedKind)> closed);
};
