/*
 * Checks both directions of the JSON traffic with the host. Incoming texts go through
 * ReceiveHostMessage and must reach at most one handler, chosen by group and method name. Outgoing
 * trees go through SendHostMessage and are read back from a recorder. The handlers sit in one list
 * shared by the whole process, so the fixture takes its groups out after each test.
 */
#include <gtest/gtest.h>

#include "MessageBridge.h"
#include "host_recorder.h"

namespace {

void deliver(const std::string& text) { ReceiveHostMessage(engine::HostHelper::newHostString(text)); }

class MessageBridgeTest : public ::testing::Test {
protected:
    // The callbacks made by record() hold a pointer to this fixture. A handler left in the list
    // would call into a destroyed object during a later test.
    void TearDown() override {
        RemoveHandlers("G1");
        RemoveHandlers("G2");
    }
    std::vector<std::string> calls;
    // Each call is noted as who:text, so one vector shows which handler ran, in what order and
    // with what text.
    BridgeHandler::Callback record(const std::string& who) {
        return [this, who](const std::string& text) { calls.push_back(who + ":" + text); };
    }
};

TEST_F(MessageBridgeTest, OnlyTheFirstExactMatchRuns) {
    AddHandler("G1", "run", record("first"));
    AddHandler("G1", "run", record("second"));
    AddHandler("G1", "Run", record("capital"));
    const std::string text =
        R"({"to_group":"G1","calling_method_name":"run","calling_method_params":{"a":"b"}})";
    deliver(text);
    // RUN and g1 differ from registered names only in case, so neither message may find a handler.
    deliver(R"({"to_group":"G1","calling_method_name":"RUN"})");
    deliver(R"({"to_group":"g1","calling_method_name":"run"})");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "first:" + text);  // the whole message, not only its parameters
}

TEST_F(MessageBridgeTest, DropsMalformedAndIncompleteMessages) {
    AddHandler("G1", "run", record("h"));
    testing::internal::CaptureStderr();
    deliver("{not json");
    std::string err = testing::internal::GetCapturedStderr();
    // A result of 0 from rfind with start 0 means the output begins with this prefix; the parser's
    // wording after it is left open.
    EXPECT_EQ(err.rfind("error: on line 1: ", 0), 0u) << err;
    // In turn: no group, no method name, a number as group, an array at the top and an empty text.
    for (const char* text : {R"({"calling_method_name":"run"})", R"({"to_group":"G1"})",
                             R"({"to_group":1,"calling_method_name":"run"})", R"([1,2])", ""})
        deliver(text);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageBridgeTest, RemovingAGroupKeepsTheOthersInOrder) {
    AddHandler("G2", "a", record("a"));
    AddHandler("G1", "x", record("x"));
    AddHandler("G2", "b", record("b"));
    RemoveHandlers("G1");
    std::vector<std::string> names;
    // Other groups may have handlers in the shared list, so only G2 is compared. Taking x out from
    // between a and b must not swap them.
    for (const BridgeHandler& h : MessageBridge::handlers())
        if (h.group == "G2") names.push_back(h.name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    deliver(R"({"to_group":"G1","calling_method_name":"x"})");
    EXPECT_TRUE(calls.empty());
}

TEST(SendHostMessage, ConvertsOnlyDictionariesArraysAndStrings) {
    HostRecorder host;
    engine::ValueMap params{{"name", "coin"},
                            {"count", 5},
                            {"flag", true},
                            {"list", engine::ValueVector{"a", 1, engine::ValueMap{}}}};
    engine::Value tree(params);
    SendHostMessage("userActions", &tree);
    SendHostMessage("", &tree);
    SendHostMessage("plain", nullptr);
    // Three calls leave two texts: the one with the empty method name is not sent.
    ASSERT_EQ(host.texts.size(), 2u);
    EXPECT_EQ(host.texts[0].find(' '), std::string::npos);  // compact
    engine::Value sent = host.params(0);
    EXPECT_EQ(sent.stringAt("name"), "coin");
    // Numbers and flags are dropped together with their keys. In the list the 1 goes while the
    // empty dictionary stays, so three entries become two.
    EXPECT_EQ(sent.find("count"), nullptr);
    EXPECT_EQ(sent.find("flag"), nullptr);
    EXPECT_EQ(sent.find("list")->toJson(), R"(["a",{}])");
    // Without a tree the parameter key is left out altogether.
    EXPECT_EQ(host.texts[1], R"({"calling_method_name":"plain"})");
}

TEST(SendHostMessage, WritesNonAsciiAsEscapes) {
    HostRecorder host;
    engine::Value tree(engine::ValueMap{{"info", "购买"}});
    SendHostMessage("m", &tree);
    ASSERT_EQ(host.texts.size(), 1u);
    // Each character is one UTF-16 unit, written as four upper-case hex digits: 购 is 8D2D and 买 is
    // 4E70.
    EXPECT_NE(host.texts[0].find(R"(\u8D2D\u4E70)"), std::string::npos) << host.texts[0];
    EXPECT_EQ(host.params(0).stringAt("info"), "购买");
}

}  // namespace
