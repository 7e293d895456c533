#pragma once
// Hosting the app's platform side in this process: the desktop program starts a Java VM with the
// platform side's classes and connects the native callbacks to them.
#include <functional>
#include <string>

namespace ruvo {

class PlatformSide
{
public:
    /// Starts the VM with the class path (entries joined by ':') and registers the native callbacks
    /// on each platform class found there; a class that is absent is skipped. Call it on the game
    /// thread before the bridges' `init`. False when no VM runs afterwards: the bridges then answer
    /// every call with its default, as for a missing platform class.
    static bool start(const std::string& classPath);

    /// The desktop side's jar: VELMORA_PLATFORM_JAR when set, else "velmora-platform.jar" beside the
    /// running program, else the jar in the build tree.
    static std::string defaultClassPath();

    /// What the platform's exit does. The desktop program sets a handler that leaves its frame loop
    /// through the normal background step (so the progress is saved); it runs on the thread that
    /// asked, which for the game's own exit is the game thread. Without a handler the request is
    /// logged and ignored.
    static void setExitHandler(std::function<void()> handler);
};

} // namespace ruvo
