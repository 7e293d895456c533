// The engine's JNI support, run against a real VM. It lives with the platform tests because this
// is the test program that hosts a Java VM.
#include "JavaTestVm.h"

#include "engine/host/JniRuntime.h"
#include "engine/host/JniSupport.h"
#include "engine/host/JniText.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using velmora_test::JavaSideTest;

// One conversion to check: the raw bytes, the UTF-16 units they must give, and a label that names
// the row when the two differ.
struct Utf8Case
{
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

TEST(JniTextTest, Utf8BecomesWellFormedUtf16)
{
    // Literals such as `"a\xFF" "b"` are split because a hex escape takes every hex digit after
    // it, so an unsplit `b` would become part of the escape. The rows also fix how many U+FFFD a
    // bad sequence gives: `E0 80 AF`, `ED A0 80` and `F4 90 80 80` collapse into one each, while
    // `C0 AF` gives two, one per byte. The zero row passes its length, since a plain literal would
    // end at the zero.
    const std::vector<Utf8Case> cases = {
        {"ascii", "abc", u"abc"},
        {"two-byte", "\xC3\xA9", u"\u00E9"},
        {"three-byte", "\xE4\xB8\xAD", u"\u4E2D"},
        {"beyond the basic plane", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"byte that leads nothing", "a\xFF" "b", u"a\uFFFDb"},
        {"truncated sequence", "a\xE2\x82", u"a\uFFFD"},
        {"sequence cut by a plain byte", "\xE2\x82" "b", u"\uFFFDb"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"lone continuation", "\x80", u"\uFFFD"},
        {"embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(engine::jni::utf8ToUtf16(c.utf8), c.utf16) << c.what;
    }
}

TEST(JniTextTest, Utf16BecomesUtf8WithLoneSurrogatesReplaced)
{
    EXPECT_EQ(engine::jni::utf16ToUtf8(u"\u00E9\u4E2D\U0001F600"), "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(engine::jni::utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD" "b");
    // A low surrogate before a high one is no pair, so each is replaced by itself: two units
    // become two three-byte U+FFFD.
    EXPECT_EQ(engine::jni::utf16ToUtf8(std::u16string{char16_t(0xDC00), char16_t(0xD800)}),
        "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(JniRuntimeTest, WithoutLibjvmNoVmRunsAndEveryLookupFails)
{
    // A VM started by an earlier test stays visible to the whole process, and the failures
    // expected below would then not occur.
    if (engine::JniRuntime::vm() != nullptr) {
        GTEST_SKIP() << "a Java VM already runs in this process";
    }
    // The value is copied before `setenv`, which may invalidate the pointer that `getenv`
    // returned.
    const char* previous = std::getenv("VELMORA_JVM_LIBRARY");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("VELMORA_JVM_LIBRARY", "none", 1);
    velmora_test::ConsoleCapture console;
    EXPECT_FALSE(engine::JniRuntime::start(velmora_test::testJar()));
    // The environment is put back before the remaining checks. A variable that was unset is
    // removed again, as `getenv` tells an unset variable from an empty one.
    if (previous != nullptr) {
        setenv("VELMORA_JVM_LIBRARY", saved.c_str(), 1);
    } else {
        unsetenv("VELMORA_JVM_LIBRARY");
    }
    EXPECT_TRUE(console.contains("no Java VM library found"));
    EXPECT_EQ(engine::jni::currentEnv(), nullptr);
    engine::JniMethod method;
    EXPECT_FALSE(engine::jni::findStaticMethod(method, "java/lang/System", "nanoTime", "()J"));
    EXPECT_EQ(method.env, nullptr);
}

// Runs texts through static methods of the Java class `com/ruvo/test/Texts`. The helpers look
// their method up on each call instead of keeping it, because a `JNIEnv` is valid only on its own
// thread and the thread test calls `echo` from several.
class JniSupportTest : public JavaSideTest
{
protected:
    std::string echo(const std::string& text)
    {
        engine::JniMethod method;
        EXPECT_TRUE(engine::jni::findStaticMethod(method, "com/ruvo/test/Texts", "echo",
            "(Ljava/lang/String;)Ljava/lang/String;"));
        auto argument = engine::jni::newString(method.env, text);
        engine::JniLocalRef<jstring> result(method.env, static_cast<jstring>(
            method.env->CallStaticObjectMethod(method.classRef.get(), method.id, argument.get())));
        // The exception check comes before the result is read, since JNI allows hardly any calls
        // while an exception is pending.
        EXPECT_FALSE(engine::jni::clearException(method.env, "echo"));
        return engine::jni::toUtf8(method.env, result.get());
    }

    // The same round trip as `echo`, for a method of `Texts` chosen by name that takes and returns
    // one string.
    std::string javaString(const char* name, const std::string& argument)
    {
        engine::JniMethod method;
        EXPECT_TRUE(engine::jni::findStaticMethod(method, "com/ruvo/test/Texts", name,
            "(Ljava/lang/String;)Ljava/lang/String;"));
        auto text = engine::jni::newString(method.env, argument);
        engine::JniLocalRef<jstring> result(method.env, static_cast<jstring>(
            method.env->CallStaticObjectMethod(method.classRef.get(), method.id, text.get())));
        EXPECT_FALSE(engine::jni::clearException(method.env, name));
        return engine::jni::toUtf8(method.env, result.get());
    }
};

TEST_F(JniSupportTest, TextsCrossToJavaAndBackAsCodePoints)
{
    EXPECT_EQ(echo("plain"), "plain");
    EXPECT_EQ(echo(""), "");
    EXPECT_EQ(echo("\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80"), "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80");
    // One character beyond the basic plane is one code point on the Java side, not two.
    EXPECT_EQ(javaString("codePointList", "\xF0\x9F\x98\x80"), "1f600");
    // The stray `FF` and the cut-off `E2 82` become one U+FFFD each, so Java sees three code
    // points.
    EXPECT_EQ(javaString("codePointList", "a\xFF\xE2\x82"), "61 fffd fffd");
    // A conversion that relied on a terminating zero would bring back only "a".
    EXPECT_EQ(echo(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST_F(JniSupportTest, JavaStringsWithLoneSurrogatesArriveAsReplacementCharacters)
{
    engine::JniMethod method;
    ASSERT_TRUE(engine::jni::findStaticMethod(method, "com/ruvo/test/Texts", "withLoneSurrogates", "()Ljava/lang/String;"));
    engine::JniLocalRef<jstring> text(method.env,
        static_cast<jstring>(method.env->CallStaticObjectMethod(method.classRef.get(), method.id)));
    ASSERT_FALSE(engine::jni::clearException(method.env, "withLoneSurrogates"));
    EXPECT_EQ(engine::jni::toUtf8(method.env, text.get()), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    // A null Java string gives an empty text, so callers need no check of their own.
    EXPECT_EQ(engine::jni::toUtf8(method.env, nullptr), "");
}

TEST_F(JniSupportTest, MissingClassesAndMethodsFailWithNothingPending)
{
    // The capture starts before the lookups because they do the logging that is checked at the
    // end.
    velmora_test::ConsoleCapture console;
    engine::JniMethod method;
    // Four ways to miss: an unknown class, an unknown name, a known name with the wrong signature,
    // and a static method looked up as an instance method. JNI raises a Java exception for such
    // misses, and the lookup has to clear it.
    EXPECT_FALSE(engine::jni::findStaticMethod(method, "com/ruvo/none/Missing", "run", "()V"));
    EXPECT_FALSE(engine::jni::findStaticMethod(method, "com/ruvo/test/Texts", "missing", "()V"));
    EXPECT_FALSE(engine::jni::findStaticMethod(method, "com/ruvo/test/Texts", "echo", "(I)V"));
    EXPECT_FALSE(engine::jni::findMethod(method, "com/ruvo/test/Texts", "echo", "(Ljava/lang/String;)Ljava/lang/String;"))
        << "a static method is no instance method";
    EXPECT_EQ(method.env, nullptr);
    // The failed lookups left `method.env` null, so the environment is fetched separately to ask
    // for a pending exception.
    JNIEnv* env = engine::jni::currentEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(console.contains("com/ruvo/none/Missing"));
    EXPECT_TRUE(console.contains("missing"));
}

TEST_F(JniSupportTest, ExceptionOfACallIsLoggedAndCleared)
{
    engine::JniMethod method;
    ASSERT_TRUE(engine::jni::findStaticMethod(method, "com/ruvo/test/Texts", "failing", "()Ljava/lang/String;"));
    // The Java method throws, and its exception stays pending until `clearException` below takes
    // it.
    engine::JniLocalRef<jobject> result(method.env, method.env->CallStaticObjectMethod(method.classRef.get(), method.id));
    velmora_test::ConsoleCapture console;
    EXPECT_TRUE(engine::jni::clearException(method.env, "failing"));
    EXPECT_FALSE(method.env->ExceptionCheck());
    // The first call cleared the exception, so a second one finds nothing and returns false.
    EXPECT_FALSE(engine::jni::clearException(method.env, "failing"));
    EXPECT_TRUE(console.contains("failing: java.lang.IllegalStateException: failure for the test"));
}

TEST_F(JniSupportTest, ForeignThreadsAreAttachedOnFirstUse)
{
    constexpr int kThreads = 4;
    constexpr int kCallsPerThread = 200;
    // Atomic because all the threads count into it.
    std::atomic<int> echoed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop changes it while the threads run. The other
        // captures are references, which stay valid because every thread is joined before the test
        // returns.
        threads.emplace_back([&, t] {
            for (int n = 0; n < kCallsPerThread; ++n) {
                // Each text is unique to its thread and call, so a result mixed up between threads
                // would not match.
                const std::string text = "thread " + std::to_string(t) + " call " + std::to_string(n);
                if (echo(text) == text) {
                    ++echoed;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // 4 threads with 200 calls each must give 800 matching echoes; one failed attachment or lost
    // call lowers the count.
    EXPECT_EQ(echoed.load(), kThreads * kCallsPerThread);
}

} // namespace
