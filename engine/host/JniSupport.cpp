/*
 * Gives a thread its JNI environment and wraps method lookup, text conversion and exception
 * handling around it. Lookups start from currentEnv, which attaches the thread if necessary and
 * leaves a thread-local object to detach it at thread end. Failures come back as null, false or
 * empty results, and clearException logs and clears a pending Java exception, since few JNI calls
 * are allowed while one is pending.
 */
#include "engine/host/JniSupport.h"

#include "engine/host/Console.h"
#include "engine/host/JniRuntime.h"
#include "engine/host/JniText.h"

namespace engine {
namespace {

/// Detaches, when its thread ends, a thread that `currentEnv` attached.
class AttachedThread
{
public:
    AttachedThread() = default;
    AttachedThread(const AttachedThread&) = delete;
    AttachedThread& operator=(const AttachedThread&) = delete;
    ~AttachedThread()
    {
        // Null on a thread that was already attached, such as the one that created the VM; that
        // attachment is not ours to end.
        if (m_vm != nullptr) {
            m_vm->DetachCurrentThread();
        }
    }
    void attachedTo(JavaVM* vm) { m_vm = vm; }

private:
    JavaVM* m_vm = nullptr;
};

thread_local AttachedThread t_attachedThread;

// Calls into Java, so the exception must already be cleared. Its own failures are cleared
// directly: through clearException, a toString that throws would lead back here without end.
std::string describeThrowable(JNIEnv* env, jthrowable thrown)
{
    JniLocalRef<jclass> type(env, env->GetObjectClass(thrown));
    jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
    if (toString == nullptr) {
        env->ExceptionClear();
        return "an exception";
    }
    JniLocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "an exception";
    }
    return jni::toUtf8(env, text.get());
}

enum class MethodKind { Static, Instance };

bool findMethodOfKind(JniMethod& method, MethodKind kind, const char* classPath, const char* name,
    const char* signature)
{
    // A failed lookup thus leaves no class or id from an earlier one.
    method = JniMethod{};
    JNIEnv* env = jni::currentEnv();
    if (env == nullptr) {
        return false;
    }
    JniLocalRef<jclass> type(env, env->FindClass(classPath));
    if (jni::clearException(env, classPath) || !type) {
        return false;
    }
    jmethodID id = kind == MethodKind::Static ? env->GetStaticMethodID(type.get(), name, signature)
                                              : env->GetMethodID(type.get(), name, signature);
    if (jni::clearException(env, name) || id == nullptr) {
        return false;
    }
    method.env = env;
    // The id is valid only while its class stays loaded, which this reference ensures. It is a
    // local reference, so the result belongs to this thread, as env does.
    method.classRef = std::move(type);
    method.id = id;
    return true;
}

} // namespace

namespace jni {

JNIEnv* currentEnv()
{
    JavaVM* vm = JniRuntime::vm();
    if (vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return env;
    }
    // Attached as a daemon, the thread does not hold up the VM's shutdown.
    if (state != JNI_EDETACHED
        || vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        writeConsoleLine("[JniSupport] this thread cannot be attached to the Java VM");
        return nullptr;
    }
    t_attachedThread.attachedTo(vm);
    return env;
}

bool findStaticMethod(JniMethod& method, const char* classPath, const char* name, const char* signature)
{
    return findMethodOfKind(method, MethodKind::Static, classPath, name, signature);
}

bool findMethod(JniMethod& method, const char* classPath, const char* name, const char* signature)
{
    return findMethodOfKind(method, MethodKind::Instance, classPath, name, signature);
}

JniLocalRef<jstring> newString(JNIEnv* env, const std::string& utf8)
{
    // NewStringUTF expects modified UTF-8, which encodes characters beyond U+FFFF differently;
    // UTF-16 with an explicit length avoids that and keeps embedded zeros.
    const std::u16string units = utf8ToUtf16(utf8);
    JniLocalRef<jstring> text(env,
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size())));
    if (clearException(env, "NewString")) {
        return {};
    }
    return text;
}

std::string toUtf8(JNIEnv* env, jstring text)
{
    if (text == nullptr) {
        return {};
    }
    // The length counts UTF-16 units, so a character beyond U+FFFF takes two. The region is
    // copied, leaving nothing to release.
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    if (clearException(env, "GetStringRegion")) {
        return {};
    }
    return utf16ToUtf8(units);
}

bool clearException(JNIEnv* env, const char* context)
{
    if (!env->ExceptionCheck()) {
        return false;
    }
    // The reference is taken before clearing, which would lose the exception, and clearing comes
    // before the description, which calls Java.
    JniLocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    writeConsoleLine(std::string("[JniSupport] ") + context + ": " + describeThrowable(env, thrown.get()));
    return true;
}

} // namespace jni
} // namespace engine
