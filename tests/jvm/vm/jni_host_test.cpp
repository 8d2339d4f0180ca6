// The host layer on a Java VM made in this process: look-ups, argument and
// result conversion, Java exceptions, and threads the VM does not know.
#include "engine/jni/jni_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/jni/in_process_vm.h"
#include "engine/jni/java_string.h"
#include "engine/platform/host_helper.h"
#include "engine/platform/log.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

JavaVM* testVm() { return inProcessVm(); }

// Puts the JNI backend behind the shared HostHelper for the length of one test. The helper and
// JniHost are both reached through instance(), so what a test sets there outlives the fixture
// object unless it is undone.
class JniHostTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(testVm(), nullptr);
        // The VM is handed over before the backend is installed, so a call through the helper
        // finds a VM to work with.
        JniHost::instance().setVm(testVm());
        host().setBackend(&JniHost::instance());
    }
    void TearDown() override {
        // Taken out before the base class tears down, so that later tests in this process do not
        // reach the VM through a backend they did not ask for.
        host().setBackend(nullptr);
        EngineTest::TearDown();
    }
    static HostHelper& host() { return HostHelper::instance(); }
    // Looks a static method up and calls it in one step. A failed look-up and a Java false both
    // answer false, so a test that cares about the difference has to read the log as well.
    static bool callBool(const char* cls, const char* name, const char* sig,
                         const HostHelper::CallArguments& args) {
        HostHelper::MethodInfo info;
        return host().findStaticMethod(info, cls, name, sig) && host().callStaticBool(info, args);
    }
    static std::string lastLog() {
        const auto& lines = LogSink::instance().lines();
        return lines.empty() ? "" : lines.back();
    }
};

TEST_F(JniHostTest, ArgumentsAndResultsFollowTheSignature) {
    struct Case {
        const char* cls;
        const char* name;
        const char* sig;
        HostHelper::CallArguments args;
        bool answer;
        const char* log;
    };
    // The text arguments are converted as the signature says: "55" for an int parameter reaches
    // isDigit as code point 55, the digit 7, while 65 is the letter A. Rows with an empty log are
    // calls that went through; the others are refused with a message naming the method and its
    // signature.
    const Case cases[] = {
        {"java/lang/Boolean", "parseBoolean", "(Ljava/lang/String;)Z", {"TRUE"}, true, ""},
        {"java/lang/Boolean", "parseBoolean", "(Ljava/lang/String;)Z", {"\xe9\xbe\x8d"}, false, ""},
        {"java/lang/Boolean", "parseBoolean", "(Ljava/lang/String;)Z", {HostString()}, false, ""},
        {"java/lang/Boolean", "logicalAnd", "(ZZ)Z", {"true", "1"}, true, ""},
        {"java/lang/Boolean", "logicalAnd", "(ZZ)Z", {"true", "false"}, false, ""},
        {"java/lang/Character", "isDigit", "(I)Z", {"55"}, true, ""},
        {"java/lang/Character", "isDigit", "(I)Z", {"65"}, false, ""},
        {"java/lang/Character",
         "isDigit",
         "(I)Z",
         {"seven"},
         false,
         "HostHelper: argument 1 of java/lang/Character.isDigit(I)Z is not a number: \"seven\""},
        {"java/lang/Character",
         "isDigit",
         "(I)Z",
         {},
         false,
         "HostHelper: java/lang/Character.isDigit(I)Z takes 1 arguments, not 0"},
        {"java/lang/Boolean",
         "nope",
         "()Z",
         {},
         false,
         "HostHelper: no static method java/lang/Boolean.nope()Z (java.lang.NoSuchMethodError: nope)"},
        {"org/game/Missing",
         "x",
         "()V",
         {},
         false,
         "HostHelper: no static method org/game/Missing.x()V (java.lang.NoClassDefFoundError: "
         "org/game/Missing)"},
        {"java/lang/Long",
         "getLong",
         "(Ljava/lang/String;)Ljava/lang/Long;",
         {"x"},
         false,
         "HostHelper: cannot call java/lang/Long.getLong(Ljava/lang/String;)Ljava/lang/Long;: only int, "
         "boolean "
         "and String arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.sig);
        // Cleared for each case, so an empty lastLog() means that this call logged nothing.
        LogSink::instance().clear();
        EXPECT_EQ(callBool(c.cls, c.name, c.sig, c.args), c.answer);
        EXPECT_EQ(lastLog(), c.log);
    }
}

TEST_F(JniHostTest, AJavaExceptionIsLoggedInOneLineAndCleared) {
    HostHelper::MethodInfo info;
    ASSERT_TRUE(host().findStaticMethod(info, "java/lang/System", "loadLibrary", "(Ljava/lang/String;)V"));
    host().callStaticVoid(info, {"no-such-library-here"});
    // One line exactly: a stack trace printed over several entries would fail here.
    ASSERT_EQ(LogSink::instance().lines().size(), 1u);
    // rfind with position 0 matches at the start only, which makes this a prefix test. What
    // follows the library's name in the message is left open because it depends on the VM.
    EXPECT_EQ(lastLog().rfind("HostHelper: java/lang/System.loadLibrary(Ljava/lang/String;)V threw "
                              "java.lang.UnsatisfiedLinkError: no no-such-library-here",
                              0),
              0u)
        << lastLog();
    // With an exception still pending, most JNI functions may not be called, so it must be gone
    // before control returns. The call after this one shows that the host still works.
    EXPECT_FALSE(JniHost::instance().env()->ExceptionCheck());
    EXPECT_TRUE(callBool("java/lang/Boolean", "parseBoolean", "(Ljava/lang/String;)Z", {"true"}));
}

// The names of the threads the VM knows; each call is checked for an
// exception, as -Xcheck:jni wants.
std::vector<std::string> javaThreadNames(JNIEnv* env) {
    // The JNI call is the lambda's argument and so has run by the time the check is made; the
    // result is passed on unchanged.
    const auto checked = [env](auto result) {
        EXPECT_FALSE(env->ExceptionCheck());
        return result;
    };
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID all = env->GetStaticMethodID(threadClass, "getAllStackTraces", "()Ljava/util/Map;");
    jobject map = checked(env->CallStaticObjectMethod(threadClass, all));
    jclass mapClass = env->GetObjectClass(map);
    jobject keys =
        checked(env->CallObjectMethod(map, env->GetMethodID(mapClass, "keySet", "()Ljava/util/Set;")));
    jclass setClass = env->GetObjectClass(keys);
    auto array = static_cast<jobjectArray>(
        checked(env->CallObjectMethod(keys, env->GetMethodID(setClass, "toArray", "()[Ljava/lang/Object;"))));
    jmethodID getName = env->GetMethodID(threadClass, "getName", "()Ljava/lang/String;");
    std::vector<std::string> names;
    for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
        jobject thread = env->GetObjectArrayElement(array, i);
        auto name = static_cast<jstring>(checked(env->CallObjectMethod(thread, getName)));
        names.push_back(hostStringFromJava(env, name).text().value_or(""));
        // Local references would otherwise pile up with the number of threads, as a natively
        // attached thread gives them back only when it detaches.
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(thread);
    }
    const jobject refs[] = {array, setClass, keys, mapClass, map, threadClass};
    for (jobject ref : refs) env->DeleteLocalRef(ref);
    return names;
}

TEST_F(JniHostTest, AThreadTheVmDoesNotKnowIsAttachedForItsCallsAndDetachedWhenItEnds) {
    // A JNIEnv belongs to the thread that asked for it, so this one is used on the test's thread
    // alone and the new thread fetches its own.
    JNIEnv* env = JniHost::instance().env();
    bool answer = false;
    bool attachedMeanwhile = false;
    std::thread game([&] {
        answer = callBool("java/lang/Boolean", "parseBoolean", "(Ljava/lang/String;)Z", {"true"});
        JNIEnv* own = nullptr;
        // GetEnv reports whether the thread is attached but does not attach it, so JNI_OK here is
        // the work of the call before. It also fills own, which the listing of names needs.
        attachedMeanwhile = testVm()->GetEnv(reinterpret_cast<void**>(&own), JniHost::kVersion) == JNI_OK;
        std::vector<std::string> names = javaThreadNames(own);
        attachedMeanwhile = attachedMeanwhile && std::count(names.begin(), names.end(), "game") == 1;
    });
    // The detaching has to happen on the ending thread. Only after join is that thread finished,
    // so the second listing of names cannot run too early.
    game.join();
    EXPECT_TRUE(answer);
    EXPECT_TRUE(attachedMeanwhile);
    std::vector<std::string> names = javaThreadNames(env);
    EXPECT_EQ(std::count(names.begin(), names.end(), "game"), 0) << "still attached";
}

// Without a loader to adopt, host classes are still found with FindClass.
TEST_F(JniHostTest, AClassWithoutALoaderOfItsOwnLeavesTheLookupsAsTheyWere) {
    struct Case {
        const char* anchor;
        const char* log;
    };
    // The first anchor cannot be found at all, so the log carries the Java error. String is found,
    // but it comes from the bootstrap loader, for which Java answers null without throwing; hence
    // the empty parentheses.
    const Case cases[] = {
        {"org/game/NoSuchClass",
         "HostHelper: no class loader of org/game/NoSuchClass (java.lang.NoClassDefFoundError: "
         "org/game/NoSuchClass); classes are found with FindClass"},
        {"java/lang/String",
         "HostHelper: no class loader of java/lang/String (); classes are found with FindClass"},
    };
    for (const Case& c : cases) {
        LogSink::instance().clear();
        EXPECT_FALSE(JniHost::instance().adoptClassLoaderOf(JniHost::instance().env(), c.anchor));
        EXPECT_EQ(lastLog(), c.log);
        EXPECT_FALSE(JniHost::instance().env()->ExceptionCheck());
        EXPECT_TRUE(callBool("java/lang/Boolean", "parseBoolean", "(Ljava/lang/String;)Z", {"true"}));
    }
}

}  // namespace
}  // namespace engine
