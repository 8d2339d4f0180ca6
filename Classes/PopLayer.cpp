/*
 * Shows the game's popups, one class for the pause, shop, play-on and rating kinds. init builds
 * the background and the buttons of its kind; the owner must then pass in counters and callbacks
 * through the matching set method before a button can use them. Presses go through m_buttons to
 * the action stored with each button. The play-on popup and the shop replace each other through
 * handOver, passing the coin counter and both play-on callbacks along, so the game's answer is
 * reached from either one.
 */
#include "PopLayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "FunnyNumber.h"
#include "LevelScene.h"
#include "PlayerProgress.h"
#include "SDKUtil.h"
#include "engine/anim/armature.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "utils/Numbered.h"
#include "utils/Pictures.h"

namespace {

// Each pair is a button's resting scale and its scale while pressed; the pressed one is a tenth
// smaller.
constexpr float kBigButton = 1.2f, kBigPressed = 1.08f;
constexpr float kButton = 1.0f, kPressed = 0.9f;
constexpr float kBuyButton = 0.8f, kBuyPressed = 0.72f;
constexpr float kVideoPressed = 0.95f;
constexpr engine::Vec2 kCentredPlayOn{325, 200};
constexpr int kCountFrames = 60;
constexpr float kPriceScale = 0.85f;
constexpr float kBadgeInset = 8, kBadgeDigitScale = 0.6f, kBadgePlusScale = 0.7f;
// Room for the plus that follows a 9.
constexpr float kBadgeWithPlusShift = 28;

}  // namespace

PopLayer* PopLayer::create(PopLayerType type, engine::WeakCallback<> first, engine::WeakCallback<> second,
                           GameMode mode) {
    return engine::makeObject<PopLayer>(type, first, second, mode);
}

// The two callbacks of creation belong to kinds this game never opens.
bool PopLayer::init(PopLayerType type, const engine::WeakCallback<>&, const engine::WeakCallback<>&,
                    GameMode mode) {
    if (!engine::ColorLayer::init({20, 20, 20, 150})) return false;
    m_type = type;
    m_mode = mode;
    m_buttons.setReady(true);
    // The background and the sound setting must be ready before the switch: each kind hangs its
    // parts on m_background, and the play-on popup plays a sound while it is built.
    createBackground();
    m_soundOn = PlayerProgress().get(StoreKeys::kSoundOnUnset);
    switch (type) {
        case Pop_Pause:
            initPauseLayer();
            break;
        case Pop_Shopping:
            initShoppingLayer();
            break;
        case Pop_PlayOn:
            initPlayOnLayer();
            break;
        case Pop_RateStar:
            initRateStar();
            break;
        default:
            engine::log("PopLayer: no popup of kind %d; an empty one closes on a tap", type);
    }
    listen();
    return true;
}

void PopLayer::createBackground() {
    // The layout is drawn for 720 by 1280. A view of 640 by 1280 gives the smaller of 1 and 0.889,
    // so the width decides.
    const engine::Size visible = engine::Director::instance().visibleSize();
    // Like the game frame under it: the whole popup stays on a screen narrower than 720.
    m_baseScale = std::min(visible.height / 1280, visible.width / 720);
    m_background = engine::Sprite::createWithFrameName("popbg02.png");
    m_background->setScale(m_baseScale);
    m_background->setPosition(visible.width / 2, visible.height / 2);
    addChild(m_background, 10);
}

void PopLayer::listen() {
    m_buttons.onPress([this] { clickdownSound(); });
    // The "gone" event is the counterpart of the "visible" one that initPauseLayer sends.
    m_buttons.onLetGo([this] {
        if (m_type == Pop_Pause) SDKUtil::getInstance()->addUserEvent("native", "gone");
    });
    engine::TouchListener* listener = m_buttons.listen(this);
    // This replaces the handler the button table has set, so it must pass the touch on itself.
    // Returning true claims every touch, on a button or not, and a popup without buttons uses the
    // touch to close.
    listener->onBegan = [this](const engine::Touch& t) {
        m_buttons.touchDown(t);
        if (m_buttons.empty()) removeFromParent();
        return true;
    };
}

engine::Sprite* PopLayer::addFrame(const char* frame, engine::Vec2 position, int z) {
    return addPicture(m_background, frame, position, z);
}

// Buttons are children of the background, so positions and scales are relative to it. The order of
// the calls fixes each button's index in m_buttons, which the shop relies on. The row comes back
// so that a caller can replace the default guard.
ButtonTable::Row& PopLayer::addButton(engine::Sprite* sprite, engine::Vec2 position, float normal,
                                      float pressed, std::function<void()> act) {
    sprite->setPosition(position);
    sprite->setScale(normal);
    m_background->addChild(sprite);
    ButtonTable::Row& row = m_buttons.addScaled(sprite, normal, pressed, std::move(act));
    row.guard = ButtonTable::Guard::Spends;
    return row;
}

engine::Sprite* PopLayer::button(int index) const {
    return static_cast<engine::Sprite*>(m_buttons.node(index));
}

void PopLayer::clickdownSound() {
    if (m_soundOn) engine::Audio::instance().playEffect("music/clicked.mp3");
}

void PopLayer::clearPopupOpen() {
    // The flag belongs to the owner and may not have been given, hence the test.
    if (m_popupOpen) *m_popupOpen = false;
}

// Opens the next popup in this one's place, with the same parent, position and depth. The new
// popup has no counter or callbacks yet: the caller sets them, then removes this one. Without a
// parent the new popup is not attached anywhere.
PopLayer* PopLayer::handOver(PopLayerType type) {
    PopLayer* next = create(type, {}, {}, m_mode);
    next->setPosition(position());
    if (parent()) parent()->addChild(next, zOrder());
    return next;
}

// --- pause ---

void PopLayer::setPauseInfo(bool* soundOn, bool*) { m_frameSoundOn = soundOn; }

void PopLayer::initPauseLayer() {
    const engine::Size visible = engine::Director::instance().visibleSize();
    // The pause panel has its own picture, so the common background is swapped and moved up by 100
    // instead of building a second one.
    m_background->setFile("map/diban.png");
    m_background->setPosition(visible.width / 2, visible.height / 2 + 100);
    engine::Sprite* giveUp = engine::Sprite::createWithFile("map/give_up.png");
    giveUp->setPosition(330, 360);
    m_background->addChild(giveUp);
    // Inside the panel, not over the cannon; continuing is a play arrow, not the retry's.
    addButton(engine::Sprite::createWithFrameName("btnmenu.png"), {230, 110}, kBigButton, kBigPressed,
              [this] { leaveForMap(); });
    addButton(engine::Sprite::createWithFrameName("btncontinue.png"), {478, 110}, kBigButton, kBigPressed,
              [this] { continueLevel(); });
    SDKUtil::getInstance()->addUserEvent("native", "visible");
}

// The level is abandoned: no result screen opens.
void PopLayer::leaveForMap() {
    auto& director = engine::Director::instance();
    // The director is resumed before the scene is replaced, since a paused one would hold up the
    // fade.
    director.resume();
    resumeBackGroundMusic();
    director.replaceSceneWithFade(LevelScene::createScene(), 0.5f);
}

void PopLayer::continueLevel() {
    engine::Director::instance().resume();
    // The sound setting is read through the owner's pointer at this moment, so a change made while
    // the popup was open counts. Without the pointer no sound plays.
    if (m_frameSoundOn && *m_frameSoundOn) engine::Audio::instance().playEffect("music/pauseout.wav");
    clearPopupOpen();
    removeFromParent();
}

void PopLayer::resumeBackGroundMusic() {
    if (PlayerProgress().get(StoreKeys::kMusicOn)) engine::Audio::instance().playMusic("music/bg.mp3", true);
}

// --- play-on ---

void PopLayer::initPlayOnLayer() {
    addFrame("fontoutofmove.png", {324, 450});
    addButton(engine::Sprite::createWithFrameName("btnclose.png"), {610, 690}, kButton, kPressed,
              [this] { giveUp(); });
    m_playOnButton = engine::Sprite::createWithFrameName("btnplayon.png");
    addButton(m_playOnButton, {450, 200}, kButton, kPressed, [this] { playOn(); });
    // Both buttons exist before the video is asked about, because hideVideoButton touches the two
    // of them.
    m_videoButton = engine::Sprite::createWithFile("map/btn_video.png");
    addButton(m_videoButton, {200, 200}, kButton, kVideoPressed, [this] { watchVideo(); }).guard =
        ButtonTable::Guard::Needs;
    if (m_soundOn) engine::Audio::instance().playEffect("music/no_more_moves.mp3");

    // The flag is set by a watched video and cleared by giving up, so after one video the offer
    // stays hidden until the player gives up.
    if (PlayerProgress().get(StoreKeys::kPlayVideo)) hideVideoButton();
    SDKUtil* sdk = SDKUtil::getInstance();
    // The answer arrives in hasRewardVideo, where code 0 hides the button; until then it stays
    // visible.
    sdk->hasVideo({this, &PopLayer::hasRewardVideo, "PopLayer: step video availability"});
    sdk->hasRewardEvent(Video_Step);

    m_playOnCount = PlayerProgress().get(StoreKeys::kPlayOns);
    // The disc and the badge must exist before setPlayOnCounts, which returns early without a
    // badge and places both.
    m_badgeDisc = engine::Sprite::createWithFrameName("badgedisc.png");
    m_playOnButton->addChild(m_badgeDisc, 1);
    m_badge = engine::Sprite::createWithFrameName("white0.png");
    m_playOnButton->addChild(m_badge, 2);
    setPlayOnCounts(m_playOnCount);
}

void PopLayer::setPlayOnInfo(FunnyNumber* coinCounter, engine::WeakCallback<> giveUp,
                             engine::WeakCallback<> playOn) {
    m_coinCounter = coinCounter;
    m_giveUp = std::move(giveUp);
    m_playOn = std::move(playOn);
}

void PopLayer::setPlayOnCounts(int count) {
    if (!m_badge) return;
    // The badge is reused for each count, so a plus left from an earlier count above 9 goes first.
    m_badge->removeChildByTag(kBadgePlusTag);
    if (count < 1) {
        m_badge->setFrameName("btnplus2.png");
        m_badge->setScale(kBadgePlusScale);
    } else {
        // There are single digits only: 7 shows white7.png, 12 shows white9.png followed by a
        // plus.
        m_badge->setFrameName(numbered("white%d.png", std::min(count, 9)));
        if (count > 9) {
            engine::Sprite* plus = engine::Sprite::createWithFrameName("btnplus1.png");
            const engine::Size badge = m_badge->contentSize();
            // The plus is centred half its own width beyond the badge's right edge, so the two
            // touch without overlapping.
            plus->setPosition(badge.width + plus->contentSize().width / 2, badge.height / 2);
            m_badge->addChild(plus, 0, kBadgePlusTag);
        }
        m_badge->setScale(kBadgeDigitScale);
    }
    // A count sits on a disc on the button's top right corner, clear of its words; none
    // left shows a plus button of the same size there.
    const engine::Size button = m_playOnButton->contentSize();
    // A count of 12 moves the badge 8 + 28 = 36 in from the right edge, a count of 5 only 8; the
    // height is the same for both.
    const engine::Vec2 corner{button.width - kBadgeInset - (count > 9 ? kBadgeWithPlusShift : 0),
                              button.height - kBadgeInset};
    m_badge->setPosition(corner);
    if (m_badgeDisc) {
        m_badgeDisc->setPosition(corner);
        m_badgeDisc->setVisible(count >= 1);
    }
}

void PopLayer::playOn() {
    // With none left the button leads to the shop. The callbacks go along, so buying or closing
    // there can still answer the game.
    if (m_playOnCount < 1) {
        PopLayer* shop = handOver(Pop_Shopping);
        shop->setShoppingInfo(m_coinCounter, kPlayOnItem, {}, m_giveUp, m_playOn, kSourcePlayOn);
        removeFromParent();
        return;
    }
    // The play-on is taken from the store before the game is told to continue, and the count left
    // is kept for the badge.
    m_playOnCount = PlayerProgress().spendPlayOn();
    if (PlayerProgress().get(StoreKeys::kMusicOnUnset))
        engine::Audio::instance().playMusic("music/gamemusic.mp3", true);
    setPlayOnCounts(m_playOnCount);
    m_playOn();
    removeFromParent();
}

void PopLayer::giveUp() {
    // The game hears of it while the popup is still attached; removal comes last because it may
    // release this object.
    m_giveUp();
    PlayerProgress().set(StoreKeys::kPlayVideo, false);
    removeFromParent();
}

void PopLayer::watchVideo() {
    SDKUtil::getInstance()->playVideo({this, &PopLayer::stepVideoResult, "PopLayer: step video"}, Video_Step);
}

bool PopLayer::hasRewardVideo(int code) {
    if (code == 0) hideVideoButton();
    return true;
}

void PopLayer::hideVideoButton() {
    m_videoButton->setVisible(false);
    // With the video button gone, the play-on button moves from the right half to the middle of
    // the panel.
    m_playOnButton->setPosition(kCentredPlayOn);
}

// A free play-on: the stored count stays as it is.
void PopLayer::stepVideoResult() {
    // The game's callback may take the popup down; this reference keeps the object alive for the
    // lines that follow.
    engine::RefPtr<PopLayer> keep(this);
    m_playOn();
    PlayerProgress().set(StoreKeys::kPlayVideo, true);
    SDKUtil::getInstance()->addUserEvent("video", "step_video");
    clearPopupOpen();
    removeFromParent();
}

// --- shop ---

void PopLayer::initShoppingLayer() {
    m_background->setScale(0.85f);
    addFrame("fontitem.png", {324, 524});
    // The close button has to be added first: it takes index 0, and setShoppingInfo and
    // greyOutOffersBeyondReach look for offer i at index i + 1.
    addButton(engine::Sprite::createWithFrameName("btnclose.png"), {616, 590}, kButton, kPressed,
              [this] { closeShop(); });
    for (auto [frame, y] : {std::pair{"white1.png", 330.0f}, std::pair{"white3.png", 150.0f}})
        addFrame(frame, {200, y}, 2)->setScale(0.9f);
    for (auto [slot, y] : {std::pair{0, 350.0f}, std::pair{1, 170.0f}}) {
        // A lambda cannot capture a structured binding in C++17, so the slot is copied into a
        // plain variable.
        int index = slot;
        addButton(engine::Sprite::createWithFrameName("btncost.png"), {420, y}, kBuyButton, kBuyPressed,
                  [this, index] {
                      // The buttons are made before the offers are known; until setShoppingInfo
                      // fills them, or when it refuses the item kind, a tap does nothing.
                      if (index < static_cast<int>(m_offers.size())) buyGameItems(m_offers[index].count);
                  })
            .guard = ButtonTable::Guard::None;
    }
}

// The shop sells play-ons only; a purchase calls nothing back, it opens a new play-on popup.
void PopLayer::setShoppingInfo(FunnyNumber* coinCounter, int itemKind, const engine::WeakCallback<>&,
                               engine::WeakCallback<> giveUp, engine::WeakCallback<> playOn, int source) {
    m_coinCounter = coinCounter;
    m_giveUp = std::move(giveUp);
    m_playOn = std::move(playOn);
    m_source = source;
    if (itemKind != kPlayOnItem) {
        engine::log("PopLayer: the shop has nothing of item kind %d", itemKind);
        return;
    }
    // Each entry is a count and its price: one play-on for 40, three for 108, which is 36 apiece.
    // The order must match the buttons, the top one first, and adding an entry needs another
    // button in initShoppingLayer.
    m_offers = {{1, 40}, {3, 108}};
    for (std::size_t i = 0; i < m_offers.size(); ++i) {
        FunnyNumber* price = FunnyNumber::create();
        price->initFunnyNumber(NumberWhite, false);
        price->setNumber(m_offers[i].price, false);
        // Right of the coin, clear of the button's end.
        price->setScale(kPriceScale);
        price->setPosition(165, 52);
        m_buttons.node(static_cast<int>(i) + 1)->addChild(price);
    }
    for (float y : {350.0f, 170.0f}) addFrame("btnbuystep02.png", {150, y})->setScale(0.9f);
    addFrame("shop_one.png", {175, 268}, 2)->setScale(0.8f);
    addFrame("shop_three.png", {175, 88}, 2)->setScale(0.8f);
    showBalance();
    greyOutOffersBeyondReach();
}

// Tapped, they still say why not; they look it before.
void PopLayer::greyOutOffersBeyondReach() {
    // A missing counter reads as 0 coins, so both offers turn grey. With 50 coins the offer at 40
    // keeps its look and the one at 108 changes.
    const int coins = m_coinCounter ? m_coinCounter->getNumber() : 0;
    for (std::size_t i = 0; i < m_offers.size(); ++i) {
        auto* button = dynamic_cast<engine::Sprite*>(m_buttons.node(static_cast<int>(i) + 1));
        if (button && coins < m_offers[i].price) button->setFrameName("btncostoff.png");
    }
}

// What the player has to spend, under the title.
void PopLayer::showBalance() {
    addFrame("ms_jingbi.png", {285, 440})->setScale(0.6f);
    FunnyNumber* balance = FunnyNumber::create();
    balance->initFunnyNumber(NumberWhite, true);
    // The balance is written once, when the shop is filled; a purchase replaces the whole popup,
    // so it never needs an update.
    balance->setNumber(m_coinCounter ? m_coinCounter->getNumber() : 0, false);
    balance->setAnchorPoint({0, 0.5f});
    balance->setScale(0.8f);
    balance->setPosition(315, 440);
    m_background->addChild(balance, 2);
}

void PopLayer::buyGameItems(int count) {
    // The offer is found by its count, so no two offers may share one.
    auto offer =
        std::find_if(m_offers.begin(), m_offers.end(), [count](const Offer& o) { return o.count == count; });
    if (offer == m_offers.end()) {
        engine::log("PopLayer: no offer of %d", count);
        return;
    }
    const int coins = m_coinCounter ? m_coinCounter->getNumber() : 0;
    // This also covers a missing counter: its 0 coins are below either price, so the counter is
    // known to exist when it is used further down.
    if (coins < offer->price) {
        notEnoughCoin();
        return;
    }
    const int left = PlayerProgress().buyPlayOns(count, offer->price, coins);
    // The store already holds the new balance; the game's counter only runs down to it over 60
    // frames.
    m_coinCounter->setNumberDuration(left, kCountFrames);
    // The purchase has to be stored before this call, because the new popup reads the play-on
    // count while it is being built.
    PopLayer* playOnPopup = handOver(Pop_PlayOn);
    playOnPopup->setPlayOnInfo(m_coinCounter, m_giveUp, m_playOn);
    removeFromParent();
}

void PopLayer::notEnoughCoin() {
    // Repeated taps restart the glow instead of stacking several on top of each other.
    m_background->removeChildByTag(kGlowTag);
    engine::Armature* glow = engine::Armature::create("anniudiguang");
    glow->setPosition(324, 324);
    glow->animation().playByIndex(1);
    m_background->addChild(glow, 0, kGlowTag);
    // The glow removes itself after one second, whatever the length of its animation.
    glow->runAction(engine::Sequence::create({engine::Delay::create(1), engine::RemoveSelf::create()}));
}

void PopLayer::closeShop() {
    // Closing the shop that came from the play-on popup counts as giving up, since that popup is
    // already gone and nothing else would answer the game.
    if (m_source == kSourcePlayOn) m_giveUp();
    removeFromParent();
}

// --- rate ---

void PopLayer::initRateStar() {
    const float base = m_baseScale;
    m_background->setScale(0.05f * base);
    // The background swings past its size and back before settling on the fitted scale, 0.7
    // seconds in all. The buttons are its children and grow with it.
    m_background->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 0.05f), engine::ScaleTo::create(0.2f, 1.2f * base),
         engine::ScaleTo::create(0.2f, 0.8f * base), engine::ScaleTo::create(0.1f, base),
         engine::ScaleTo::create(0.05f, 0.9f * base), engine::ScaleTo::create(0.05f, base)}));
    addFrame("fontrategame.png", {324, 400});
    addButton(engine::Sprite::createWithFrameName("btn_dailyok.png"), {324, 140}, kButton, kPressed,
              [this] { rate(); });
    addButton(engine::Sprite::createWithFrameName("btnlater.png"), {324, 62}, kButton, kPressed,
              [this] { closeRate(); });
    // The close button and the "later" button do the same: neither stores a rating, so kRateStar
    // stays as it was.
    addButton(engine::Sprite::createWithFrameName("btnclose.png"), {630, 690}, kButton, kPressed,
              [this] { closeRate(); });
}

void PopLayer::setRateInfo(engine::WeakCallback<> done) { m_done = std::move(done); }

void PopLayer::rateStars() {
    // The flag records that the player pressed the button, not that a rating was given.
    PlayerProgress().set(StoreKeys::kRateStar, true);
    SDKUtil::getInstance()->addADmengEvent("RATE");
}

void PopLayer::rate() {
    rateStars();
    closeRate();
}

// The flag is cleared before the win screen opens, which raises it again.
void PopLayer::closeRate() {
    clearPopupOpen();
    // The callback runs before the removal, while this object is certain to be attached still.
    m_done();
    removeFromParent();
}
