/*
 * Draws a level's button on the map and turns a tap on it into a request to the map scene. A
 * button starts locked, with a picture and a number; setLevelOpen swaps the picture, adds three
 * empty stars and registers the touch listener, so setStar does nothing before it. A touch then
 * runs through touchBegan, touchMoved and touchEnded, which share m_dragged, and ends in
 * LevelScene::showTarget unless the finger or the map scrolled.
 */
#include "LevelSprite.h"

#include <cmath>

#include "FunnyNumber.h"
#include "LevelScene.h"
#include "PlayerProgress.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/render/sprite.h"
#include "engine/ui/scroll_view.h"
#include "utils/Numbered.h"
#include "utils/Sound.h"

namespace {

// A finger that moves this far in one step is scrolling the map, not pressing.
constexpr float kDragStep = 5;

// Longer numbers are squeezed in width only: level 7 gets 0.8, level 42 gets 0.75 and level 100
// gets 0.7, while the height stays at 0.8.
engine::Vec2 numberScale(int level) {
    if (level > 99) return {0.7f, 0.8f};
    if (level >= 10) return {0.75f, 0.8f};
    return {0.8f, 0.8f};
}

}  // namespace

LevelSprite* LevelSprite::createLevel(int level) { return engine::makeObject<LevelSprite>(level); }

bool LevelSprite::init(int level) {
    m_level = level;
    m_picture = engine::Sprite::createWithFrameName("mapbtn01.png");
    addChild(m_picture, 0, kPictureTag);
    m_number = FunnyNumber::create();
    m_number->initFunnyNumber(NumberWhite, false);
    m_number->setNumber(level, false);
    engine::Size button = m_picture->contentSize();
    m_number->setPosition(button.width * 0.5f - 5, button.height * 0.5f + 5);
    engine::Vec2 scale = numberScale(level);
    m_number->setScale(scale.x, scale.y);
    m_picture->addChild(m_number);
    return true;
}

// Levels 1 to 10 give 2, 11 to 20 give 3, 31 to 40 give 5, and 41 starts again at 2. The lowest
// result is 2 because mapbtn01.png is the locked look.
int LevelSprite::openPictureNumber(int level) { return (level - 1) / 10 % 4 + 2; }

void LevelSprite::setLevelOpen() {
    // A second call must stop here, or it would add another set of stars and a second listener.
    if (m_open) return;
    m_picture->setFrameName(numbered("mapbtn%02d.png", openPictureNumber(m_level)));
    initStar();
    m_open = true;
    m_dragged = false;
    auto* listener = engine::TouchListener::create();
    // The touch is left for other listeners too, so a drag that starts on a button can still
    // scroll the map.
    listener->swallow = false;
    listener->onBegan = [this](const engine::Touch& t) { return touchBegan(t); };
    listener->onMoved = [this](const engine::Touch& t) { touchMoved(t); };
    listener->onEnded = [this](const engine::Touch& t) { touchEnded(t); };
    listener->focusables = [this] { return focusBoxes(); };
    engine::Director::instance().events().addTouchListener(listener, this);
}

void LevelSprite::initStar() {
    constexpr engine::Vec2 kStarPositions[] = {{-40, -50}, {0, -50}, {40, -50}};
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        m_stars[i] = engine::Sprite::createWithFrameName("mapbtnstar2.png");
        m_stars[i]->setPosition(kStarPositions[i]);
        addChild(m_stars[i]);
    }
}

void LevelSprite::setStar(bool animated) {
    if (!m_open) return;
    int earned = PlayerProgress().levelStars(m_level);
    for (int i = 0; i < static_cast<int>(m_stars.size()) && i < earned; ++i) {
        engine::Sprite* star = m_stars[i];
        star->setFrameName("mapbtnstar1.png");
        if (!animated) continue;
        star->setScale(0);
        // The delays are 0.3, 0.45 and 0.6 seconds and each growth takes 0.15, so a star starts as
        // the one before it reaches full size.
        star->runAction(engine::Sequence::create(
            {engine::Delay::create(0.3f + 0.15f * i), engine::ScaleTo::create(0.15f, 1)}));
    }
}

engine::ScrollView* LevelSprite::enclosingScrollView() const {
    // The nearest scroll view above wins. Without one the callers skip the window test and count
    // the map as not scrolled.
    for (engine::Node* n = parent(); n; n = n->parent())
        if (auto* scroll = dynamic_cast<engine::ScrollView*>(n)) return scroll;
    return nullptr;
}

// Only while it shows in the map's window, where a tap would reach it.
std::vector<engine::Focusable> LevelSprite::focusBoxes() const {
    const engine::Rect box = nodeToWorld().applyRect(m_picture->boundingBox());
    engine::ScrollView* scroll = enclosingScrollView();
    if (scroll && !scroll->hitTest({box.midX(), box.midY()})) return {};
    return {{box, this}};
}

bool LevelSprite::touchBegan(const engine::Touch& touch) {
    // A button scrolled out of the view's window cannot be pressed.
    engine::ScrollView* scroll = enclosingScrollView();
    if (scroll && !scroll->hitTest(touch.location)) return false;
    if (!m_picture->boundingBox().contains(convertToNodeSpace(touch.location))) return false;
    m_picture->setOpacity(220);
    return true;
}

void LevelSprite::touchMoved(const engine::Touch& touch) {
    // Only vertical movement counts, and per step, not in total: steps of 4 never set the flag,
    // which is why touchEnded asks mapScrolled as well.
    if (std::fabs(touch.location.y - touch.previous.y) >= kDragStep) m_dragged = true;
}

bool LevelSprite::mapScrolled() const {
    engine::ScrollView* scroll = enclosingScrollView();
    return scroll && scroll->movedSinceTouchDown();
}

void LevelSprite::touchEnded(const engine::Touch&) {
    if (m_dragged || mapScrolled()) {
        m_dragged = false;
        return;
    }
    playStoredSound("music/clicked.mp3", false);
    m_picture->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f)}));
    // The button holds no pointer to its map; it climbs its ancestors until one is a LevelScene.
    for (engine::Node* n = parent(); n; n = n->parent()) {
        if (auto* map = dynamic_cast<LevelScene*>(n)) {
            map->showTarget(m_level);
            return;
        }
    }
}
