/*
 * Declares the ad kinds and the abstract class that exchanges messages about them with the host.
 * Calls go out through the add and request methods; answers enter through private handlers and
 * reach a subclass through three pure virtual result methods.
 */
#pragma once

#include <string>

// The values index the text table in the source file, so a new entry needs its text at the same
// position. The same holds for the three enums below.
enum BannerType {
    Banner_Main,
    Banner_Map,
    Banner_Daily,
    Banner_Life,
    Banner_Shop,
    Banner_Spin,
    Banner_Game,
    Banner_Success,
    Banner_Fail,
    Banner_Pause,
};

enum InterstitialType {
    Interstitial_Main,
    Interstitial_Map,
    Interstitial_Daily,
    Interstitial_Life,
    Interstitial_Shop,
    Interstitial_Spin,
    Interstitial_Success_1,
    Interstitial_Success_2,
    Interstitial_Fail_1,
    Interstitial_Fail_2,
    Interstitial_Pause,
};

enum VideoType { Video_Coin, Video_Life, Video_Step, Video_Spin };

enum NativeADType { Native_Start, Native_Back, Native_Exit };

// Builds the ad and analytics messages for the host and reads its answers.
// Creating one registers the answer handlers; destroying it removes them.
class SDKApi {
public:
    SDKApi();
    virtual ~SDKApi();
    // Copying is ruled out because the registered handlers hold this object's address.
    SDKApi(const SDKApi&) = delete;
    SDKApi& operator=(const SDKApi&) = delete;

    virtual void addBannerEvent(BannerType type);
    virtual void addInterstitialEvent(InterstitialType type);
    virtual void addNativeEvent(NativeADType type);
    virtual void addVideoEvent(VideoType type);
    // In all three result methods 1 means success and -1 that no code could be read; the sku may
    // then be missing as well.
    virtual void getVideoResult(const std::string& sku, int resultCode) = 0;
    virtual void getBuyResult(int sku, int resultCode) = 0;
    virtual void getRewardResult(const std::string& sku, int resultCode) = 0;

    // Not virtual, so a subclass that filters the add methods above does not filter this one.
    void hasRewardEvent(VideoType type);
    void addADmengEvent(const char* text);
    void addUserEvent(const std::string& event, const std::string& info);

    static const char* bannerText(BannerType type);
    static const char* interstitialText(InterstitialType type);
    static const char* videoText(VideoType type);
    static const char* nativeText(NativeADType type);

protected:
    void sendAdActionOpt(const std::string& type, const std::string& eventcode,
                         const std::string& toBeCalled);
    void sendUserActionsOpt(const std::string& event, const std::string& toBeCalled, const std::string& info);

private:
    void VideoCallBack(const std::string& message);
    void BuyCallBack(const std::string& message);
    void hasRewardCallBack(const std::string& message);
};
