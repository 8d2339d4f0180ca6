#pragma once

#include "GameTypes.h"
#include "engine/core/node.h"
#include "engine/core/weak_callback.h"

class GameFrame;
namespace engine {
class Scene;
}

// Hosts one attempt at one level: the background, and the game frame.
class GameScene : public engine::Node {
public:
    // `owner` is called when the scene exits.
    static engine::Scene* createScene(GameMode mode, int level, engine::WeakCallback<> owner,
                                      BubbleDragonType dragon, int bonusItem);
    bool init(GameMode mode, int level, engine::WeakCallback<> owner, BubbleDragonType dragon, int bonusItem);

    // The level again, from scratch; the free bonus item is not carried over.
    void restartGame();
    // Background picture number for a level: 3, 2, 1, 3, 2, 1 … every five levels.
    static int backgroundIndex(int level);

    void onExit() override;

    int level() const { return m_level; }
    GameMode mode() const { return m_mode; }
    BubbleDragonType dragon() const { return m_dragon; }
    int bonusItem() const { return m_bonusItem; }
    float scale() const { return m_scale; }
    // Null when the level could not be read.
    GameFrame* frame() const { return m_frame; }

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    GameScene() = default;

    void addGameFrame();
    void addBackground();
    void addSoilBelowFrame();
    // Without a game the scene leaves as soon as it is on screen alone: for the
    // level map, or the title screen when the map cannot open.
    void leaveWithoutGame();
    void backToMap();

    GameMode m_mode = Mode_Survival;
    int m_level = 1;
    engine::WeakCallback<> m_owner;
    BubbleDragonType m_dragon = Dragon_Blue;
    int m_bonusItem = 0;
    engine::Size m_visibleSize;
    engine::Vec2 m_visibleOrigin;
    float m_scale = 1;
    GameFrame* m_frame = nullptr;
};
