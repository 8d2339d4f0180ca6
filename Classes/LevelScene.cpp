/*
 * Builds the scrolling level map and plays the opening that follows a won or retried level. Both
 * ways in share init(), whose steps build on each other: loadLayout fixes the scale, the top bar
 * and the buttons are sized and placed from it, and scrolling reads both. An opening with a level
 * runs this under a touch-blocking panel, then flies the coins, scrolls to the level and either
 * unlocks it with the marker's flight or waits a moment; both branches end in finishOpening, which
 * lifts the block. The scroll position is stored on destruction and read back by restoreScroll.
 */
#include "LevelScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "FunnyNumber.h"
#include "LevelSprite.h"
#include "PlayerProgress.h"
#include "SDKUtil.h"
#include "StartScene.h"
#include "TargetLayer.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "utils/Numbered.h"

namespace {

constexpr const char* kLayout = "csb/MapLayer.csb";
// 200 levels at 30 to a page of 3840 fill six pages and 20 places of a seventh, so the content can
// end short of 7 x 3840 = 26880.
constexpr engine::Size kInnerSize{800, 25800};
constexpr float kViewHeight = 1280;
// The map fills the width of a screen up to a 3:4 tablet's; wider ones show it in the middle.
constexpr float kWidestColumn = 960;
constexpr engine::Vec2 kMarkerLift{0, 120};
constexpr float kButtonScale = 0.85f;
// Buttons keep about their size on a phone's screen: no smaller than at 720 wide, no larger than at 800.
constexpr float kSmallestButtonView = 0.9f;
constexpr float kLargestButtonView = 1.0f;
// With a level, the map scrolls it to where level 3 sits at the bottom of the map.
constexpr int kEntryViewLevel = 3;
constexpr int kCoinSprites = 4;

// No caller may lead to an empty screen.
engine::Scene* sceneWith(LevelScene* map) {
    if (!map) {
        engine::log("LevelScene: the level map cannot open; the title screen instead");
        return StartScene::createScene();
    }
    auto* scene = engine::Scene::create();
    scene->addChild(map);
    return scene;
}

}  // namespace

engine::Scene* LevelScene::createScene() { return sceneWith(engine::makeObject<LevelScene>()); }

engine::Scene* LevelScene::createSceneAndPlay(int level, bool openTarget, int coins, bool newlyOpened) {
    return sceneWith(engine::makeObject<LevelScene>(level, openTarget, coins, newlyOpened));
}

LevelScene::~LevelScene() {
    // The view is null when the layout failed to load; there is no position to keep then, and
    // scrollRange would read through the null pointer.
    if (!m_scrollView) return;
    // Stored as a distance from the top, so it does not depend on the view's height. A content y
    // of -20000 with a range of 24520 is stored as 4520, which restoreScroll turns back into 18.4
    // percent.
    PlayerProgress().set(StoreKeys::kLevelPos, m_scrollView->contentPosition().y + scrollRange());
}

bool LevelScene::init() {
    m_visibleSize = engine::Director::instance().visibleSize();
    m_columnWidth = std::min(m_visibleSize.width, kWidestColumn);
    m_columnLeft = (m_visibleSize.width - m_columnWidth) / 2;
    m_soundOn = PlayerProgress().get(StoreKeys::kSoundOnUnset);
    m_musicOn = PlayerProgress().get(StoreKeys::kMusicOnUnset);
    if (m_musicOn) engine::Audio::instance().playMusic("music/bg.mp3", true);
    if (!loadLayout()) return false;
    m_highestLevel = PlayerProgress().get(StoreKeys::kLockNumOnMap);
    // The win has already stored the new level, so nothing would seem left to unlock. Stepping
    // back one restores the look before it: entering 8 with 8 stored gives 7, button 8 stays
    // closed, the marker starts over 7 and init(level, ...) goes on to unlockLevel(8). A higher
    // stored level, as after replaying an old one, is left alone.
    if (m_newlyOpened && m_highestLevel == m_entryLevel) m_highestLevel = m_entryLevel - 1;
    m_coins = PlayerProgress().get(StoreKeys::kTotalGoldsOnMap);
    // Needs m_coins, read just above, and must come before restoreScroll, because middleOfView
    // uses the bar height measured here.
    initTop();
    addLevelButtons();
    // Comes after addLevelButtons: without a stored position it may call showLevel, which reads
    // the buttons' places.
    restoreScroll();
    addMarkerAndRing();
    listenForBackKey();
    addBackButton();
    SDKUtil::getInstance()->addBannerEvent(Banner_Map);
    return true;
}

bool LevelScene::loadLayout() {
    m_root = engine::LayoutLoader::load(kLayout);
    addChild(m_root);
    const float scale = m_columnWidth / kInnerSize.width;
    m_root->setScale(scale);
    // The buttons are children of the scaled map, so the wanted size is divided by the map's
    // scale. At 960 wide the scale is 1.2, clamped to 1, and the growth is 0.83; at 600 wide it is
    // 0.75, clamped to 0.9, and the growth is 1.2. Between 720 and 800 the growth is 1.
    m_buttonGrowth = std::clamp(scale, kSmallestButtonView, kLargestButtonView) / scale;
    m_root->setPositionX(m_columnLeft);
    // The cast gives null both for a missing node and for one of another type, and either makes
    // init() fail.
    m_scrollView = dynamic_cast<engine::ScrollView*>(m_root->findByName("ScrollView_2"));
    if (!m_scrollView) {
        engine::log("LevelScene: %s has no scroll view \"ScrollView_2\"", kLayout);
        return false;
    }
    // A shrunk view still reaches the top bar, and its content grows by as much at the top,
    // so the scroll range, and every stored position, stays the same. A view scaled up
    // shows less of the map, which keeps its top.
    const float extra = std::max(0.0f, kViewHeight / scale - kViewHeight);
    // At 640 wide the scale is 0.8: the view becomes 1600 high and the content 25800 + 320 =
    // 26120, so the range is still 24520. At 960 wide the view is about 1067 high with no extra,
    // and the range grows to about 24733.
    m_scrollView->setContentSize({kInnerSize.width, kViewHeight / scale});
    m_scrollView->setInnerSize({kInnerSize.width, kInnerSize.height + extra});
    return true;
}

void LevelScene::addLevelButtons() {
    // Starts as all nulls, and a placeholder missing from the layout stays null: it is logged
    // here, and its buttons are later placed from the origin instead.
    std::array<engine::Node*, kPagePlaces> places{};
    for (int i = 0; i < kPagePlaces; ++i) {
        const std::string name = numbered("mapbtn%02d", i + 1);
        places[i] = m_scrollView->findByName(name);
        if (!places[i])
            engine::log("LevelScene: %s has no placeholder \"%s\"", kLayout, name.c_str());
        else
            places[i]->setVisible(false);
    }
    m_buttons.clear();
    for (int n = 1; n <= kLevelCount; ++n) {
        engine::Node* place = places[(n - 1) % kPagePlaces];
        LevelSprite* button = LevelSprite::createLevel(n);
        button->setScale(kButtonScale * m_buttonGrowth);
        engine::Vec2 at = place ? place->position() : engine::Vec2();
        // The division is done on whole numbers before the cast, giving the page. Level 95 has
        // index 94: place 94 % 30 = 4, which is "mapbtn05", on page 94 / 30 = 3, so it sits 11520
        // above that placeholder.
        button->setPosition(at.x, at.y + static_cast<float>((n - 1) / kPagePlaces) * kPageHeight);
        m_scrollView->addChild(button, 2);
        m_buttons.push_back(button);
        if (n > m_highestLevel) continue;
        // At most one button gets true for setStar below: entering 8 with 7 as the highest open
        // level, button 7 does. On a plain opening m_entryLevel is 0, so none does.
        button->setLevelOpen();
        // The level just won shows its new stars arriving.
        button->setStar(n == m_highestLevel && m_highestLevel < m_entryLevel);
    }
}

float LevelScene::scrollRange() const {
    return m_scrollView->innerSize().height - m_scrollView->contentSize().height;
}

// Positions count from the top of the map, whatever the view's height.
float LevelScene::scrollPercentFor(float position) const { return position / scrollRange() * 100; }

void LevelScene::restoreScroll() {
    // -1 is treated as no stored position. At the design width the map then opens at the bottom,
    // where the lowest levels are; at other widths the highest open level is brought into the
    // middle.
    float position = PlayerProgress().get(StoreKeys::kLevelPos);
    if (position == -1.0f && m_columnWidth == kInnerSize.width)
        m_scrollView->jumpToBottom();
    else if (position == -1.0f)
        showLevel(m_highestLevel);
    else
        m_scrollView->jumpToPercentVertical(scrollPercentFor(position));
}

LevelSprite* LevelScene::levelButton(int level) const {
    // Measured against the vector, so a call before addLevelButtons also gets null.
    if (level < 1 || level > static_cast<int>(m_buttons.size())) return nullptr;
    return m_buttons[level - 1];
}

engine::Vec2 LevelScene::markerPosition(int level) const {
    // The clamp keeps levelButton from answering null once the buttons exist: 201 uses button 200,
    // 0 uses button 1. The lift grows with the buttons, so the marker keeps its distance from
    // them.
    return levelButton(std::clamp(level, 1, kLevelCount))->position() + kMarkerLift * m_buttonGrowth;
}

void LevelScene::addMarkerAndRing() {
    int dragon = PlayerProgress().get(StoreKeys::kCurrentSelectedDragon);
    m_marker = engine::Sprite::createWithFrameName(numbered("dragontag%02d.png", dragon));
    m_marker->setPosition(markerPosition(m_highestLevel));
    m_scrollView->addChild(m_marker, 5);
    m_marker->setScale(kButtonScale * m_buttonGrowth);
    // The two moves cancel out, 20 up and 20 down, so the marker does not drift however often this
    // repeats.
    m_marker->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(0.5f, {0, 20}),
                                  engine::MoveBy::create(0.4f, {0, -20}), engine::Delay::create(0.3f)})));

    m_ring = engine::Sprite::createWithFrameName("magiccircle06.png");
    m_scrollView->addChild(m_ring);
    m_ring->setPosition(levelButton(std::clamp(m_highestLevel, 1, kLevelCount))->position());
    // The ring spreads while fading out; the quick return to the smaller size comes before the
    // fade in, so the jump back is not seen.
    m_ring->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(1, 1.2f, 0.8f), engine::FadeOut::create(1)}),
         engine::ScaleTo::create(0.01f, 0.9f, 0.6f), engine::FadeIn::create(0.01f)})));
}

void LevelScene::listenForBackKey() {
    auto* listener = engine::KeyListener::create();
    listener->onReleased = [this](engine::Key key) {
        if (key != engine::Key::Back) return;
        clickdownSound();
        backCallback();
    };
    engine::Director::instance().events().addKeyListener(listener, this);
}

void LevelScene::initTop() {
    float height = m_visibleSize.height;
    auto* bar = engine::Sprite::createWithFrameName("maptopbar.png");
    bar->setScaleY(0.9f);
    bar->setAnchorPoint({0, 1});
    bar->setPosition(m_columnLeft, height);
    addChild(bar, 100);
    // Taken after the scaling, so it is the height on screen; middleOfView converts it into the
    // map's units.
    m_barHeight = bar->contentSize().height * bar->scaleY();
    float barMiddle = height - bar->contentSize().height / 2;
    m_barMiddle = barMiddle;

    auto* coinTag = engine::Sprite::createWithFrameName("mapcointag.png");
    coinTag->setScale(0.8f);
    coinTag->setPosition(m_columnLeft + m_columnWidth * 0.65f, barMiddle);
    addChild(coinTag, 100);

    m_coinNumber = FunnyNumber::create();
    m_coinNumber->initFunnyNumber(NumberWhite, true);
    m_coinNumber->setAnchorPoint({0, 0.5f});
    m_coinNumber->setScale(0.75f, 0.8f);
    m_coinNumber->setNumber(m_coins, false);
    m_coinNumber->setPosition(coinTag->positionX() + 47, barMiddle + 5);
    addChild(m_coinNumber, 100);
}

void LevelScene::addBackButton() {
    // In the top bar, over it: down on the map it covered the buttons scrolling under it.
    auto* back = engine::Button::create("backtomain.png", "backtomain.png");
    back->setPosition(m_columnLeft + 16 + back->contentSize().width / 2, m_barMiddle);
    back->addClickListener([this](engine::Widget*) {
        clickdownSound();
        backCallback();
    });
    addChild(back, 101);
}

void LevelScene::clickdownSound() {
    if (m_soundOn) engine::Audio::instance().playEffect("music/clicked.mp3");
}

void LevelScene::backCallback() {
    engine::Director::instance().replaceSceneWithFade(StartScene::createScene(), 0.5f);
}

void LevelScene::showTarget(int level) { addChild(TargetLayer::create(level), 200); }

bool LevelScene::init(int level, bool openTarget, int coins, bool newlyOpened) {
    m_blocker = engine::Panel::create(engine::Director::instance().visibleSize());
    m_blocker->setTouchEnabled(true);
    addChild(m_blocker, 100);
    // Both fields must be set before init() runs: it uses them to step the highest level back and
    // to choose the button whose stars arrive.
    m_entryLevel = level;
    m_newlyOpened = newlyOpened;
    if (!init()) return false;
    // Needs the number node and m_coins, both made ready by init().
    if (coins > 0) flyCoin(coins);
    // Replaces the scroll position init() has just restored. What follows depends on the highest
    // level as init() left it: entering 8 with 7 open unlocks, while retrying 5 with 9 open only
    // waits 0.5 before finishOpening.
    showLevel(level);
    // Past the last level there is nothing to unlock or start.
    if (m_highestLevel >= level || level > kLevelCount)
        scheduleOnce([this, level, openTarget](float) { finishOpening(level, openTarget); }, 0.5f, "opening");
    else
        unlockLevel(level, openTarget);
    return true;
}

// At the design width the level goes where level 3 sits at the bottom of the map; on
// other screens, whose views show more or less of the map, in the middle of what shows.
void LevelScene::showLevel(int level) {
    const float y = levelButton(std::clamp(level, 1, kLevelCount))->positionY();
    const float viewY =
        m_columnWidth == kInnerSize.width ? levelButton(kEntryViewLevel)->positionY() : middleOfView();
    // Puts the button viewY above the bottom of the view. With a range of 24520, a button at 10000
    // and viewY 600, the position is 15120, or 61.7 percent. The clamp covers levels near either
    // end: a button at 300 would ask for 24820 and gets 24520, the very bottom.
    m_scrollView->jumpToPercentVertical(
        scrollPercentFor(std::clamp(scrollRange() - y + viewY, 0.0f, scrollRange())));
}

// Between the bottom of the screen and the top bar, in the view's units.
float LevelScene::middleOfView() const {
    // The bar is measured on screen and the view in map units, hence the division. At scale 0.8 a
    // bar 80 high covers 100 of a view 1600 high, which puts the middle at 750.
    return (m_scrollView->contentSize().height - m_barHeight / m_root->scaleY()) / 2;
}

void LevelScene::unlockLevel(int level, bool openTarget) {
    // Stored before the animation starts, so leaving the map during the flight does not lose the
    // unlocking.
    PlayerProgress().set(StoreKeys::kLockNum, level);
    m_highestLevel = level;
    m_marker->runAction(engine::Sequence::create({
        engine::Delay::create(1.5f),
        engine::MoveTo::create(0.4f, markerPosition(level)),
        engine::Callback::create([this, level] {
            // Used without a null check: init() sends here only levels above the highest open one
            // and no higher than kLevelCount. The button opens when the marker lands, 1.9 into the
            // sequence, and finishOpening follows 0.1 later.
            LevelSprite* button = levelButton(level);
            button->setLevelOpen();
            m_ring->setPosition(button->position());
        }),
        engine::Delay::create(0.1f),
        engine::Callback::create([this, level, openTarget] { finishOpening(level, openTarget); }),
    }));
}

void LevelScene::finishOpening(int level, bool openTarget) {
    // levelButton serves as the range test: for level 201 it is null, and no popup opens even when
    // one was asked for.
    if (openTarget && levelButton(level)) showTarget(level);
    if (m_blocker) m_blocker->removeFromParent();
    // isBlocked() answers from this pointer, and the removed panel must not be touched again.
    m_blocker = nullptr;
}

void LevelScene::flyCoin(int coins) {
    // Shows the total from before the win, so coinArrived has something to count up: with 120 in
    // all and 30 won it shows 90 until the first coin is in. The lower bound of 0 covers a win
    // larger than the stored total.
    m_coinNumber->setNumber(std::max(0, m_coins - coins), false);
    // The number stands 47 right of the coin tag, so 50 to its left is the tag itself, within 3.
    engine::Vec2 target = m_coinNumber->position() - engine::Vec2(50, 0);
    for (int i = 0; i < kCoinSprites; ++i) {
        auto* coin = engine::Sprite::createWithFrameName("ms_jingbi.png");
        coin->setPosition(m_visibleSize.width / 2, m_visibleSize.height * 0.6f);
        addChild(coin, 201);
        coin->setScale(0);
        // Each later coin starts 0.1 after the one before it, smaller and fainter, like a trail:
        // the fourth waits 0.3, grows to 0.35 and has an opacity of 165.
        coin->setOpacity(static_cast<uint8_t>(255 - 30 * i));
        coin->runAction(engine::Sequence::create({
            engine::Delay::create(i * 0.1f),
            engine::ScaleTo::create(0.1f, 0.65f - 0.1f * i),
            engine::MoveTo::create(0.5f, target),
            engine::FadeOut::create(0.3f),
            engine::Callback::create([this, i] { coinArrived(i); }),
        }));
    }
}

void LevelScene::coinArrived(int index) {
    // One sound, one count and one ad for the whole flight.
    if (index != 0) return;
    if (m_soundOn) engine::Audio::instance().playEffect("music/rewardcoin.mp3");
    m_coinNumber->setNumberDuration(m_coins, 60);
    SDKUtil* sdk = SDKUtil::getInstance();
    // Only an odd count asks for the ad: 1 and 3 do, 0 and 2 do not.
    if (sdk->m_winAdCount % 2 != 0) sdk->addInterstitialEvent(Interstitial_Success_2);
}
