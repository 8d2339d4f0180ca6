/*
 * Builds the popup shown before a level, with its goal, earned stars, choice of dragon and an egg
 * that can hold a bonus item. init lays out the screen and connects the buttons, but they stay
 * dead until initDan's timer makes them ready. The unlocked level decides between a scripted egg
 * that cracks by itself and a lucky egg the player taps. The chosen dragon and the bonus item are
 * kept in members until play passes them to the game scene.
 */
#include "TargetLayer.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "GameScene.h"
#include "LevelGoal.h"
#include "PlayerProgress.h"
#include "SDKUtil.h"
#include "engine/anim/armature.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/platform/log.h"
#include "engine/render/color_layer.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/digit_label.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/timeline.h"
#include "rules/bonus_items.h"
#include "utils/GuideHand.h"
#include "utils/LayoutWidth.h"
#include "utils/Pictures.h"
#include "utils/Random.h"
#include "utils/Sound.h"

namespace {

constexpr const char* kLayout = "csb/TargetLayer.csb";
// Up to this unlocked level the scripted egg runs and the popup cannot be closed.
constexpr int kScriptedEggLevels = 4;
constexpr const char* kFont = "fonts/game.ttf";
constexpr float kGoalFontSize = 34;
constexpr engine::Color3 kGoalColour{58, 36, 16};
constexpr engine::Vec2 kGoalPosition{330, 578};
constexpr const char* kEggNote = "egg_note";
constexpr engine::Vec2 kEggNotePosition{330, 528};
// Up to this unlocked level a hand points at the lucky egg.
constexpr int kEggHandLevels = 10;
constexpr int kSwitchTag = 1;

// What one dragon needs on this screen. The lift is added to the slot's position, because the
// animated dragon stands higher than the slot picture it replaces.
struct DragonLook {
    const char* slot;
    StoredKey<bool> openFlag;
    const char* openFrame;
    engine::Vec2 lift;
    float scale;
};

// Ordered like m_animationNames and m_slots; the index is the stored dragon number less one, so
// dragon 2 uses row 1.
constexpr DragonLook kDragons[TargetLayer::kDragonCount] = {
    {"lanlong_xiao_hui_yuan_1", StoreKeys::kBlueDragonOpenFlag, "lanlong_xiao_yuan.png", {0, 65}, 0.4f},
    {"lvlong_xiao_hui_yuan_1", StoreKeys::kGreenDragonOpenFlag, "lvlong_xiao_yuan.png", {0, 55}, 0.45f},
    {"honglong_xiao_hui_yuan_3", StoreKeys::kPinkDragonOpenFlag, "honglong_xiao_yuan.png", {0, 45}, 0.4f},
};

// How far the scripted egg has got on each of the first levels.
struct ScriptedEgg {
    // The egg is held at this frame while it falls.
    int shownFrame;
    int playFrom;  // -1: it stays as it is
    int playTo;    // -1: to the end of the timeline
    const char* sound;
    int bonusItem;
};

// Row 0 belongs to level 1. Each level goes on where the one before stopped or a little later:
// level 2 plays frames 0 to 70, level 3 frames 90 to 160, and level 4 plays from 190 to the end
// and gives item 2.
constexpr ScriptedEgg kScriptedEggs[kScriptedEggLevels] = {
    {0, -1, -1, nullptr, 0},
    {0, 0, 70, "music/dan1.mp3", 0},
    {90, 90, 160, "music/dan1.mp3", 0},
    {190, 190, -1, "music/dan2.mp3", 2},
};

// Levels past the script (never opened while it runs) keep the whole egg.
const ScriptedEgg& scriptedEgg(int level) {
    // The first row has playFrom -1, so a level outside 1 to 4 gets an egg that lands and does not
    // crack.
    return level >= 1 && level <= kScriptedEggLevels ? kScriptedEggs[level - 1] : kScriptedEggs[0];
}

// Falls to the resting point in 0.2 s, bounces 40 up and back in another 0.2 s, then runs the
// given steps, so these start 0.4 s after the drop begins.
engine::Sequence* dropIn(engine::Vec2 rest, std::initializer_list<engine::TimedAction*> after) {
    std::vector<engine::TimedAction*> steps{engine::MoveTo::create(0.2f, rest),
                                            engine::MoveTo::create(0.1f, rest + engine::Vec2(0, 40)),
                                            engine::MoveTo::create(0.1f, rest)};
    steps.insert(steps.end(), after);
    return engine::Sequence::create(steps);
}

}  // namespace

TargetLayer* TargetLayer::create(int level) { return engine::makeObject<TargetLayer>(level); }

bool TargetLayer::init(int level) {
    m_level = level;
    // Nothing answers until the timer in initDan sets this back, 0.4 + 0.2 s after init.
    m_buttons.setReady(false);
    m_bonusItem = 0;
    m_egg = nullptr;
    // Until the lucky egg has landed.
    m_eggTouchable = false;
    // Must come before initUi, which already takes the dragon's animation name from the list
    // filled here.
    initData();
    if (!initUi()) return false;
    scheduleOnce([this](float) { initDan(); }, 0.4f, "egg");
    initStar();
    addButtons();
    m_buttons.listen(this);
    return true;
}

void TargetLayer::initData() {
    m_animationNames = {"lanlong_zhengmian", "lvlong_zhengmian", "honglong_zhengmian"};
    m_eggRect = engine::Rect(220, 350, 200, 180);
}

bool TargetLayer::initUi() {
    auto& director = engine::Director::instance();
    float width = director.visibleSize().width;
    addChild(engine::ColorLayer::create({0, 0, 0, 160}));

    engine::Node* root = engine::LayoutLoader::load(kLayout);
    addChild(root, 2);
    root->setScale(layoutScale(width));
    root->setPosition(director.visibleOrigin() + engine::Vec2(layoutInset(width), 0));
    engine::Timeline* opening = engine::LayoutLoader::loadTimeline(kLayout);
    root->runAction(opening);
    opening->play(0, false);
    // What follows uses the panel, the slots and the play button without a check, so an incomplete
    // layout has to stop here.
    if (!findNodes(root)) return false;

    showGoal();
    showDragonSlots();
    m_currentDragon = PlayerProgress().get(StoreKeys::kCurrentSelectedDragon);
    // The stored number becomes an array index below, so a value outside 1 to 3 must be replaced
    // first. The replacement is not written back.
    if (m_currentDragon < Dragon_Blue || m_currentDragon > Dragon_Pink) {
        engine::log("TargetLayer: stored dragon %d is none of 1 to 3; showing the blue one", m_currentDragon);
        m_currentDragon = Dragon_Blue;
    }
    m_selectedDragon = static_cast<BubbleDragonType>(m_currentDragon);
    int index = m_currentDragon - 1;
    engine::Node* dragon = addDragon(index);
    dragon->setPosition(dragon->position() + kDragons[index].lift);
    dragon->setScale(kDragons[index].scale);

    m_lockNum = PlayerProgress().get(StoreKeys::kLockNum);
    // The hand points at play for as long as the popup cannot be closed.
    if (m_lockNum <= kScriptedEggLevels)
        fadeInGuideHand(m_playButton, {m_playButton->contentSize().width / 2 + 100, 0}, 1.8f);
    return true;
}

bool TargetLayer::findNodes(engine::Node* root) {
    m_panel = root->findByName("pop_dibang_1");
    if (!m_panel) {
        engine::log("TargetLayer: %s has no panel \"pop_dibang_1\"", kLayout);
        return false;
    }
    m_playButton = m_panel->findByName("pop_play_9");
    m_closeButton = m_panel->findByName("pop_btnclose_10");
    for (int i = 0; i < kDragonCount; ++i)
        m_slots[i] = dynamic_cast<engine::Sprite*>(m_panel->findByName(kDragons[i].slot));
    // All five nodes are used later without a check, so one missing node makes the whole popup
    // fail; the level number and the stars may be absent.
    bool complete = m_playButton && m_closeButton && m_slots[0] && m_slots[1] && m_slots[2];
    if (!complete) engine::log("TargetLayer: %s lacks its buttons or dragon slots", kLayout);
    if (auto* label = dynamic_cast<engine::DigitLabel*>(m_panel->findByName("AtlasLabel_1")))
        label->setText(std::to_string(m_level));
    return complete;
}

// Under the stars: how many dragons the level holds.
void TargetLayer::showGoal() {
    const std::optional<int> dragons = LevelGoal::dragonsToFree(m_level);
    // A level without such a goal shows no line at all.
    if (!dragons || *dragons <= 0) return;
    const std::string text =
        "Free " + std::to_string(*dragons) + (*dragons == 1 ? " trapped dragon" : " trapped dragons");
    engine::Label* goal = engine::Label::createTtf(text, kFont, kGoalFontSize);
    goal->setTextColor(kGoalColour);
    goal->setName("goal");
    goal->setPosition(kGoalPosition);
    m_panel->addChild(goal, 2);
}

void TargetLayer::showDragonSlots() {
    for (int i = 0; i < kDragonCount; ++i) {
        m_open[i] = PlayerProgress().get(kDragons[i].openFlag);
        // A closed slot keeps the picture from the layout; m_open also decides later whether a
        // touch on the slot counts.
        if (m_open[i]) m_slots[i]->setFrameName(kDragons[i].openFrame);
    }
}

engine::Node* TargetLayer::addDragon(int index) {
    auto* dragon = engine::Armature::create(m_animationNames[index]);
    dragon->setPosition(m_slots[index]->position());
    // The dragon takes the place of its slot picture. m_shownIndex remembers which slot to show
    // again when switchDragon replaces the dragon.
    m_slots[index]->setVisible(false);
    m_panel->addChild(dragon, 3);
    dragon->animation().playByIndex(0);
    m_shownDragon = dragon;
    m_shownIndex = index;
    return dragon;
}

void TargetLayer::initStar() {
    int earned = PlayerProgress().levelStars(m_level);
    const char* names[] = {"pop_xingxing_7", "pop_xingxing_8", "pop_xingxing_9"};
    for (int i = 0; i < 3; ++i) {
        engine::Node* star = m_panel->findByName(names[i]);
        // With one star earned, the second and the third are hidden.
        if (star && i >= earned) star->setVisible(false);
    }
}

void TargetLayer::initDan() {
    // Runs beside the drop started below: 0.2 s is the length of the fall, so the sound and the
    // ready buttons come as the egg first touches down.
    scheduleOnce(
        [this](float) {
            playSound("music/bstone.mp3");
            m_buttons.setReady(true);
        },
        0.2f, "ready");
    // The unlocked level picks the kind of egg, but the script row follows the level being opened:
    // replaying level 1 with level 3 unlocked shows the egg of level 1.
    if (m_lockNum > kScriptedEggLevels)
        dropLuckyEgg();
    else
        dropScriptedEgg();
}

void TargetLayer::dropLuckyEgg() {
    m_egg = engine::LayoutLoader::load("csb/caidan.csb");
    m_panel->addChild(m_egg, 2);
    m_eggTimeline = engine::LayoutLoader::loadTimeline("csb/caidan.csb");
    m_egg->runAction(m_eggTimeline);
    // Loops the whole egg over frames 0 to 100 until crackEgg plays the rest once.
    m_eggTimeline->play(0, 100, true);
    // Starts 2000 above its resting place; the scripted egg falls the same distance, from 2495 to
    // 495.
    m_egg->setPosition(330, 2350);
    m_egg->runAction(dropIn({330, 350}, {engine::Callback::create([this] { m_eggTouchable = true; })}));
    ButtonTable::Row& egg = m_buttons.add(m_egg, [this] { crackEgg(); });
    // The buttons are ready when the egg first lands, but the egg itself waits until its bounce is
    // over.
    egg.when = [this] { return m_eggTouchable; };
    egg.box = [this] { return m_eggRect; };
    if (m_lockNum <= kEggHandLevels) fadeInGuideHand(m_panel, {450, 420}, 1.0f);
    addPicture(m_panel, "target_eggnote.png", kEggNotePosition, 2)->setName(kEggNote);
}

void TargetLayer::dropScriptedEgg() {
    auto* egg = engine::LayoutLoader::load("csb/dan.csb");
    m_panel->addChild(egg, 2);
    egg->setPosition(410, 2495);
    m_eggTimeline = engine::LayoutLoader::loadTimeline("csb/dan.csb");
    egg->runAction(m_eggTimeline);
    const ScriptedEgg& script = scriptedEgg(m_level);
    m_eggTimeline->pauseAt(script.shownFrame);
    // Set when the egg drops, not when it cracks, so a quick tap on play still takes the item
    // along.
    if (script.bonusItem) m_bonusItem = script.bonusItem;
    egg->runAction(dropIn(
        {410, 495}, {engine::Delay::create(0.1f), engine::Callback::create([this] { crackScriptedEgg(); })}));
}

void TargetLayer::crackScriptedEgg() {
    const ScriptedEgg& script = scriptedEgg(m_level);
    // An egg that stays as it is ends here; the rows that get past this line all name a sound.
    if (script.playFrom < 0) return;
    if (script.playTo < 0)
        m_eggTimeline->play(script.playFrom, false);
    else
        m_eggTimeline->play(script.playFrom, script.playTo, false);
    playSound(script.sound);
}

// Play and close act once, after the egg has come; the egg cracks where no
// button acts; an open dragon slot is chosen as soon as it is touched.
void TargetLayer::addButtons() {
    // Wraps an action that leaves the popup, so that the click is heard before it.
    auto leave = [this](auto then) {
        return [this, then] {
            playSound("music/clicked.mp3");
            then();
        };
    };
    m_buttons.addScaled(m_playButton, 0.9f, 0.85f, leave([this] { play(); })).guard =
        ButtonTable::Guard::Spends;
    ButtonTable::Row& close =
        m_buttons.addScaled(m_closeButton, 1.0f, 0.95f, leave([this] { removeFromParent(); }));
    close.guard = ButtonTable::Guard::Spends;
    // While the script runs, play is the only way on.
    close.when = [this] { return m_lockNum > kScriptedEggLevels; };
    for (int i = 0; i < kDragonCount; ++i) {
        ButtonTable::Row& slot = m_buttons.add(m_slots[i], [this, i] {
            playSound("music/clicked.mp3");
            chooseDragon(i);
        });
        slot.actsOnDown = true;
        // The slot of the shown dragon stays hidden until the fade ends. If green is tapped and
        // then blue within those 0.2 s, the hidden blue slot must still answer to take the choice
        // back.
        slot.answersHidden = true;
        // The dragon already chosen is left out, so touching it again starts no second switch.
        slot.when = [this, i] { return m_open[i] && i + 1 != m_currentDragon; };
    }
}

// The choice holds at once, so a play tapped during the animation takes it.
void TargetLayer::chooseDragon(int index) {
    m_currentDragon = index + 1;
    PlayerProgress().set(StoreKeys::kCurrentSelectedDragon, m_currentDragon);
    m_selectedDragon = static_cast<BubbleDragonType>(m_currentDragon);
    // A second choice within the fade replaces the first one's switch.
    m_shownDragon->stopActionByTag(kSwitchTag);
    engine::Sequence* fade = engine::Sequence::create(
        {engine::FadeOut::create(0.2f), engine::Callback::create([this] { switchDragon(); })});
    fade->setTag(kSwitchTag);
    m_shownDragon->runAction(fade);
}

void TargetLayer::switchDragon() {
    // The old slot and dragon are put away before addDragon, which overwrites both m_shownIndex
    // and m_shownDragon.
    m_slots[m_shownIndex]->setVisible(true);
    m_shownDragon->removeFromParent();
    // Read when the fade ends, so the last choice counts.
    const int index = m_currentDragon - 1;
    engine::Node* dragon = addDragon(index);
    dragon->setScale(0.2f);
    dragon->runAction(engine::ScaleTo::create(0.1f, kDragons[index].scale));
    // addDragon puts the dragon at the bare slot position; the lift brings it to the height that
    // initUi gives the first one.
    dragon->runAction(engine::MoveBy::create(0.1f, kDragons[index].lift));
}

void TargetLayer::crackEgg() {
    // Cleared at once, so a second tap cannot roll another item.
    m_eggTouchable = false;
    m_eggTimeline->play(100, 190, false);
    // A remainder of 0 gives item 1; the shift keeps 0 free to mean no item.
    m_bonusItem = randomInt() % rules::kBonusItemCount + 1;
    auto* item = engine::Sprite::createWithFile(rules::bonusItemPicture(m_bonusItem));
    item->setPosition(330, 460);
    m_panel->addChild(item, 5);
    item->setScale(0);
    item->setOpacity(0);
    // Waits 0.75 s while the shell breaks, then the item rises and grows for 0.2 s; the callback
    // follows 0.95 s after the tap.
    item->runAction(engine::Sequence::create({
        engine::Delay::create(0.75f),
        engine::Spawn::create({engine::MoveTo::create(0.2f, {330, 485}), engine::ScaleTo::create(0.2f, 1.3f),
                               engine::FadeIn::create(0.2f)}),
        // An advert asked for as the level starts would cover its first seconds.
        engine::Callback::create([this] {
            if (!m_leaving) SDKUtil::getInstance()->addInterstitialEvent(Interstitial_Daily);
        }),
    }));
    m_panel->removeChildByName("shou");
    m_panel->removeChildByName(kEggNote);
    playSound("music/dan3.mp3");
}

void TargetLayer::playSound(const char* path) const { playStoredSound(path, false); }

void TargetLayer::play() {
    // The popup can go on running during the half-second fade, so crackEgg's callback needs this
    // flag to hold its advert back.
    m_leaving = true;
    // Without a cracked or scripted item m_bonusItem is still the 0 from init.
    engine::Director::instance().replaceSceneWithFade(
        GameScene::createScene(Mode_Survival, m_level, {}, m_selectedDragon, m_bonusItem), 0.5f);
}
