/*
 * Passes ad and video requests on to SDKApi and brings the answers back to the screen that asked.
 * Only the latest callbacks are kept, so a new request replaces those of the one before. Banners
 * and interstitials depend on the player's progress; videos do not.
 */
#include "SDKUtil.h"

#include <memory>
#include <utility>

#include "PlayerProgress.h"
#include "engine/platform/log.h"

SDKUtil* SDKUtil::getInstance() {
    static std::unique_ptr<SDKUtil> instance(new SDKUtil());
    return instance.get();
}

// Read afresh on each request: a stored 5 still blocks ads, 6 allows them.
bool SDKUtil::adsAllowed() { return PlayerProgress().get(StoreKeys::kLockNumOnMap) > 5; }

void SDKUtil::addBannerEvent(BannerType type) {
    if (adsAllowed()) SDKApi::addBannerEvent(type);
}

void SDKUtil::addInterstitialEvent(InterstitialType type) {
    if (adsAllowed()) SDKApi::addInterstitialEvent(type);
}

void SDKUtil::addVideoEvent(VideoType type) { SDKApi::addVideoEvent(type); }

void SDKUtil::playVideo(engine::WeakCallback<> watched, VideoType type, engine::WeakCallback<> notWatched) {
    if (m_isPlaying) engine::log("this is already play!");
    m_isPlaying = true;
    m_watched = std::move(watched);
    m_notWatched = std::move(notWatched);
    // Set before the request goes out, so that an answer arriving during the call is accepted.
    m_videoAsked = true;
    addVideoEvent(type);
}

void SDKUtil::hasVideo(engine::WeakCallback<int> available) { m_available = std::move(available); }

void SDKUtil::getVideoResult(const std::string&, int resultCode) {
    m_isPlaying = false;
    if (resultCode != 1) engine::log("fail");
    if (!m_videoAsked) {
        engine::log("SDKUtil: video answer with no video asked for, dropped");
        return;
    }
    // Cleared before the callback runs, so the callback may ask for another video and a repeated
    // answer is dropped.
    m_videoAsked = false;
    (resultCode == 1 ? m_watched : m_notWatched)();
}

void SDKUtil::getRewardResult(const std::string&, int resultCode) {
    m_isPlaying = false;
    engine::log("getRewardResult");
    if (!m_available) {
        engine::log("SDKUtil: reward answer with no screen waiting, dropped");
        return;
    }
    m_available(resultCode);
}

void SDKUtil::getBuyResult(int sku, int resultCode) {
    m_isPlaying = false;
    if (resultCode != 1) {
        engine::log("fail");
        return;
    }
    addUserEvent("pay", std::to_string(sku));
}
