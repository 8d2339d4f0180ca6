/*
 * Exercises the HostHelper registry: a handler is registered under class, method and signature,
 * looked up into a MethodInfo, and then called through it. The registry and the log are shared
 * instances, so the tests use different method names and SetUp clears the log. Failed lookups are
 * judged by the exact log line they leave.
 */
#include "engine/platform/host_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace engine {
namespace {

const char* const kClass = "org/test/HostHelperTest";
// JNI notation for one String argument and no result. The calls below pass up to three arguments,
// and the handler receives the whole list.
const char* const kSig = "(Ljava/lang/String;)V";

class HostHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogSink::instance().setEcho(false);
        LogSink::instance().clear();
    }
    void TearDown() override { LogSink::instance().setEcho(true); }
    static HostHelper& host() { return HostHelper::instance(); }
};

TEST_F(HostHelperTest, ARegisteredMethodIsFoundAndGetsItsArguments) {
    std::vector<std::vector<std::string>> received;
    host().registerStaticMethod(kClass, "receive", kSig, [&](const auto& args) { received.push_back(args); });
    HostHelper::MethodInfo info;
    ASSERT_TRUE(host().findStaticMethod(info, kClass, "receive", kSig));
    EXPECT_TRUE(info.found);
    host().callStaticVoid(info, {"{\"calling_method_name\":\"x\"}"});
    // The empty string and the non-ASCII bytes must arrive unchanged.
    host().callStaticVoid(info, {"0", "", "\xe4\xb8\xad"});
    host().callStaticVoid(info, {HostString(), nullptr, "x"});  // null strings reach it as ""
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0], std::vector<std::string>{"{\"calling_method_name\":\"x\"}"});
    EXPECT_EQ(received[1], (std::vector<std::string>{"0", "", "\xe4\xb8\xad"}));
    EXPECT_EQ(received[2], (std::vector<std::string>{"", "", "x"}));
    // SetUp cleared the log, so an empty one shows that neither the lookup nor the calls
    // complained.
    EXPECT_TRUE(LogSink::instance().lines().empty());
}

TEST_F(HostHelperTest, OnlyAnExactClassNameAndSignatureMatch) {
    int calls = 0;
    host().registerStaticMethod(kClass, "exact", kSig, [&](const auto&) { ++calls; });
    struct Case {
        const char* className;
        const char* methodName;
        const char* signature;
        std::string logLine;
    };
    // The first three rows each change one part: the class, the case of one letter in the method
    // name, the signature. In the last row all three are null and print as empty, which leaves
    // just the dot between class and method.
    const Case cases[] = {
        {"org/test/Other", "exact", kSig,
         "HostHelper: no static method org/test/Other.exact(Ljava/lang/String;)V"},
        {kClass, "Exact", kSig,
         "HostHelper: no static method org/test/HostHelperTest.Exact(Ljava/lang/String;)V"},
        {kClass, "exact", "(I)V", "HostHelper: no static method org/test/HostHelperTest.exact(I)V"},
        {nullptr, nullptr, nullptr, "HostHelper: no static method ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        // Cleared for each row, because the comparison below expects exactly one line.
        LogSink::instance().clear();
        HostHelper::MethodInfo info;
        EXPECT_FALSE(host().findStaticMethod(info, c.className, c.methodName, c.signature));
        EXPECT_FALSE(info.found);
        EXPECT_EQ(LogSink::instance().lines(), std::vector<std::string>{c.logLine});
        // Calling through an info that was not found does nothing, and the bool form answers
        // false.
        host().callStaticVoid(info, {"ignored"});
        EXPECT_FALSE(host().callStaticBool(info, {}));
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(HostHelperTest, ABoolMethodAnswersTheCaller) {
    bool session = false;
    // The handler reads session by reference on each call, so the same info answers false first
    // and true after the change.
    host().registerStaticBoolMethod(kClass, "isLogin", "()Z", [&](const auto&) { return session; });
    HostHelper::MethodInfo info;
    ASSERT_TRUE(host().findStaticMethod(info, kClass, "isLogin", "()Z"));
    EXPECT_FALSE(host().callStaticBool(info, {}));
    session = true;
    EXPECT_TRUE(host().callStaticBool(info, {}));
}

TEST_F(HostHelperTest, HostStringsCarryUtf8AndNull) {
    const std::string text = "\xe9\xbe\x99 {\"a\":1}";
    HostString s = HostHelper::newHostString(text);
    EXPECT_FALSE(s.isNull());
    EXPECT_EQ(HostHelper::toUtf8(s), text);
    // An empty string still has a value, which sets it apart from a null one.
    EXPECT_TRUE(HostHelper::newHostString("").text().has_value());
    HostString null;
    EXPECT_TRUE(null.isNull());
    // Null converts to "" as well, so after conversion the two look alike and only the HostString
    // can tell them apart.
    EXPECT_EQ(HostHelper::toUtf8(null), "");
}

}  // namespace
}  // namespace engine
