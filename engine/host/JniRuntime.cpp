#include "engine/host/JniRuntime.h"

#include "engine/host/Console.h"

#include <dlfcn.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

using CreateVmFunction = jint (*)(JavaVM**, void**, void*);
using CreatedVmsFunction = jint (*)(JavaVM**, jsize, jsize*);

std::atomic<JavaVM*> g_vm{nullptr};
std::mutex g_startLock;
std::string g_classPath;

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

void* openLibjvm()
{
    for (const std::string& candidate : JniRuntime::libraryCandidates()) {
        if (void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            return library;
        }
    }
    return nullptr;
}

/// A VM that already exists in the process (made by a host before us) is taken as it is.
JavaVM* existingVm(void* library)
{
    auto created = reinterpret_cast<CreatedVmsFunction>(dlsym(library, "JNI_GetCreatedJavaVMs"));
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (created != nullptr && created(&vm, 1, &count) == JNI_OK && count > 0) {
        return vm;
    }
    return nullptr;
}

JavaVM* createVm(void* library, const std::string& classPath)
{
    auto create = reinterpret_cast<CreateVmFunction>(dlsym(library, "JNI_CreateJavaVM"));
    if (create == nullptr) {
        writeConsoleLine("[JniRuntime] libjvm has no JNI_CreateJavaVM");
        return nullptr;
    }
    std::string classPathOption = "-Djava.class.path=" + classPath;
    // -Xrs leaves SIGINT/SIGTERM to the program; a small serial heap, the quick compiler and no attach
    // listener keep an embedded VM light.
    JavaVMOption options[] = {
        {classPathOption.data(), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-Xmx128m"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        {const_cast<char*>("-XX:+DisableAttachMechanism"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(sizeof(options) / sizeof(options[0]));
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // The VM sets the process's C locale from the environment while it starts; the game formats and
    // parses numbers in the locale it had (a decimal comma would corrupt its texts), so it is put back.
    const std::string locale = setlocale(LC_ALL, nullptr);
    const jint result = create(&vm, reinterpret_cast<void**>(&env), &args);
    setlocale(LC_ALL, locale.c_str());
    if (result != JNI_OK) {
        writeConsoleLine("[JniRuntime] the Java VM did not start (error " + std::to_string(result) + ")");
        return nullptr;
    }
    return vm;
}

} // namespace

std::vector<std::string> JniRuntime::libraryCandidates()
{
    const std::string chosen = environmentValue("VELMORA_JVM_LIBRARY");
    if (chosen == "none") {
        return {};
    }
    if (!chosen.empty()) {
        return {chosen};
    }
    std::vector<std::string> candidates;
    const std::string javaHome = environmentValue("JAVA_HOME");
    if (!javaHome.empty()) {
        candidates.push_back(javaHome + "/lib/server/libjvm.so");
    }
#ifdef VELMORA_BUILD_JVM_LIBRARY
    candidates.emplace_back(VELMORA_BUILD_JVM_LIBRARY);
#endif
    candidates.emplace_back("libjvm.so");
    return candidates;
}

bool JniRuntime::start(const std::string& classPath)
{
    std::lock_guard<std::mutex> lock(g_startLock);
    if (g_vm.load() != nullptr) {
        return true;
    }
    void* library = openLibjvm();
    if (library == nullptr) {
        writeConsoleLine("[JniRuntime] no Java VM library found; the platform side is absent");
        return false;
    }
    JavaVM* vm = existingVm(library);
    if (vm == nullptr) {
        vm = createVm(library, classPath);
        if (vm == nullptr) {
            return false;
        }
        g_classPath = classPath;
    }
    g_vm.store(vm);
    return true;
}

void JniRuntime::adopt(JavaVM* vm)
{
    std::lock_guard<std::mutex> lock(g_startLock);
    if (g_vm.load() == nullptr) {
        g_vm.store(vm);
    }
}

JavaVM* JniRuntime::vm()
{
    return g_vm.load();
}

std::string JniRuntime::classPath()
{
    std::lock_guard<std::mutex> lock(g_startLock);
    return g_classPath;
}

} // namespace engine
