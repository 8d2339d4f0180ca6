#pragma once

#include <string>

#include "SDKApi.h"
#include "engine/core/weak_callback.h"

// The one SDK object the screens call; ads stay away from new players. A video
// request is remembered with its screen until its answer: the first video
// answer goes to that screen (watched or, when it asked, not watched), whatever
// form the host gives its sku; a video answer with no request open is logged and
// dropped, so a watched video pays once. Availability goes to the screen that
// asked last, each time.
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

    // Set by playVideo, cleared by every answer; only warns of a second request.
    bool m_isPlaying = false;
    // A video request waits for its answer; other answers leave it open.
    bool m_videoAsked = false;
    int m_loseAdCount = 0;
    int m_winAdCount = 0;

private:
    // New players see no banner or interstitial.
    static bool adsAllowed();

    // Weak: a screen that has closed is skipped, with a log line.
    engine::WeakCallback<> m_watched;
    engine::WeakCallback<> m_notWatched;
    engine::WeakCallback<int> m_available;
};
