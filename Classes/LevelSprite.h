#pragma once

#include <array>
#include <vector>

#include "engine/core/node.h"

namespace engine {
struct Focusable;
class ScrollView;
class Sprite;
struct Touch;
}  // namespace engine
class FunnyNumber;

// One level's button on the map: its number, locked or open, and its stars.
class LevelSprite : public engine::Node {
public:
    static constexpr int kPictureTag = 101;

    static LevelSprite* createLevel(int level);
    bool init(int level);
    const char* typeName() const override { return "LevelSprite"; }

    // Open colour, empty stars, and touchable from now on.
    void setLevelOpen();
    void initStar();
    // Fills the earned stars; animated, they pop in one after another.
    void setStar(bool animated);

    // Picture number of the open look: the colour changes every ten levels, four colours round.
    static int openPictureNumber(int level);

    int level() const { return m_level; }
    bool isOpen() const { return m_open; }
    bool isDragged() const { return m_dragged; }
    engine::Sprite* picture() const { return m_picture; }
    FunnyNumber* number() const { return m_number; }
    // Empty while the button is locked.
    const std::array<engine::Sprite*, 3>& stars() const { return m_stars; }

private:
    template <class T, class... Args>
    friend T* engine::makeObject(Args&&... args);
    LevelSprite() = default;

    std::vector<engine::Focusable> focusBoxes() const;
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    // The map scrolled under this touch, however slowly the finger went.
    bool mapScrolled() const;
    engine::ScrollView* enclosingScrollView() const;

    int m_level = 0;
    engine::Sprite* m_picture = nullptr;
    FunnyNumber* m_number = nullptr;
    std::array<engine::Sprite*, 3> m_stars{};
    bool m_open = false;
    bool m_dragged = false;
};
