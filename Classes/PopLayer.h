#pragma once

#include <functional>
#include <vector>

#include "ButtonTable.h"
#include "GameTypes.h"
#include "PopupPictures.h"
#include "engine/core/weak_callback.h"
#include "engine/render/color_layer.h"

class FunnyNumber;
namespace engine {
class Sprite;
struct Touch;
}  // namespace engine

enum PopLayerType {
    Pop_Pause = 106,
    Pop_Shopping = 121,
    Pop_PlayOn = 129,
    Pop_RateStar = 136,
};

// The popup the game frame opens over a running level: pause, shop, play-on
// or rate, chosen at creation. A darkened full screen that takes every touch,
// with one background carrying the buttons.
class PopLayer : public engine::ColorLayer {
public:
    // The play-ons one shop item buys, and its price.
    struct Offer {
        int count;
        int price;
    };
    static constexpr int kPlayOnItem = 6;
    static constexpr int kSourcePlayOn = 2;
    static constexpr int kBadgePlusTag = 1;
    static constexpr int kGlowTag = 155;

    static PopLayer* create(PopLayerType type, engine::WeakCallback<> first, engine::WeakCallback<> second,
                            GameMode mode);
    bool init(PopLayerType type, const engine::WeakCallback<>& first, const engine::WeakCallback<>& second,
              GameMode mode);
    const char* typeName() const override { return "PopLayer"; }

    void setIsPopLayer(bool* popupOpen) { m_popupOpen = popupOpen; }
    void setPauseInfo(bool* soundOn, bool* musicOn);
    void setPlayOnInfo(FunnyNumber* coinCounter, engine::WeakCallback<> giveUp,
                       engine::WeakCallback<> playOn);
    void setShoppingInfo(FunnyNumber* coinCounter, int itemKind, const engine::WeakCallback<>& afterPurchase,
                         engine::WeakCallback<> giveUp, engine::WeakCallback<> playOn, int source);
    void setRateInfo(engine::WeakCallback<> done);

    void clickdownSound();
    void playOn();
    void buyGameItems(int count);
    void notEnoughCoin();
    void rateStars();
    void resumeBackGroundMusic();
    void setPlayOnCounts(int count);
    bool hasRewardVideo(int code);
    void stepVideoResult();

    // --- read by the tests and the driver ---
    PopLayerType type() const { return m_type; }
    bool isHandled() const { return !m_buttons.isReady(); }
    engine::Sprite* background() const { return m_background; }
    // The sprite of the button at that place of the table of its kind, or null.
    engine::Sprite* button(int index) const;
    engine::Sprite* badge() const { return m_badge; }
    int playOnCount() const { return m_playOnCount; }

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    PopLayer() = default;

    void createBackground();
    void listen();
    // Guarded: acts only once per popup, together with every other guarded button.
    ButtonTable::Row& addButton(engine::Sprite* sprite, engine::Vec2 position, float normal, float pressed,
                                std::function<void()> act);
    engine::Sprite* addFrame(const char* frame, engine::Vec2 position, int z = 0);

    void initPauseLayer();
    void initPlayOnLayer();
    void initShoppingLayer();
    void greyOutOffersBeyondReach();
    void showBalance();
    void initRateStar();
    void leaveForMap();
    void continueLevel();
    void giveUp();
    void watchVideo();
    void hideVideoButton();
    void closeShop();
    void rate();
    void closeRate();
    // A popup of another kind in this one's place; this one goes.
    PopLayer* handOver(PopLayerType type);
    void clearPopupOpen();

    // First, so that its atlases are there for the pictures and go after them.
    PopupPictures m_pictures;
    PopLayerType m_type = Pop_Pause;
    GameMode m_mode = Mode_Survival;
    engine::WeakCallback<> m_giveUp;
    engine::WeakCallback<> m_playOn;
    engine::WeakCallback<> m_done;
    bool m_soundOn = false;
    bool* m_popupOpen = nullptr;
    bool* m_frameSoundOn = nullptr;
    engine::Sprite* m_background = nullptr;
    float m_baseScale = 1;
    ButtonTable m_buttons{ButtonTable::Release::Pressed};

    FunnyNumber* m_coinCounter = nullptr;
    int m_source = 0;
    std::vector<Offer> m_offers;

    int m_playOnCount = 0;
    engine::Sprite* m_badge = nullptr;
    engine::Sprite* m_badgeDisc = nullptr;
    engine::Sprite* m_playOnButton = nullptr;
    engine::Sprite* m_videoButton = nullptr;
};
