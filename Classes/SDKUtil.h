#pragma once

#include <string>

#include "SDKApi.h"
#include "engine/core/object.h"

// The one SDK object the screens call; ads stay away from new players. A video
// request is remembered with its screen until its answer: the first matching
// answer goes to that screen (watched or, when it asked, not watched), any
// other is logged and dropped, so a watched video pays once. Availability goes
// to the screen that asked last, each time.
class SDKUtil : public SDKApi {
public:
    using VideoCallback = void (engine::Object::*)();
    using RewardCallback = bool (engine::Object::*)(int resultCode);

    static SDKUtil* getInstance();

    void addBannerEvent(BannerType type) override;
    void addInterstitialEvent(InterstitialType type) override;
    void addVideoEvent(VideoType type) override;

    void playVideo(engine::Object* target, VideoCallback callback, VideoType type,
                   VideoCallback notWatched = nullptr);
    void hasVideo(engine::Object* target, RewardCallback callback);

    void getVideoResult(const std::string& sku, int resultCode) override;
    void getRewardResult(const std::string& sku, int resultCode) override;
    void getBuyResult(int sku, int resultCode) override;

    // A video request waits for its answer.
    bool m_isPlaying = false;
    int m_loseAdCount = 0;
    int m_winAdCount = 0;

private:
    // New players see no banner or interstitial.
    static bool adsAllowed();
    // Null (logged) when the screen has gone away since it asked.
    static engine::Object* liveTarget(const engine::WeakRef<engine::Object>& target, const char* what);
    // False for an answer that names another of the game's videos than the one asked for.
    bool answersRequest(const std::string& sku) const;

    // Not owning: a screen that has closed is simply skipped.
    engine::WeakRef<engine::Object> m_videoTarget;
    VideoCallback m_videoCallback = nullptr;
    VideoCallback m_notWatchedCallback = nullptr;
    VideoType m_videoType = Video_Coin;
    engine::WeakRef<engine::Object> m_rewardTarget;
    RewardCallback m_rewardCallback = nullptr;
};
