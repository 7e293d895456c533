#pragma once
// The loading scene: reads the saved progress and the game's tables, shows a progress bar for two
// seconds while it loads the shared sprite sheets, works out the minutes the player was away,
// loads the language file and opens the main menu.
#include "framework/scene/UILayer.h"
#include "framework/tools/MyTime.h"

#include <string>

namespace engine::ui {
class LoadingBar;
class Text;
} // namespace engine::ui

class HelloWorld : public ruvo::UILayer
{
public:
    /// Seconds between two ticks of the progress bar.
    static constexpr float kTickInterval = 0.1f;
    /// How far the pacing counter moves per tick; the exit comes at 100.
    static constexpr int kStepPerTick = 5;

    /// Nothrow new, `init`, autorelease; null when `init` fails (the layout cannot be loaded).
    static HelloWorld* create();

    HelloWorld() = default;
    ~HelloWorld() override;
    /// Reads the saved progress, builds the bar from "ui/Loading.csb", starts the 0.1 s tick and
    /// loads the tables (the loader's worker thread has ended when this returns).
    bool init() override;

    /// One tick: advances the step, shows the progress, loads the sheets of the step and, at step
    /// 100 with the tables loaded, leaves for the main menu (once).
    virtual void upLoadData(float dt);
    /// Makes the main menu and opens it; the sender is not used.
    virtual void menuCloseCallback(engine::Ref* sender);

    /// The offline minutes between the last login and now: 0 for 5 or fewer (a clock set back
    /// included), at most 360; 360 whenever the months differ (the saved time has no year).
    static long computeOfflineMinutes(const ruvo::MyTime& now, const ruvo::MyTime& lastLogin);
    /// The language code of a saved language id: the list row's "text" cell; "en" when the list
    /// has no such row or the row names no code.
    static std::string languageCodeOf(const std::string& languageId);

    int getLoadProgress() const { return m_nLoadProgress; }
    bool getIsLoadDone() const { return m_bLoadDone; }
    int getStep() const { return m_nStep; }
    bool getIsLeft() const { return m_bLeft; }

private:
    void loadSheetsOfStep(int step);
    void leaveForMenu();

    int m_nLoadProgress = 0;
    bool m_bLoadDone = false;
    engine::ui::LoadingBar* m_pLoadingBar = nullptr;
    engine::ui::Text* m_pProgressText = nullptr;
    bool m_bLeft = false;
    int m_nStep = 0;
};
