/*
 * Shows the pause dialog and leads back to the run. `init` loads the layout, checks its widgets,
 * fills the texts and wires the button, in that order, as the later steps use the pointers
 * unchecked. The button and the back key end in the same `resumeGame`, which acts once per dialog.
 */
#include "screens/UIGamePause.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "framework/log/Log.h"
#include "framework/scene/UIManager.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "screens/ScreenKit.h"

namespace {

constexpr const char* kLayoutFile = "ui/GamePause.csb";

} // namespace

UIGamePause* UIGamePause::create()
{
    return engine::make<UIGamePause>();
}

void UIGamePause::prefetchAssets()
{
    engine::ui::prefetchLayoutPictures(kLayoutFile);
}

bool UIGamePause::init()
{
    if (!ruvo::UIDialog::init()) {
        return false;
    }
    if (!findWidgets()) {
        return false;
    }
    fillTexts();
    m_pNextButton->setPressedZoomEnabled(true);
    m_pNextButton->setClickListener([this](engine::ui::Widget*) { resumeGame(); });
    return true;
}

bool UIGamePause::findWidgets()
{
    engine::ui::Widget* root = engine::ui::loadLayout(kLayoutFile);
    if (root == nullptr) {
        RUVO_LOG("init", "UIGamePause: the layout ui/GamePause.csb cannot be loaded");
        return false;
    }
    addChild(root);
    m_pTitleText = root->findWidgetAs<engine::ui::Text>("Label_Title");
    m_pScoreTitleText = root->findWidgetAs<engine::ui::Text>("Label_Score_Title");
    m_pScoreText = root->findWidgetAs<engine::ui::Text>("Label_Score");
    m_pHeightScoreText = root->findWidgetAs<engine::ui::Text>("Label_Score_Height");
    m_pCoinText = root->findWidgetAs<engine::ui::Text>("Label_Coin");
    m_pNextButton = root->findWidgetAs<engine::ui::Button>("Button_Next");
    if (m_pTitleText == nullptr || m_pScoreTitleText == nullptr || m_pScoreText == nullptr ||
        m_pHeightScoreText == nullptr || m_pCoinText == nullptr || m_pNextButton == nullptr) {
        RUVO_LOG("init", "UIGamePause: ui/GamePause.csb lacks one of its widgets");
        return false;
    }
    return true;
}

// The values are read once while the dialog is built and not refreshed later. The score comes from
// the run rules, but the coin label shows the player's balance in UserData, not the coins of this
// run.
void UIGamePause::fillTexts()
{
    const auto* run = ruvo::Singleton<GamePlayData>::getIntance();
    const auto* progress = ruvo::Singleton<UserData>::getIntance();
    m_pTitleText->setText(ScreenKit::text("gamePause"));
    m_pScoreTitleText->setText(ScreenKit::text("score"));
    m_pScoreText->setText(std::to_string(run->getCurrentScore()));
    m_pHeightScoreText->setText(ScreenKit::text("highestScore") + ":" + std::to_string(progress->getHeightScore()));
    m_pCoinText->setText(progress->getCurrentCoinStr());
    m_pNextButton->setTitleText(ScreenKit::text("gameContinue"));
}

void UIGamePause::keyOnRelease(ruvo::KEY_CODE code)
{
    // Keys other than back are ignored, so they neither resume the run nor use up the one resume.
    if (code != ruvo::KEY_BACK) {
        return;
    }
    resumeGame();
}

void UIGamePause::resumeGame()
{
    // A second tap or key before the pop takes effect must not pop the run's scene as well.
    if (m_bResumed) {
        return;
    }
    // Set before the scene call, so that a repeat during it is stopped too, and never cleared: a
    // further pause needs a new dialog.
    m_bResumed = true;
    ScreenKit::playTap();
    ruvo::UIManager::getIntance()->resumeScene();
}
