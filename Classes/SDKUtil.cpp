#include "SDKUtil.h"

#include <memory>

#include "StoreKeys.h"
#include "engine/platform/log.h"
#include "engine/store/settings_store.h"

SDKUtil* SDKUtil::getInstance() {
    static std::unique_ptr<SDKUtil> instance(new SDKUtil());
    return instance.get();
}

bool SDKUtil::adsAllowed() { return engine::SettingsStore::instance().getInt(StoreKeys::kLockNum, 1) > 5; }

void SDKUtil::addBannerEvent(BannerType type) {
    if (adsAllowed()) SDKApi::addBannerEvent(type);
}

void SDKUtil::addInterstitialEvent(InterstitialType type) {
    if (adsAllowed()) SDKApi::addInterstitialEvent(type);
}

void SDKUtil::addVideoEvent(VideoType type) { SDKApi::addVideoEvent(type); }

void SDKUtil::playVideo(engine::Object* target, VideoCallback callback, VideoType type) {
    if (m_isPlaying) engine::log("this is already play!");
    m_isPlaying = true;
    m_target = engine::WeakRef<engine::Object>(target);
    m_videoCallback = callback;
    addVideoEvent(type);
}

void SDKUtil::hasVideo(engine::Object* target, RewardCallback callback) {
    m_target = engine::WeakRef<engine::Object>(target);
    m_rewardCallback = callback;
}

engine::Object* SDKUtil::liveTarget(const char* what) const {
    engine::Object* target = m_target.get();
    if (!target) engine::log("SDKUtil: %s answer for a screen that has closed, dropped", what);
    return target;
}

void SDKUtil::getVideoResult(const std::string&, int resultCode) {
    m_isPlaying = false;
    if (resultCode != 1) {
        engine::log("fail");
        return;
    }
    if (!m_videoCallback) return;
    if (engine::Object* target = liveTarget("video")) (target->*m_videoCallback)();
}

void SDKUtil::getRewardResult(const std::string&, int resultCode) {
    m_isPlaying = false;
    engine::log("getRewardResult");
    if (!m_rewardCallback) return;
    if (engine::Object* target = liveTarget("reward")) (target->*m_rewardCallback)(resultCode);
}

void SDKUtil::getBuyResult(int sku, int resultCode) {
    m_isPlaying = false;
    if (resultCode != 1) {
        engine::log("fail");
        return;
    }
    addUserEvent("pay", std::to_string(sku));
}
