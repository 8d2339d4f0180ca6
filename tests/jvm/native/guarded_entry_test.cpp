/*
 * Throws from inside a guarded body and checks the log line and the fallback value, then checks
 * that a body that returns keeps its own answer.
 */
#include "engine/jni/guarded_entry.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "engine/platform/log.h"

namespace {

// What escapes an entry's body is logged and the entry answers its safe value.
TEST(GuardedEntry, AnExceptionBecomesALogLineAndTheSafeAnswer) {
    struct Case {
        void (*raise)();
        const char* line;
    };
    const Case cases[] = {
        {[] { throw std::bad_alloc(); }, "GameActivity.nativeFrame failed: std::bad_alloc"},
        {[] { throw std::runtime_error("no room"); }, "GameActivity.nativeFrame failed: no room"},
        {[] { throw 7; }, "GameActivity.nativeFrame failed: an unknown C++ exception"},
    };
    engine::LogSink& log = engine::LogSink::instance();
    for (const Case& c : cases) {
        log.clear();
        // The body would answer 1, so -1 can come only from the fallback argument.
        int answer = guardedEntry("GameActivity.nativeFrame", -1, [&] {
            c.raise();
            return 1;
        });
        EXPECT_EQ(answer, -1);
        // An empty log must end the test here, since back() on an empty list is undefined.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().back(), c.line);
    }
    EXPECT_EQ(guardedEntry("GameActivity.nativeLaunch", false, [] { return true; }), true);
}

}  // namespace
