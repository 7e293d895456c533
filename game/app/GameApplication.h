#pragma once
// The game's application delegate: the launch sequence, and the trips to the background and back.
#include "engine/host/Application.h"

/// Made once by the entry hook (`gameEntry`) and kept for the whole process.
///
/// Launch: a view named "Velmora" when the director has none, statistics off, 1/60 s frames, the
/// 1536 x 2048 design resolution with the no-border policy, the texture-archive key of the build,
/// the search path "game", the ad bridge, the platform bridge and the analytics facade, the sound
/// table, the saved progress's links to the system language and the sound manager, the scene
/// manager and the loading scene. The platform side (when there is one) is wired by the program
/// before `run()`.
///
/// Background: the progress is saved, the frame loop stops and all audio pauses; foreground: the
/// loop and the audio start again.
class GameApplication : public engine::Application
{
public:
    static constexpr const char* kViewName = "Velmora";
    static constexpr float kDesignWidth = 1536.0f;
    static constexpr float kDesignHeight = 2048.0f;
    static constexpr float kFrameInterval = 1.0f / 60.0f;

    GameApplication() = default;
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};
