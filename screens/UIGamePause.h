#pragma once
// The pause dialog: shown in a scene of its own over a screenshot of the frozen run (by the play
// layer's back key and the HUD's back button). It shows the run's score, the saved best score and
// the player's saved coin balance; its continue button and the back key resume the run.
#include "framework/scene/UIDialog.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

class UIGamePause : public ruvo::UIDialog
{
public:
    UIGamePause() = default;
    /// Null when the layout cannot be loaded. Pass it at once to UIManager::pauseScene.
    static UIGamePause* create();
    /// Starts loading the dialog's pictures ahead of its making (see GameScreens).
    static void prefetchAssets();

    bool init() override;
    /// The back key plays the click and resumes the run; other keys do nothing. The dialog
    /// resumes once: later presses and taps do nothing.
    void keyOnRelease(ruvo::KEY_CODE code) override;

private:
    bool findWidgets();
    void fillTexts();
    void resumeGame();

    engine::ui::Text* m_pTitleText = nullptr;
    engine::ui::Text* m_pScoreTitleText = nullptr;
    engine::ui::Text* m_pScoreText = nullptr;
    engine::ui::Text* m_pHeightScoreText = nullptr;
    engine::ui::Text* m_pCoinText = nullptr;
    engine::ui::Button* m_pNextButton = nullptr;
    bool m_bResumed = false;
};
