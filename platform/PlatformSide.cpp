/*
 * Brings up the Java VM and joins it to the program in both directions. After the VM has started,
 * a table that pairs class paths with callbacks is walked and each callback is bound singly, so an
 * absent class or method costs only itself. In the other direction, the exported function at the
 * end answers the platform's exit request by running a handler kept under a lock. That handler is
 * looked up at each request, so it can be set before or after the start.
 */
#include "platform/PlatformSide.h"

#include "engine/host/Console.h"
#include "engine/host/JniRuntime.h"
#include "engine/host/JniSupport.h"
#include "platform/PlatformNatives.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace ruvo {
namespace {

struct NativeCallback
{
    const char* name;
    const char* signature;
    void* function;
};

struct PlatformClassNatives
{
    const char* classPath;
    std::vector<NativeCallback> callbacks;
};

std::vector<PlatformClassNatives> platformNatives()
{
    // Each signature must match both the Java declaration and the C++ parameters after `env` and
    // `caller`: `(ILjava/lang/String;)V` means an int, then a String, returning void.
    return {
        {"com/ruvo/pay/JavaJni",
            {
                {"nativeLoginResult", "(I)V", reinterpret_cast<void*>(&Java_com_ruvo_pay_JavaJni_nativeLoginResult)},
                {"nativeGetSavaData", "(ILjava/lang/String;)V", reinterpret_cast<void*>(&Java_com_ruvo_pay_JavaJni_nativeGetSavaData)},
                {"nativeGetRank", "(Ljava/lang/String;)V", reinterpret_cast<void*>(&Java_com_ruvo_pay_JavaJni_nativeGetRank)},
                {"nativeGetTime", "(Ljava/lang/String;)V", reinterpret_cast<void*>(&Java_com_ruvo_pay_JavaJni_nativeGetTime)},
                {"nativeGetGlobalData", "(Ljava/lang/String;)V", reinterpret_cast<void*>(&Java_com_ruvo_pay_JavaJni_nativeGetGlobalData)},
                {"nativeSavaDataRelult", "()V", reinterpret_cast<void*>(&Java_com_ruvo_pay_JavaJni_nativeSavaDataRelult)},
            }},
        {"com/ruvo/ad/common/JniAdAbout",
            {
                {"nativePlayRewardResult", "(I)V", reinterpret_cast<void*>(&Java_com_ruvo_ad_common_JniAdAbout_nativePlayRewardResult)},
                {"nativeRateGameResult", "()V", reinterpret_cast<void*>(&Java_com_ruvo_ad_common_JniAdAbout_nativeRateGameResult)},
            }},
        {"com/ruvo/common/JniAbout",
            {
                {"nativeGameExit", "()V", reinterpret_cast<void*>(&Java_com_ruvo_common_JniAbout_nativeGameExit)},
            }},
    };
}

/// Registers each callback on its own, so a class that declares only some of them gets those.
void registerNatives(JNIEnv* env, const PlatformClassNatives& natives)
{
    engine::JniLocalRef<jclass> type(env, env->FindClass(natives.classPath));
    if (!type) {
        // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared, so the next class could not be looked up.
        env->ExceptionClear();
        return;
    }
    for (const NativeCallback& callback : natives.callbacks) {
        const JNINativeMethod method{const_cast<char*>(callback.name), const_cast<char*>(callback.signature), callback.function};
        if (env->RegisterNatives(type.get(), &method, 1) != JNI_OK) {
            // A method that the class does not declare leaves NoSuchMethodError pending, which
            // must be gone before the next registration.
            engine::jni::clearException(env, callback.name);
        }
    }
}

std::mutex g_exitLock;
std::function<void()> g_exitHandler;

std::string programFolder()
{
    // The error_code overload reports a failure through `error` instead of throwing; the folder is
    // then empty.
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

} // namespace

bool PlatformSide::start(const std::string& classPath)
{
    if (!engine::JniRuntime::start(classPath)) {
        return false;
    }
    // A JNIEnv belongs to one thread, so this one serves only the registrations made here on the
    // calling thread.
    JNIEnv* env = engine::jni::currentEnv();
    if (env == nullptr) {
        return false;
    }
    for (const PlatformClassNatives& natives : platformNatives()) {
        registerNatives(env, natives);
    }
    return true;
}

std::string PlatformSide::defaultClassPath()
{
    // A variable that is set but empty counts as unset. A chosen path is returned as it is,
    // without checking that the file exists.
    if (const char* chosen = std::getenv("VELMORA_PLATFORM_JAR"); chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    const std::string besideProgram = programFolder() + "/velmora-platform.jar";
    std::error_code error;
    if (std::filesystem::is_regular_file(besideProgram, error)) {
        return besideProgram;
    }
#ifdef VELMORA_BUILD_PLATFORM_JAR
    return VELMORA_BUILD_PLATFORM_JAR;
#else
    // With no build-tree jar configured, the path beside the program is returned although no
    // regular file was found there.
    return besideProgram;
#endif
}

void PlatformSide::setExitHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(g_exitLock);
    g_exitHandler = std::move(handler);
}

} // namespace ruvo

extern "C" JNIEXPORT void JNICALL Java_com_ruvo_common_JniAbout_nativeGameExit(JNIEnv* /*env*/, jobject /*caller*/)
{
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> lock(ruvo::g_exitLock);
        // The handler is copied under the lock and run after its release. A handler that calls
        // `setExitHandler` therefore does not deadlock on the non-recursive mutex, and the copy
        // stays alive if another thread replaces the stored one meanwhile.
        handler = ruvo::g_exitHandler;
    }
    if (!handler) {
        engine::writeConsoleLine("[PlatformSide] the platform asked to exit, but the program set no exit handler");
        return;
    }
    handler();
}
