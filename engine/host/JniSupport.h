#pragma once
// Calls into the Java side from any thread: the thread's environment, method look-ups by class
// path, strings both ways, local references and pending exceptions.
//
// Contract for callers: every function here is safe without a VM (it then reports failure), clears
// any exception that a look-up or call leaves pending (after logging it in one line), and releases
// the local references it makes, so a native thread that never returns to Java does not fill its
// local reference table.
//
// Usage:
//     engine::JniMethod method;
//     if (engine::jni::findStaticMethod(method, "com/example/Side", "name", "()Ljava/lang/String;")) {
//         auto text = engine::JniLocalRef<jstring>(method.env,
//             static_cast<jstring>(method.env->CallStaticObjectMethod(method.classRef.get(), method.id)));
//         if (!engine::jni::clearException(method.env, "name")) { use(engine::jni::toUtf8(method.env, text.get())); }
//     }
#include <jni.h>

#include <string>
#include <utility>

namespace engine {

/// Owns one local reference and deletes it when it goes out of scope.
template <class T>
class JniLocalRef
{
public:
    JniLocalRef() = default;
    JniLocalRef(JNIEnv* env, T object) : m_env(env), m_object(object) {}
    JniLocalRef(const JniLocalRef&) = delete;
    JniLocalRef& operator=(const JniLocalRef&) = delete;
    JniLocalRef(JniLocalRef&& other) noexcept
        : m_env(other.m_env), m_object(std::exchange(other.m_object, nullptr))
    {
    }
    JniLocalRef& operator=(JniLocalRef&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_env = other.m_env;
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    ~JniLocalRef() { reset(); }

    T get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    void reset()
    {
        if (m_object != nullptr && m_env != nullptr) {
            m_env->DeleteLocalRef(m_object);
        }
        m_object = nullptr;
    }

private:
    JNIEnv* m_env = nullptr;
    T m_object = nullptr;
};

/// A method found by class path, name and signature. `env` belongs to the thread that found it
/// and must be used on that thread only.
struct JniMethod
{
    JNIEnv* env = nullptr;
    JniLocalRef<jclass> classRef;
    jmethodID id = nullptr;
};

namespace jni {

/// The calling thread's environment. A thread that the VM does not know is attached (as a daemon,
/// so it never holds the VM open) and detached again when it ends. Null when no VM runs.
JNIEnv* currentEnv();

/// Finds a static method. False when no VM runs, the class or the method does not exist, or the
/// look-up throws; `method` is then left empty.
bool findStaticMethod(JniMethod& method, const char* classPath, const char* name, const char* signature);

/// Finds an instance method, as `findStaticMethod` does.
bool findMethod(JniMethod& method, const char* classPath, const char* name, const char* signature);

/// A new Java string holding the UTF-8 text (see JniText.h for malformed bytes); null on failure.
JniLocalRef<jstring> newString(JNIEnv* env, const std::string& utf8);

/// The UTF-8 form of a Java string; empty for null.
std::string toUtf8(JNIEnv* env, jstring text);

/// Clears a pending exception and logs "<context>: <exception>" once. True when one was pending.
bool clearException(JNIEnv* env, const char* context);

} // namespace jni
} // namespace engine
