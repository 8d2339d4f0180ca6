#pragma once

#include <vector>

#include "engine/core/node.h"

namespace engine {
class Panel;
class Scene;
class ScrollView;
class Sprite;
}  // namespace engine
class FunnyNumber;
class LevelSprite;

// The level map: a button for every level on a tall scroll view, the dragon
// marker over the highest open level, the coin bar, and the way back to the
// title screen. Opened with a level, it scrolls there, may unlock it, flies in
// the coins just won and may open that level's popup by itself.
class LevelScene : public engine::Node {
public:
    static constexpr int kLevelCount = 200;
    static constexpr int kPagePlaces = 30;
    static constexpr float kPageHeight = 3840;
    // Content height 25800 less the 1280 the view shows; a map scaled up to a
    // wide screen shows less and scrolls a little further.
    static constexpr float kScrollRange = 24520;

    // Opened plainly: the map comes back where it was last left. Both
    // creations give the title screen when the map cannot be built.
    static engine::Scene* createScene();
    // Opened with a level, by the win screen (won level + 1, openTarget for its
    // next-level action, the coins of the win) and the lose screen's retry
    // (the level, true, 0). Callers wrap it in a 0.5 s fade. The map scrolls
    // to the level; a level above the highest open one is unlocked with the
    // marker's flight; coins above 0 fly in; openTarget opens the level's
    // popup at the end. Past the last level (201 after winning 200) the map
    // shows level 200 and unlocks and opens nothing. newlyOpened: the win has
    // already stored the level as open; the map still shows it being unlocked.
    static engine::Scene* createSceneAndPlay(int level, bool openTarget, int coins, bool newlyOpened = false);
    bool init();
    bool init(int level, bool openTarget, int coins, bool newlyOpened);
    // Remembers where the map was scrolled to.
    ~LevelScene() override;
    const char* typeName() const override { return "LevelScene"; }

    void flyCoin(int coins);
    void clickdownSound();
    void backCallback();
    // The level-start popup of a level, over the map.
    void showTarget(int level);

    // Null outside 1 to 200.
    LevelSprite* levelButton(int level) const;
    int highestLevel() const { return m_highestLevel; }
    int entryLevel() const { return m_entryLevel; }
    engine::ScrollView* scrollView() const { return m_scrollView; }
    engine::Sprite* dragonMarker() const { return m_marker; }
    engine::Sprite* ring() const { return m_ring; }
    FunnyNumber* coinNumber() const { return m_coinNumber; }
    // Touches are held off while a with-a-level opening plays.
    bool isBlocked() const { return m_blocker != nullptr; }

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    LevelScene() = default;

    bool loadLayout();
    void addLevelButtons();
    void restoreScroll();
    void addMarkerAndRing();
    void listenForBackKey();
    void initTop();
    void addBackButton();
    void showLevel(int level);
    float middleOfView() const;
    void unlockLevel(int level, bool openTarget);
    // Popup (when asked and the level exists) and an end to the touch block.
    void finishOpening(int level, bool openTarget);
    void coinArrived(int index);
    // Where the marker of a level hovers; levels past the last use the last.
    engine::Vec2 markerPosition(int level) const;
    // How far the view scrolls: kScrollRange unless the map is scaled up.
    float scrollRange() const;
    float scrollPercentFor(float position) const;

    engine::Node* m_root = nullptr;
    engine::ScrollView* m_scrollView = nullptr;
    std::vector<LevelSprite*> m_buttons;
    int m_highestLevel = 1;
    int m_entryLevel = 0;
    bool m_newlyOpened = false;
    int m_coins = 20;
    FunnyNumber* m_coinNumber = nullptr;
    engine::Sprite* m_marker = nullptr;
    engine::Sprite* m_ring = nullptr;
    engine::Panel* m_blocker = nullptr;
    engine::Size m_visibleSize;
    float m_columnLeft = 0;   // where the map's column starts on screen
    float m_columnWidth = 0;  // and its width
    float m_barMiddle = 0;    // the middle of the top bar, where the back button sits
    float m_barHeight = 0;
    float m_buttonGrowth = 1;  // of the buttons, against the map's own scale
    bool m_soundOn = false;
    bool m_musicOn = false;
};
