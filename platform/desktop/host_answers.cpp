/*
 * Plays the part of the host's ad and purchase services. react() picks the ad actions out of the
 * game's JSON messages, and reactToAdAction() either queues a JSON answer or calls a callback of
 * the host. Answers travel through the director's queue as DelayedDelivery objects, which wait for
 * their time on the game clock and then go to HostInbox.
 */
#include "platform/desktop/host_answers.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "platform/host_inbox.h"

namespace desktop {
namespace {

// Delivers a message once the game clock has reached its time; until then it
// waits one frame at a time in the director's queue.
struct DelayedDelivery {
    // A time on the game clock, not a delay: answerLater adds the delay to the time of posting.
    double due;
    std::string message;
    void operator()() const {
        engine::Director& director = engine::Director::instance();
        // The small allowance absorbs rounding: six frames of 1/60 s may add up to a hair under
        // 0.1 and would otherwise cost one more frame.
        if (director.gameTime() + 1e-9 < due) {
            director.post(*this);
            return;
        }
        if (!HostInbox::instance().deliverMessage(message))
            engine::log("HostAnswers: nobody listens for %s", message.c_str());
    }
};

// A missing member and one that is not a string both give an empty string, which matches none of
// the names compared here. `object` must be a JSON object, which react() checks before each use.
std::string member(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

}  // namespace

void HostAnswers::react(const std::string& message) {
    rapidjson::Document doc;
    if (doc.Parse(message.c_str()).HasParseError() || !doc.IsObject()) return;
    if (member(doc, "calling_method_name") != "sendAdActions") return;
    auto params = doc.FindMember("calling_method_params");
    if (params == doc.MemberEnd() || !params->value.IsObject()) return;
    reactToAdAction(member(params->value, "type"), member(params->value, "eventcode"));
}

void HostAnswers::reactToAdAction(const std::string& type, const std::string& eventcode) {
    // Silence covers the two video questions; banners, interstitials and the exit request still
    // reach their callbacks.
    if (settings_.silent && (type == "Reward" || type == "Video")) {
        engine::log("HostAnswers: %s %s left unanswered", type.c_str(), eventcode.c_str());
        return;
    }
    if (type == "Reward") {
        // The eventcode goes back as the answer's sku, so the answer names what was asked about.
        answerLater(kAvailabilityDelay, answer("hasReward", settings_.videoAvailable ? 1 : 0, eventcode));
    } else if (type == "Video") {
        answerLater(kVideoLength, answer("VideoCallBack", settings_.videoWatched ? 1 : 0, eventcode));
    } else if (type == "Banner" || type == "Interstitial") {
        if (onAd) onAd(eventcode);
    } else if (type == "ADmeng" && eventcode == "EXIT") {
        if (onExitRequest)
            onExitRequest();
        else
            engine::log("HostAnswers: the game asks to quit; no prompt without a window");
    }
}

void HostAnswers::answerPurchase(int sku, int resultCode) {
    // The sku is written as a JSON number here and as a string in the ad answers, which is why
    // answer() takes a function to write it.
    answerLater(0, answer("BuyCallBack", resultCode, [sku](Writer& w) { w.Int(sku); }));
}

std::string HostAnswers::answer(const char* handler, int resultCode,
                                const std::function<void(Writer&)>& sku) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("to_group");
    w.String("Ads_Group");
    w.Key("calling_method_name");
    w.String(handler);
    w.Key("calling_method_params");
    w.StartObject();
    // The handler's name appears twice: as the method to call and as the key that holds its
    // result.
    w.Key(handler);
    w.StartObject();
    w.Key("resultCode");
    w.Int(resultCode);
    w.Key("sku");
    sku(w);
    w.EndObject();
    w.EndObject();
    w.EndObject();
    return buffer.GetString();
}

std::string HostAnswers::answer(const char* handler, int resultCode, const std::string& sku) {
    return answer(handler, resultCode, [&sku](Writer& w) { w.String(sku.c_str()); });
}

void HostAnswers::answerLater(double seconds, std::string message) {
    engine::Director& director = engine::Director::instance();
    director.post(DelayedDelivery{director.gameTime() + seconds, std::move(message)});
}

}  // namespace desktop
