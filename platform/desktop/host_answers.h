#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>
#include <string>

namespace desktop {

// The simulated host's ad services: answers the game's video questions as
// the launch options say, a little later and on the game thread, like a
// phone host would.
class HostAnswers {
public:
    struct Settings {
        bool videoAvailable = true;
        bool videoWatched = true;
        // A host that never answers a video question at all.
        bool silent = false;
    };

    explicit HostAnswers(Settings settings) : settings_(settings) {}

    // Looks at every message the game sends.
    void react(const std::string& message);
    // A purchase result, as the platform's store would report it.
    void answerPurchase(int sku, int resultCode);

    // The game asks to quit (the back key on the title screen).
    std::function<void()> onExitRequest;
    // A banner or an interstitial would show now.
    std::function<void(const std::string& kind)> onAd;

    static constexpr double kAvailabilityDelay = 0.1;
    static constexpr double kVideoLength = 2.0;

private:
    void reactToAdAction(const std::string& type, const std::string& eventcode);
    static void answerLater(double seconds, std::string message);
    using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
    // {"to_group":"Ads_Group","calling_method_name":H,"calling_method_params":{H:{"resultCode":..,"sku":..}}}
    static std::string answer(const char* handler, int resultCode, const std::function<void(Writer&)>& sku);
    static std::string answer(const char* handler, int resultCode, const std::string& sku);

    Settings settings_;
};

}  // namespace desktop
