/*
 * Checks the gifts dialog on a live scene: its labels exist, a tap on the video button leaves it
 * standing, and the back key takes it off its parent. show() opens a plain layer first, so that
 * the manager has a scene to put the dialog on.
 */
#include "screens/UIGifts.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/support/GameScreenTest.h"

using velmora_test::GameScreenTest;
using velmora_test::stepFrames;

namespace {

class GiftsDialogTest : public GameScreenTest
{
protected:
    UIGifts* show()
    {
        openLayer(ruvo::UILayer::create());
        UIGifts* dialog = UIGifts::create();
        manager().showDialog(dialog, false, engine::Color4B(0, 0, 0, 200));
        stepFrames(1);
        return dialog;
    }
};

} // namespace

TEST_F(GiftsDialogTest, TheVideoButtonDoesNothingAndTheBackKeyCloses)
{
    // Held, so that it can still be looked at once the scene has let it go.
    engine::RefPtr<UIGifts> dialog(show());
    ASSERT_TRUE(dialog);
    ASSERT_NE(widgetIn(dialog.get(), "Label_Title"), nullptr);
    ASSERT_NE(widgetIn(dialog.get(), "Label_Content"), nullptr);
    ASSERT_NE(widgetIn(dialog.get(), "Label_TiShi"), nullptr);

    tap(widgetIn(dialog.get(), "Button_Video"));
    // Still being a child of the current scene shows that the tap did not close the dialog.
    EXPECT_EQ(dialog->getParent(), manager().getNowScene());

    backKey();
    EXPECT_EQ(dialog->getParent(), nullptr);
}
