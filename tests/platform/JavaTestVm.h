#pragma once
// The Java VM of the platform tests. One VM serves the whole test process and keeps the class path
// it was started with, so tests that need another class path skip when the VM already runs with a
// different one (ctest runs every test in a process of its own, where this never happens).
#include "engine/host/JniSupport.h"
#include "platform/PlatformClass.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora_test {

/// Starts the VM with the jar unless it runs already; false (with the reason) when the test
/// cannot have a VM with that class path.
bool startJavaVm(const std::string& jar, std::string& whyNot);

/// The jar of the test classes at the platform side's class paths.
inline const char* testJar() { return VELMORA_TEST_JAR; }
/// The desktop platform side's jar.
inline const char* platformJar() { return VELMORA_PLATFORM_JAR_FOR_TESTS; }

/// Calls a static method without result on a test class; fails the test when it cannot.
template <class... Args>
void callStatic(const char* classPath, const char* name, const char* signature, const Args&... args)
{
    engine::JniMethod method;
    ASSERT_TRUE(engine::jni::findStaticMethod(method, classPath, name, signature)) << classPath << "." << name;
    method.env->CallStaticVoidMethod(method.classRef.get(), method.id,
        ruvo::detail::PlatformArgumentOf<Args>(method.env, args).get()...);
    ASSERT_FALSE(engine::jni::clearException(method.env, name));
}

/// The calls the test classes recorded since the last take, one a line.
std::string takeJavaCalls();

/// A test that needs the VM with the jar it names (the test classes unless it says otherwise);
/// skipped on a machine without Java. Each test starts from fresh bridge state, then `prepare`.
class JavaSideTest : public ::testing::Test
{
protected:
    void SetUp() final;
    virtual std::string jar() const { return testJar(); }
    virtual void prepare() {}
};

} // namespace velmora_test
