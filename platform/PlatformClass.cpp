/*
 * Does the lookup half of each platform call: bind finds the getter, the instance and the method,
 * and the header's templates then make the call.
 */
#include "platform/PlatformClass.h"

#include <utility>

namespace ruvo {

PlatformClass::PlatformClass(std::string classPath, std::string getterSignature)
    : m_classPath(std::move(classPath)), m_getterSignature(std::move(getterSignature))
{
}

std::optional<PlatformClass::BoundMethod> PlatformClass::bind(const char* name, const char* signature) const
{
    engine::JniMethod getter;
    if (!engine::jni::findStaticMethod(getter, m_classPath.c_str(), "getIntance", m_getterSignature.c_str())) {
        return std::nullopt;
    }
    JNIEnv* env = getter.env;
    BoundMethod method;
    method.env = env;
    method.instance = engine::JniLocalRef<jobject>(env, env->CallStaticObjectMethod(getter.classRef.get(), getter.id));
    // The exception check must come before the next lookup, because JNI forbids GetMethodID while
    // an exception is pending. It also clears the exception.
    if (!succeeded(env, "getIntance") || !method.instance) {
        return std::nullopt;
    }
    method.id = env->GetMethodID(getter.classRef.get(), name, signature);
    if (!succeeded(env, name) || method.id == nullptr) {
        return std::nullopt;
    }
    return method;
}

bool PlatformClass::succeeded(JNIEnv* env, const char* name)
{
    return !engine::jni::clearException(env, name);
}

} // namespace ruvo
