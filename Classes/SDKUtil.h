#pragma once

#include <string>

#include "SDKApi.h"
#include "engine/core/weak_callback.h"

// The one SDK object the screens call; ads stay away from new players. A video
// request is remembered with its screen until its answer: the first matching
// answer goes to that screen (watched or, when it asked, not watched), any
// other is logged and dropped, so a watched video pays once. Availability goes
// to the screen that asked last, each time.
class SDKUtil : public SDKApi {
public:
    static SDKUtil* getInstance();

    void addBannerEvent(BannerType type) override;
    void addInterstitialEvent(InterstitialType type) override;
    void addVideoEvent(VideoType type) override;

    void playVideo(engine::WeakCallback<> watched, VideoType type, engine::WeakCallback<> notWatched = {});
    // The screen is given the availability's result code.
    void hasVideo(engine::WeakCallback<int> available);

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
    // False for an answer that names another of the game's videos than the one asked for.
    bool answersRequest(const std::string& sku) const;

    // Weak: a screen that has closed is skipped, with a log line.
    engine::WeakCallback<> m_watched;
    engine::WeakCallback<> m_notWatched;
    VideoType m_videoType = Video_Coin;
    engine::WeakCallback<int> m_available;
};
