/*
 * Answers the game's login, logout, post and session calls from two JSON texts held in memory.
 * install() binds four static methods to one object. Three of them turn their first argument into
 * an event number and queue the answer on the Director, while isLogin returns the session flag at
 * once. A login sets that flag, a logout clears it and a post reads it. A login copies the JSON
 * texts as it runs, so a fixture loaded later shows only from the next login.
 */
#include "platform/desktop/social_plugin.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <sstream>

#include "engine/core/director.h"
#include "engine/core/json_reader.h"
#include "engine/platform/host_helper.h"
#include "engine/platform/log.h"
#include "platform/desktop/text_numbers.h"
#include "platform/host_inbox.h"

namespace desktop {
namespace {

using Arguments = engine::HostHelper::Arguments;

constexpr int kProfileEvent = 7;
constexpr int kFriendsEvent = 8;

// The writer escapes control characters, so the text holds no null character and later passes
// whole through c_str().
std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// Too few arguments read as an empty string, which requestCode() turns into -1. The string is
// static because a reference to it is returned.
const std::string& argument(const Arguments& args, std::size_t i) {
    static const std::string none;
    return i < args.size() ? args[i] : none;
}

}  // namespace

// The game reads a friend from "data" and from each member after it.
FacebookPlugin::FacebookPlugin()
    : profile_(R"({"id":"1001","name":"Robin"})"),
      friends_(R"({"data":{"id":"2001","name":"Ada"},"friend_2":{"id":"2002","name":"Ben"}})") {}

bool FacebookPlugin::loadFixture(const std::string& path, std::string& error) {
    if (path.empty()) return true;
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the social fixture " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document doc;
    if (std::optional<std::string> why = engine::parseJson(doc, text.str())) {
        error = path + " is not JSON: " + *why;
        return false;
    }
    auto profile = doc.IsObject() ? doc.FindMember("profile") : doc.MemberEnd();
    auto friends = doc.IsObject() ? doc.FindMember("friends") : doc.MemberEnd();
    if (!doc.IsObject() || profile == doc.MemberEnd() || friends == doc.MemberEnd()) {
        error = path + " needs the members \"profile\" and \"friends\"";
        return false;
    }
    // Both members were found before either text is replaced, so a failed load keeps the earlier
    // pair.
    profile_ = compact(profile->value);
    friends_ = compact(friends->value);
    return true;
}

void FacebookPlugin::install() {
    auto& host = engine::HostHelper::instance();
    host.registerStaticMethod(kClassName, "login", "(ILjava/lang/String;)V",
                              [this](const Arguments& args) { login(argument(args, 0)); });
    host.registerStaticMethod(kClassName, "logout", "(I)V",
                              [this](const Arguments& args) { logout(argument(args, 0)); });
    host.registerStaticBoolMethod(kClassName, "isLogin", "()Z",
                                  [this](const Arguments&) { return session_; });
    host.registerStaticMethod(
        kClassName, "postStatus",
        "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        [this](const Arguments& args) { postStatus(argument(args, 0)); });
}

void FacebookPlugin::login(const std::string& code) {
    if (unavailable_) {
        answerLater(requestCode(code), "unavailable");
        return;
    }
    // Set before the answers are queued, so isLogin is already true when "success" arrives. A
    // login with code 5 posts event 5, then 7 and 8.
    session_ = true;
    answerLater(requestCode(code), "success");
    answerLater(kProfileEvent, profile_);
    answerLater(kFriendsEvent, friends_);
}

// Succeeds without a session too, and even when the service is unavailable.
void FacebookPlugin::logout(const std::string& code) {
    session_ = false;
    answerLater(requestCode(code), "success");
}

void FacebookPlugin::postStatus(const std::string& code) {
    answerLater(requestCode(code), unavailable_ ? "unavailable" : session_ ? "success" : "not logged in");
}

// Values outside 0 to 1000 count as no number: "12" gives 12, "1001" and "" give -1, and the
// answer is still posted under -1.
int FacebookPlugin::requestCode(const std::string& text) {
    auto code = parseInteger(text, 0, 1000);
    if (!code) engine::log("FacebookPlugin: request code \"%s\" is not a number", text.c_str());
    return code ? static_cast<int>(*code) : -1;
}

// The closure owns the text, because the pointer handed to the inbox must stay valid when the
// closure runs, after this call has returned.
void FacebookPlugin::answerLater(int event, std::string param) {
    engine::Director::instance().post([event, param = std::move(param)] {
        if (!HostInbox::instance().deliverPluginEvent(event, param.c_str()))
            engine::log("FacebookPlugin: nobody listens for event %d", event);
    });
}

}  // namespace desktop
