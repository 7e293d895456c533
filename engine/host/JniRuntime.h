#pragma once
// The process's Java virtual machine, which hosts the platform side.
//
// libjvm is loaded with dlopen when the VM is started, not linked, so the program also runs on a
// machine without Java: then no VM exists and every platform call gives its default result.
// A process holds at most one VM and never destroys it (a VM cannot be created twice in a process).
//
// Where libjvm is looked for, in order:
//  - the file named by VELMORA_JVM_LIBRARY; the value "none" means run without a VM;
//  - $JAVA_HOME/lib/server/libjvm.so;
//  - the libjvm that the build found;
//  - "libjvm.so" through the dynamic linker's own search.
//
// Usage:
//     if (!engine::JniRuntime::start("/path/platform.jar")) { /* the platform side is absent */ }
//     JNIEnv* env = engine::jni::currentEnv();   // on any thread, see JniSupport.h
#include <jni.h>

#include <string>
#include <vector>

namespace engine {

class JniRuntime
{
public:
    /// Loads libjvm and creates the VM with the given class path (entries joined by ':').
    /// The calling thread is attached to the VM. Returns whether a VM runs afterwards; when one
    /// already runs (started before, or adopted), nothing changes and the answer is true.
    /// Failures (no libjvm, a VM that does not start) give one log line and false.
    static bool start(const std::string& classPath);

    /// Takes a VM that its host made (an app's runtime hands it to JNI_OnLoad). Ignored when a VM
    /// is already known.
    static void adopt(JavaVM* vm);

    /// The VM, or null when none runs. Safe to call from any thread.
    static JavaVM* vm();

    /// The class path the VM was started with (empty when adopted or not started).
    static std::string classPath();

    /// The libjvm files that `start` tries, in order; empty when VELMORA_JVM_LIBRARY is "none".
    static std::vector<std::string> libraryCandidates();
};

} // namespace engine
