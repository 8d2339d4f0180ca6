#pragma once

#include "ButtonTable.h"
#include "engine/core/events.h"
#include "engine/core/node.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The title screen: menu music, the play, more-games and settings buttons, the
// settings fan with rate, music and sound, and the hidden social login area.
// The first play goes straight into level 1, later ones open the level map.
class StartScene : public engine::Node {
public:
    static engine::Scene* createScene();
    bool init();
    const char* typeName() const override { return "StartScene"; }

    void onPlay();
    void onFacebookLogin();
    void onMore();
    void onSetting();
    void onMusic();
    void onSound();
    void onRate();
    void playClickSound();

    bool isMenuActive() const { return m_menuActive; }
    bool isSettingsOpen() const { return m_settingsOpen; }

    static constexpr float kPressedScale = 0.9f;
    static constexpr float kFanTime = 0.2f;
    static constexpr float kFanSettleTime = 0.05f;
    static constexpr float kFanSettle = 10;

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    StartScene() = default;

    bool loadLayout();
    bool findButtons();
    void addHandHint();
    void listen();

    void addMainButtons();
    void addFanButtons();

    void createSmallButtons();
    engine::Sprite* addSmallButton(const char* picture, const char* name);
    engine::Sprite* addCross(engine::Sprite* button, bool shown);
    void openFan();
    void closeFan();
    // The fan is on its way out or in; the settings button waits for it.
    bool isFanMoving() const;

    bool m_soundOn = true;
    bool m_musicOn = true;
    bool m_menuActive = true;
    bool m_settingsOpen = false;
    engine::Size m_visibleSize;

    engine::Node* m_panel1 = nullptr;
    engine::Node* m_panel2 = nullptr;
    engine::Sprite* m_play = nullptr;
    engine::Sprite* m_facebook = nullptr;
    engine::Sprite* m_setting = nullptr;
    engine::Sprite* m_more = nullptr;
    engine::Sprite* m_rate = nullptr;
    engine::Sprite* m_music = nullptr;
    engine::Sprite* m_sound = nullptr;
    engine::Sprite* m_musicCross = nullptr;
    engine::Sprite* m_soundCross = nullptr;
    ButtonTable m_buttons;
};
