/*
 * Turns typed ad and analytics calls into key-value messages for the host, and turns the host's
 * JSON answers back into typed results. Outgoing calls look up a text for their enum value, pass
 * through sendAdActionOpt or sendUserActionsOpt, and end in sendWithParams, which leaves out
 * absent fields. A request that expects an answer carries the name of a handler registered by the
 * constructor. That handler parses the message with parseAnswer and hands the sku and result code
 * to a pure virtual method, so the subclass decides what an answer means.
 */
#include "SDKApi.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <initializer_list>
#include <utility>

#include "MessageBridge.h"
#include "engine/platform/log.h"

namespace {

// Serves both as the group the handlers are registered under and as the to_group of outgoing ad
// messages.
constexpr const char* kAdsGroup = "Ads_Group";
constexpr const char* kUserGroup = "User_Group";

// This table and the three others are indexed directly by their enum value, so entries must keep
// the enum's order: Banner_Daily is 2 and picks the third text.
constexpr const char* kBannerTexts[] = {"Banner_Main", "Banner_Map",  "Banner_Daily", "Banner_Life",
                                        "Banner_Shop", "Banner_Spin", "Banner_Game",  "Banner_Success",
                                        "Banner_Fail", "Banner_Pause"};
constexpr const char* kInterstitialTexts[] = {
    "Interstitial_Main",   "Interstitial_Map",    "Interstitial_Daily",     "Interstitial_Life",
    "Interstitial_Shop",   "Interstitial_Spin",   "Interstitial_Success_1", "Interstitial_Success_2",
    "Interstitial_Fail_1", "Interstitial_Fail_2", "Interstitial_Pause"};
constexpr const char* kVideoTexts[] = {"Video_Coin", "Video_Life", "Video_Step", "Video_Spin"};

// Null when the value is no object or lacks the name. Both are checked first because rapidjson's
// operator[] requires an object and an existing member.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    return object.IsObject() && object.HasMember(name) ? &object[name] : nullptr;
}

// Like member, but also null when the value found is not an object, so parseAnswer can step down
// level by level.
const rapidjson::Value* objectMember(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = member(object, name);
    return value && value->IsObject() ? value : nullptr;
}
constexpr const char* kNativeTexts[] = {"Native_Start", "Native_Back", "Native_Exit"};

using Field = std::pair<const char*, const engine::Value*>;

// Present values go into the parameters under their key; null ones stay out.
void sendWithParams(const char* method, std::initializer_list<Field> fields) {
    engine::ValueMap params;
    for (const auto& [key, value] : fields)
        if (value) params[key] = *value;
    // Takes over the map's contents, and stays alive on the stack until SendHostMessage returns.
    engine::Value dictionary(std::move(params));
    SendHostMessage(method, &dictionary);
}

// A null argument means that the key is absent from the message, which differs from sending an
// empty text.
void sendAdActions(const engine::Value* toGroup, const engine::Value* type, const engine::Value* eventcode,
                   const engine::Value* toBeCalled, const engine::Value* info) {
    sendWithParams("sendAdActions", {{"to_group", toGroup},
                                     {"type", type},
                                     {"eventcode", eventcode},
                                     {"to_be_called", toBeCalled},
                                     {"info", info}});
}

void sendUserActions(const engine::Value* toGroup, const engine::Value* eventcode,
                     const engine::Value* toBeCalled, const engine::Value* info) {
    sendWithParams(
        "userActions",
        {{"to_group", toGroup}, {"eventcode", eventcode}, {"to_be_called", toBeCalled}, {"info", info}});
}

// The defaults describe an answer that could not be read. Since success is tested as resultCode ==
// 1, the -1 counts as a failure.
struct Answer {
    bool found = false;  // the handler's member was there and was read
    int resultCode = -1;
    int intSku = -1;
    std::string textSku;
};

// Reads calling_method_params.<handler>.{resultCode, sku}; anything missing
// or of another type keeps its default.
Answer parseAnswer(const std::string& message, const char* handler, const char* errorFormat, bool intSku) {
    // For example, {"calling_method_params":{"VideoCallBack":{"resultCode":1,"sku":"Video_Coin"}}}
    // read with handler "VideoCallBack" gives found true, resultCode 1 and textSku "Video_Coin".
    // The sku is copied into a std::string because the document it comes from ends with this
    // function.
    Answer answer;
    if (message.empty()) return answer;
    rapidjson::Document doc;
    doc.Parse(message.c_str());
    if (doc.HasParseError()) {
        // errorFormat needs exactly one %s, which receives the parser's error text.
        engine::log(errorFormat, rapidjson::GetParseError_En(doc.GetParseError()));
        return answer;
    }
    const rapidjson::Value* params = objectMember(doc, "calling_method_params");
    const rapidjson::Value* body = params ? objectMember(*params, handler) : nullptr;
    if (!body) return answer;
    answer.found = true;
    const rapidjson::Value* code = member(*body, "resultCode");
    if (code && code->IsInt()) answer.resultCode = code->GetInt();
    if (const rapidjson::Value* sku = member(*body, "sku")) {
        // The caller chooses which type of sku it expects; one of the other type is ignored and
        // the default stays.
        if (intSku && sku->IsInt()) answer.intSku = sku->GetInt();
        if (!intSku && sku->IsString()) answer.textSku = sku->GetString();
    }
    return answer;
}

}  // namespace

// Each handler name has to match the key its method passes to parseAnswer, and for videos and
// rewards also the name sent as to_be_called. Note that "hasReward" leads to hasRewardCallBack.
SDKApi::SDKApi() {
    AddHandler(kAdsGroup, "VideoCallBack", [this](const std::string& m) { VideoCallBack(m); });
    AddHandler(kAdsGroup, "BuyCallBack", [this](const std::string& m) { BuyCallBack(m); });
    AddHandler(kAdsGroup, "hasReward", [this](const std::string& m) { hasRewardCallBack(m); });
}

// The handlers capture this, so they must be gone before the object is.
SDKApi::~SDKApi() { RemoveHandlers(kAdsGroup); }

// No range check here or in the three lookups below: the argument must be one of the declared
// enumerators.
const char* SDKApi::bannerText(BannerType type) { return kBannerTexts[type]; }
const char* SDKApi::interstitialText(InterstitialType type) { return kInterstitialTexts[type]; }
const char* SDKApi::videoText(VideoType type) { return kVideoTexts[type]; }
const char* SDKApi::nativeText(NativeADType type) { return kNativeTexts[type]; }

void SDKApi::addBannerEvent(BannerType type) { sendAdActionOpt("Banner", bannerText(type), ""); }

void SDKApi::addInterstitialEvent(InterstitialType type) {
    sendAdActionOpt("Interstitial", interstitialText(type), "");
}

void SDKApi::addNativeEvent(NativeADType type) { sendAdActionOpt("Native", nativeText(type), ""); }

void SDKApi::addVideoEvent(VideoType type) { sendAdActionOpt("Video", videoText(type), "VideoCallBack"); }

// Asks about a video under the same text that addVideoEvent uses to play it; the "Reward" type and
// the handler name tell the two requests apart.
void SDKApi::hasRewardEvent(VideoType type) { sendAdActionOpt("Reward", videoText(type), "hasReward"); }

// Null becomes an empty text, since a std::string must not be built from a null pointer.
void SDKApi::addADmengEvent(const char* text) { sendAdActionOpt("ADmeng", text ? text : "", ""); }

void SDKApi::addUserEvent(const std::string& event, const std::string& info) {
    sendUserActionsOpt(event, "", info);
}

// An empty toBeCalled drops that key, while eventcode is sent even when empty.
// addBannerEvent(Banner_Map) therefore sends to_group, type "Banner" and eventcode "Banner_Map",
// and nothing else.
void SDKApi::sendAdActionOpt(const std::string& type, const std::string& eventcode,
                             const std::string& toBeCalled) {
    engine::Value group(kAdsGroup), typeValue(type), code(eventcode), callback(toBeCalled);
    sendAdActions(&group, &typeValue, &code, toBeCalled.empty() ? nullptr : &callback, nullptr);
}

// Both toBeCalled and info are dropped when empty; the event name is always sent.
void SDKApi::sendUserActionsOpt(const std::string& event, const std::string& toBeCalled,
                                const std::string& info) {
    engine::Value group(kUserGroup), code(event), callback(toBeCalled), infoValue(info);
    sendUserActions(&group, &code, toBeCalled.empty() ? nullptr : &callback,
                    info.empty() ? nullptr : &infoValue);
}

void SDKApi::VideoCallBack(const std::string& message) {
    engine::log("VideoCallBack :: VideoCallBack");
    engine::log("SDKApi :: videoCallBack&&&&&&&&&&&&&&&&&");
    Answer answer = parseAnswer(message, "VideoCallBack", "GetParseError %s\n", false);
    if (answer.found) engine::log(answer.resultCode == 1 ? "播放成功" : "播放失败");
    // Reached for unreadable messages too, with resultCode -1, so the subclass hears of every
    // answer and can end its wait.
    getVideoResult(answer.textSku, answer.resultCode);
}

// Purchases carry an integer sku, unlike the two video answers; a text sku would leave intSku at
// -1.
void SDKApi::BuyCallBack(const std::string& message) {
    engine::log("SDKApi :: BuyCallBack");
    Answer answer = parseAnswer(message, "BuyCallBack", "GetParseError %s\n", true);
    if (answer.found) engine::log(answer.resultCode == 1 ? "购买成功" : "购买失败");
    getBuyResult(answer.intSku, answer.resultCode);
}

void SDKApi::hasRewardCallBack(const std::string& message) {
    engine::log("hasRewardCallBack :: hasRewardCallBack");
    engine::log("SDKApi :: hasRewardCallBack&&&&&&&&&&&&&&&&&");
    Answer answer = parseAnswer(message, "hasReward", "hasReward %s\n", false);
    if (answer.found) engine::log(answer.resultCode == 1 ? "播放成功" : "播放失败");
    getRewardResult(answer.textSku, answer.resultCode);
}
