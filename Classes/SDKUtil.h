#pragma once

#include <string>

#include "SDKApi.h"
#include "engine/core/object.h"

// The one SDK object the screens call. It remembers the screen waiting for a
// video answer and calls it back; ads stay away from new players.
class SDKUtil : public SDKApi {
public:
    using VideoCallback = void (engine::Object::*)();
    using RewardCallback = bool (engine::Object::*)(int resultCode);

    static SDKUtil* getInstance();

    void addBannerEvent(BannerType type) override;
    void addInterstitialEvent(InterstitialType type) override;
    void addVideoEvent(VideoType type) override;

    void playVideo(engine::Object* target, VideoCallback callback, VideoType type);
    void hasVideo(engine::Object* target, RewardCallback callback);

    void getVideoResult(const std::string& sku, int resultCode) override;
    void getRewardResult(const std::string& sku, int resultCode) override;
    void getBuyResult(int sku, int resultCode) override;

    bool m_isPlaying = false;
    int m_loseAdCount = 0;
    int m_winAdCount = 0;

private:
    // New players see no banner or interstitial.
    static bool adsAllowed();
    // Null when the waiting screen has gone away since it registered.
    engine::Object* liveTarget(const char* what) const;

    // Not owning: a screen that has closed is simply skipped.
    engine::WeakRef<engine::Object> m_target;
    VideoCallback m_videoCallback = nullptr;
    RewardCallback m_rewardCallback = nullptr;
};
