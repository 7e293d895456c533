/*
 * Brings up the Java VM that the platform tests share and reads back the calls that the Java test
 * classes recorded. SetUp ties this together: it gets the VM or skips, resets the bridge state,
 * empties the call log and then runs the fixture's own preparation.
 */
#include "JavaTestVm.h"

#include "PlatformTestSupport.h"

#include "engine/host/JniRuntime.h"
#include "platform/PlatformSide.h"

namespace velmora_test {

bool startJavaVm(const std::string& jar, std::string& whyNot)
{
    if (engine::JniRuntime::vm() == nullptr && !ruvo::PlatformSide::start(jar)) {
        whyNot = "no Java VM on this machine";
        return false;
    }
    // Also checked for a VM that was already running, since its class path cannot be exchanged.
    if (engine::JniRuntime::classPath() != jar) {
        whyNot = "this process's Java VM runs another class path; run this test in a process of its own";
        return false;
    }
    return true;
}

std::string takeJavaCalls()
{
    engine::JniMethod method;
    if (!engine::jni::findStaticMethod(method, "com/ruvo/test/CallLog", "take", "()Ljava/lang/String;")) {
        return "(no call log)";
    }
    engine::JniLocalRef<jstring> calls(method.env,
        static_cast<jstring>(method.env->CallStaticObjectMethod(method.classRef.get(), method.id)));
    if (engine::jni::clearException(method.env, "take")) {
        return "(no call log)";
    }
    return engine::jni::toUtf8(method.env, calls.get());
}

void JavaSideTest::SetUp()
{
    std::string whyNot;
    if (!startJavaVm(jar(), whyNot)) {
        // The skip returns from SetUp, so prepare() never runs without a VM.
        GTEST_SKIP() << whyNot;
    }
    resetPlatformState();
    // The desktop jar is not asked for the log, which belongs to the test classes.
    if (jar() == testJar()) {
        takeJavaCalls();
    }
    prepare();
}

} // namespace velmora_test
