#pragma once

#include <string>

#include "ButtonTable.h"
#include "PopupPictures.h"
#include "SDKUtil.h"
#include "engine/core/node.h"

namespace engine {
class Armature;
class Sprite;
struct Touch;
}  // namespace engine

// What the win and the lose screens share: a darkened full screen that takes
// every touch, a panel from a layout file with a way on and a menu button,
// the companion dragon behind the panel, and the coin video that the menu
// button offers while one is ready.
class ResultLayer : public engine::Node {
public:
    // Up to this unlocked level the way on carries a guide hand.
    static constexpr int kHandLevels = 4;
    // Up to this unlocked level the menu button is the plain one.
    static constexpr int kPlainMenuLevels = 5;
    // From this unlocked level on the menu button acts.
    static constexpr int kMenuActsFrom = 5;
    static constexpr int kVideoCoins = 5;

    // The video answers.
    bool hasVideo(int code);
    void videoResult();
    void videoNotWatched();

    int level() const { return m_level; }
    bool isReady() const { return m_buttons.isReady(); }
    bool offersCoinVideo() const { return m_coinVideo; }
    engine::Node* root() const { return m_root; }
    engine::Node* panel() const { return m_panel; }
    engine::Sprite* onButton() const { return m_onButton; }
    engine::Sprite* menuButton() const { return m_menuButton; }
    engine::Node* dragonNode() const { return m_dragonNode; }

protected:
    ResultLayer() = default;

    // The level, the flags, the dragon and the unlocked level.
    void initData(int level);
    // The dark layer and the layout's root at the centre with its timeline;
    // false (logged) when the layout lacks the panel or a button.
    bool loadLayout(const char* path, int z, bool loop, const char* onButton);
    void usePlainMenu();
    void addGuideHand(engine::Sprite* button);
    // The companion's front animation behind the panel.
    engine::Armature* addDragon(float y, float scale, int animation);
    void askForVideo();
    // Counts this screen in `count`; on an even count `type` shows `delay` seconds in.
    void askForInterstitial(int SDKUtil::*count, InterstitialType type, float delay);
    void listen();
    void popIn();
    void playSound(const char* path) const;

    // The way on (next level, retry) and leaving by the menu without a video.
    virtual void goOn() = 0;
    virtual void backToMenu() = 0;
    virtual bool soundOn() const = 0;
    // After the coin video has paid.
    virtual void addVideoCoins(int) {}

    // First, so that its atlases are there for the pictures and go after them.
    PopupPictures m_pictures;
    int m_level = 0;
    bool m_coinVideo = true;
    bool m_videoPaid = false;
    int m_dragon = 1;
    int m_lockNum = 0;
    float m_layoutScale = 1;
    engine::Node* m_root = nullptr;
    engine::Node* m_panel = nullptr;
    engine::Sprite* m_onButton = nullptr;
    engine::Sprite* m_menuButton = nullptr;
    engine::Node* m_dragonNode = nullptr;
    ButtonTable m_buttons;

private:
    void goOnPressed();
    void menuPressed();
    void leave();
    void showVideoCoins();
};
