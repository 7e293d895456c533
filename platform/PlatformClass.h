#pragma once
// One class of the app's platform side, reached through its process-wide instance.
//
// Every call runs the whole protocol anew (nothing is cached, so a platform side that appears or
// changes later is seen): find the static getter `getIntance` on the class path, call it, find the
// instance method by name and signature, turn text arguments into platform strings, call it.
// Any failure on the way — no VM, no class, no getter, a null instance, no method, an exception —
// gives an empty result, so callers answer with their defaults and the game goes on.
#include "engine/host/JniSupport.h"

#include <optional>
#include <string>
#include <type_traits>

namespace ruvo {

class PlatformClass
{
public:
    PlatformClass(std::string classPath, std::string getterSignature);

    const std::string& classPath() const { return m_classPath; }
    const std::string& getterSignature() const { return m_getterSignature; }

    /// Calls a method without result; true when the call was made and threw nothing.
    /// Arguments are `int` (jint), `bool` (jboolean) or `std::string` (a new platform string for the call).
    template <class... Args>
    bool callVoid(const char* name, const char* signature, const Args&... args) const;

    template <class... Args>
    std::optional<bool> callBoolean(const char* name, const char* signature, const Args&... args) const;

    template <class... Args>
    std::optional<float> callFloat(const char* name, const char* signature, const Args&... args) const;

    template <class... Args>
    std::optional<std::string> callString(const char* name, const char* signature, const Args&... args) const;

private:
    /// The instance and the method, ready for one call on this thread.
    struct BoundMethod
    {
        JNIEnv* env = nullptr;
        engine::JniLocalRef<jobject> instance;
        jmethodID id = nullptr;
    };

    std::optional<BoundMethod> bind(const char* name, const char* signature) const;
    /// Binds the method, runs `invoke(env, instance, id, arguments...)` and checks for an exception.
    template <class Result, class Invoke, class... Args>
    std::optional<Result> call(const char* name, const char* signature, Invoke invoke, const Args&... args) const;
    /// True when the call just made left no exception (a pending one is logged and cleared).
    static bool succeeded(JNIEnv* env, const char* name);

    std::string m_classPath;
    std::string m_getterSignature;
};

namespace detail {

/// Holds one argument in its platform form for the length of a call.
template <class T>
class PlatformArgument;

template <>
class PlatformArgument<int>
{
public:
    PlatformArgument(JNIEnv* /*env*/, int value) : m_value(static_cast<jint>(value)) {}
    jint get() const { return m_value; }

private:
    jint m_value;
};

template <>
class PlatformArgument<bool>
{
public:
    PlatformArgument(JNIEnv* /*env*/, bool value) : m_value(value ? JNI_TRUE : JNI_FALSE) {}
    jboolean get() const { return m_value; }

private:
    jboolean m_value;
};

template <>
class PlatformArgument<std::string>
{
public:
    PlatformArgument(JNIEnv* env, const std::string& text) : m_text(engine::jni::newString(env, text)) {}
    jstring get() const { return m_text.get(); }

private:
    engine::JniLocalRef<jstring> m_text;
};

template <class T>
using PlatformArgumentOf = PlatformArgument<std::decay_t<T>>;

} // namespace detail

template <class Result, class Invoke, class... Args>
std::optional<Result> PlatformClass::call(const char* name, const char* signature, Invoke invoke, const Args&... args) const
{
    auto method = bind(name, signature);
    if (!method) {
        return std::nullopt;
    }
    JNIEnv* env = method->env;
    Result result = invoke(env, method->instance.get(), method->id, detail::PlatformArgumentOf<Args>(env, args).get()...);
    if (!succeeded(env, name)) {
        return std::nullopt;
    }
    return result;
}

template <class... Args>
bool PlatformClass::callVoid(const char* name, const char* signature, const Args&... args) const
{
    auto invoke = [](JNIEnv* env, jobject instance, jmethodID id, auto... values) {
        env->CallVoidMethod(instance, id, values...);
        return true;
    };
    return call<bool>(name, signature, invoke, args...).has_value();
}

template <class... Args>
std::optional<bool> PlatformClass::callBoolean(const char* name, const char* signature, const Args&... args) const
{
    auto invoke = [](JNIEnv* env, jobject instance, jmethodID id, auto... values) {
        return env->CallBooleanMethod(instance, id, values...) == JNI_TRUE;
    };
    return call<bool>(name, signature, invoke, args...);
}

template <class... Args>
std::optional<float> PlatformClass::callFloat(const char* name, const char* signature, const Args&... args) const
{
    auto invoke = [](JNIEnv* env, jobject instance, jmethodID id, auto... values) {
        return static_cast<float>(env->CallFloatMethod(instance, id, values...));
    };
    return call<float>(name, signature, invoke, args...);
}

template <class... Args>
std::optional<std::string> PlatformClass::callString(const char* name, const char* signature, const Args&... args) const
{
    auto invoke = [](JNIEnv* env, jobject instance, jmethodID id, auto... values) {
        engine::JniLocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(instance, id, values...)));
        // A call that threw is left for `call` to report; nothing else may touch the VM before that.
        return env->ExceptionCheck() ? std::string() : engine::jni::toUtf8(env, text.get());
    };
    return call<std::string>(name, signature, invoke, args...);
}

} // namespace ruvo
