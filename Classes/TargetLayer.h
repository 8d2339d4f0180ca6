#pragma once

#include <array>
#include <string>

#include "ButtonTable.h"
#include "GameTypes.h"
#include "PopupPictures.h"
#include "engine/core/node.h"

namespace engine {
class Node;
class Sprite;
class Timeline;
struct Touch;
}  // namespace engine

// The popup before a level: its number and stars, the choice of companion
// dragon, the lucky egg with one free item, and the way into the game. The
// first levels show a scripted egg instead and cannot be closed.
class TargetLayer : public engine::Node {
public:
    static constexpr int kDragonCount = 3;

    static TargetLayer* create(int level);
    bool init(int level);
    const char* typeName() const override { return "TargetLayer"; }
    void play();

    int level() const { return m_level; }
    bool isReady() const { return m_buttons.isReady(); }
    BubbleDragonType selectedDragon() const { return m_selectedDragon; }
    int bonusItem() const { return m_bonusItem; }
    engine::Node* panel() const { return m_panel; }
    engine::Node* playButton() const { return m_playButton; }
    engine::Node* closeButton() const { return m_closeButton; }
    engine::Sprite* dragonSlot(int index) const { return m_slots[index]; }
    engine::Node* shownDragon() const { return m_shownDragon; }
    // The lucky egg; null before it drops in and on the scripted levels.
    engine::Node* egg() const { return m_egg; }
    // Of whichever egg is shown.
    engine::Timeline* eggTimeline() const { return m_eggTimeline; }
    bool isEggTouchable() const { return m_eggTouchable; }

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    TargetLayer() = default;

    void initData();
    bool initUi();
    bool findNodes(engine::Node* root);
    void showGoal();
    void showDragonSlots();
    void initStar();
    void initDan();
    void dropLuckyEgg();
    void dropScriptedEgg();
    void crackScriptedEgg();
    // The dragon's front animation standing on its slot, which it hides.
    engine::Node* addDragon(int index);
    void chooseDragon(int index);
    // Shows the chosen dragon in place of the one shown.
    void switchDragon();
    void addButtons();
    void crackEgg();
    void playSound(const char* path) const;

    // First, so that its atlases are there for the pictures and go after them.
    PopupPictures m_pictures;
    int m_level = 0;
    BubbleDragonType m_selectedDragon = Dragon_Blue;
    int m_currentDragon = Dragon_Blue;
    std::array<bool, kDragonCount> m_open{};
    std::array<engine::Sprite*, kDragonCount> m_slots{};
    std::array<std::string, kDragonCount> m_animationNames;
    engine::Node* m_panel = nullptr;
    engine::Node* m_playButton = nullptr;
    engine::Node* m_closeButton = nullptr;
    engine::Node* m_shownDragon = nullptr;
    int m_shownIndex = 0;
    int m_lockNum = 0;
    int m_bonusItem = 0;
    engine::Node* m_egg = nullptr;
    engine::Timeline* m_eggTimeline = nullptr;
    bool m_eggTouchable = false;
    bool m_leaving = false;  // play was tapped: the game fades in over this popup
    engine::Rect m_eggRect;
    ButtonTable m_buttons;
};
