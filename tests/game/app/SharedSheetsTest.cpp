// The shared sheets' pictures: at rest while the menus show, woken when a run is made.
#include "game/app/SharedSheets.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/scene/UIManager.h"
#include "framework/state/StateManager.h"
#include "screens/UISelectLevel.h"
#include "tests/game/play/PlayRunTest.h"
#include "tests/support/ScreenOnShow.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using velmora_test::PlayRunTest;

// Takes startRun from PlayRunTest and adds the list of pictures in the order of byStep(), so that
// a test can walk the sheets again and pair each with its picture by position.
class SharedSheetsTest : public PlayRunTest
{
  protected:
    /// Every shared sheet's picture, its sheet added.
    static std::vector<engine::Texture2D*> pictures()
    {
        std::vector<engine::Texture2D*> textures;
        for (const SharedSheets::Step& step : SharedSheets::byStep()) {
            for (const std::string& sheet : step.sheets) {
                EXPECT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet)) << sheet;
                // Only the last five letters are cut, so the dot stays: a sheet x.plist asks for
                // x.png.
                const std::string picture =
                    sheet.substr(0, sheet.size() - std::string("plist").size()) + "png";
                textures.push_back(engine::TextureCache::instance().getTextureForKey(picture));
                EXPECT_NE(textures.back(), nullptr) << picture;
            }
        }
        return textures;
    }
};

TEST_F(SharedSheetsTest, ARunWakesThePicturesAndTheMainMenuPutsThemBackAtRest)
{
    SharedSheets::restPictures();
    const std::vector<engine::Texture2D*> textures = pictures();
    // A hard stop, because the walk below indexes this list and needs one entry for each sheet.
    ASSERT_EQ(textures.size(), 15u);
    for (engine::Texture2D* texture : textures) {
        EXPECT_TRUE(texture->isResting()) << texture->getSourcePath();
    }

    ASSERT_NE(startRun(GamePlayData::General), nullptr);
    std::size_t index = 0;
    for (const SharedSheets::Step& step : SharedSheets::byStep()) {
        for (const std::string& sheet : step.sheets) {
            engine::Texture2D* texture = textures[index++];
            // The comparison works both ways: a buff sheet must still rest, and a sheet of any
            // other kind must be awake.
            EXPECT_EQ(texture->isResting(), SharedSheets::isBuffSheet(sheet))
                << sheet << ": decoded while the run begins, unless only a buff draws it";
        }
    }
    // Pins isBuffSheet itself, which the loop above takes at its word: 9 of the 15 pictures rest,
    // so 6 are awake.
    EXPECT_EQ(
        std::count_if(textures.begin(), textures.end(), [](auto* texture) { return texture->isResting(); }),
        9)
        << "the mad and coin-double edges";

    ruvo::UIManager::getIntance()->openScene(UISelectLevel::create(), ruvo::TRANSITION_NONE,
                                             ruvo::TransitionParam());
    // The screen is looked up and the pictures are read only after one frame has passed since
    // openScene.
    velmora_test::stepFrames(1);
    ASSERT_NE(velmora_test::screenOnShow<UISelectLevel>(), nullptr);
    for (engine::Texture2D* texture : textures) {
        EXPECT_TRUE(texture->isResting()) << texture->getSourcePath();
    }
}

} // namespace
