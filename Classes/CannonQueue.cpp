/*
 * Builds the cannon and the bubbles queued at it, and turns touches into aiming, swaps and shots.
 * A bubble's tag holds its code: createBubble and the loaders set it, shoot hands it to the board
 * and recolourStale checks it against the board's colours. A touch turns the cannon through
 * turnTowards, which stores the aim that both the shot and the aiming line read. After a shot the
 * current slot is empty, and exchange refills the queue from that state. build must come first,
 * since everything else uses the nodes and positions it sets.
 */
#include "CannonQueue.h"

#include <utility>

#include "BoardGeometry.h"
#include "BubbleLook.h"
#include "FrameSound.h"
#include "GameZone.h"
#include "engine/anim/armature.h"
#include "engine/core/actions.h"
#include "rules/bubble_codes.h"
#include "rules/bubble_looks.h"
#include "rules/cannon_aim.h"
#include "utils/Pictures.h"

namespace {

constexpr float kBubbleScale = BoardGeometry::kBubbleScale;
// The waiting bubble is drawn smaller than the loaded one; exchange scales bubbles between the two
// sizes as they change places.
constexpr float kNextScale = 0.7f;
constexpr int kFirstLoadedSpecial = rules::kFireBomb;  // fire bomb, colour ball, light bomb: never recoloured
// The tags let a new turn stop the previous turn alone and leave a node's other actions running.
constexpr int kCannonTurnTag = 123;
constexpr int kSwapTurnTag = 55;
constexpr float kExchangeSeconds = 0.2f;
constexpr engine::Size kLoadedHolderSize{80, 80};

}  // namespace

void CannonQueue::build(engine::Node& frame, engine::Node& cannonLayer, GameZone& board,
                        const FrameSound& sound, float barHeight, float boardScale) {
    m_frame = &frame;
    m_layer = &cannonLayer;
    m_board = &board;
    m_sound = &sound;
    m_boardScale = boardScale;
    // The order matters: addSwapArea places its pictures by the cannon's position and by
    // m_nextPosition, both set in addCannon.
    addCannon(barHeight);
    addSwapArea();
}

void CannonQueue::addCannon(float barHeight) {
    m_barrel = engine::Sprite::createWithFrameName("battery01.png");
    const engine::Size size = m_barrel->contentSize();
    // A sprite without a picture serves as the pivot. The barrel and the light are its children,
    // so they turn with it while the barrel can still recoil on its own.
    m_cannon = engine::Sprite::create();
    m_cannon->setContentSize(size);
    // A node turns about its anchor, so the cannon swings round a point about 30% up its height,
    // not round its middle.
    m_cannon->setAnchorPoint({0.5f, 0.29605263f});
    m_cannon->setPosition(m_frame->contentSize().width / 2,
                          barHeight * 0.9f + 0.11f * m_frame->contentSize().height);
    m_barrel->setPosition(size.width / 2, size.height / 2);
    m_cannon->addChild(m_barrel);
    m_layer->addChild(m_cannon);
    m_cannonLight = engine::Armature::create("batterylight");
    m_cannonLight->setPosition(size.width / 2, size.height / 2);
    m_cannon->addChild(m_cannonLight);
    addPicture(m_layer, "battery02.png", m_cannon->position() + engine::Vec2(5, -15));
    // A fixed point of the layer: it does not swing with the barrel, so shots leave from the same
    // place at every angle.
    m_shotOrigin = m_cannon->position() + engine::Vec2(rules::kMuzzleOffset.x, rules::kMuzzleOffset.y);
    m_nextPosition = {0.23f * m_frame->contentSize().width, m_shotOrigin.y};
}

void CannonQueue::addSwapArea() {
    m_swapButton = addPicture(m_layer, "exchange02.png", {252, m_cannon->positionY()});
    addPicture(m_layer, "battery04.png", m_nextPosition, 2);
    m_swapHolder = addPicture(m_layer, "battery03.png", m_nextPosition + engine::Vec2(0, 3), -1);
    m_swapHolder->setScale(0.75f);
    m_swapHolder->setAnchorPoint({0.5076923f, 0.5771812f});
    // The tag counts quarter turns for turnSwapHolder, starting from none.
    m_swapHolder->setTag(0);
}

void CannonQueue::loadFirstQueue(int level) {
    if (level == 1)
        createBubble(Slot::Current, m_shotOrigin, m_board->getColor(1));
    else if (level == 2 || level == 3)
        createBubble(Slot::Current, m_shotOrigin, m_board->getColor(3));
    else
        createBubble(Slot::Current, m_shotOrigin);
    if (level == 3)
        createBubble(Slot::Next, m_nextPosition, m_board->getColor(4));
    else
        createBubble(Slot::Next, m_nextPosition);
    // createBubble sizes a bubble for the board, so the waiting one is shrunk afterwards.
    m_next->setScale(kNextScale);
}

// --- the cannon ---

engine::Vec2 CannonQueue::frameShotOrigin() const { return m_layer->nodeToParent().apply(m_shotOrigin); }

void CannonQueue::turnTowards(engine::Vec2 point, float duration) {
    const engine::Vec2 p = m_layer->nodeToParent().inverse().apply(point);
    // A point at or below the cannon's centre changes neither the aim nor the picture, so the last
    // good direction stays.
    if (!m_aim.aimAt(m_cannon->position(), p)) return;
    const float turn = m_aim.turn();
    if (duration < 0.0001f) {
        m_cannon->setRotation(turn);
    } else {
        // A turn still in progress is replaced, or two actions would pull the rotation to
        // different targets. The aim itself has already changed, so a shot fired during the glide
        // goes to the new target.
        m_cannon->stopActionByTag(kCannonTurnTag);
        engine::RotateTo* rotate = engine::RotateTo::create(duration, turn);
        rotate->setTag(kCannonTurnTag);
        m_cannon->runAction(rotate);
    }
}

bool CannonQueue::shoot() {
    if (!m_current) return false;
    const int code = m_current->tag();
    const engine::Vec2 origin = m_layer->convertToWorldSpace(m_shotOrigin);
    // The board is asked before anything changes, so a refused shot leaves the queue, the sound
    // and the animations untouched.
    if (!m_board->shootPrepare(m_aim.angle(), origin, code)) return false;
    m_current->removeFromParent();
    // The slot must be empty before exchange: the swap then moves the gap into the next slot, and
    // that gap is what calls for a fresh bubble.
    m_current.reset();
    m_sound->playEffect("music/shot.mp3");
    exchange(kExchangeSeconds);
    m_cannonLight->animation().playByIndex(0);
    // The move is in the cannon's own space, so the recoil runs back along the barrel whichever
    // way it points. The two moves cancel out, and after 0.25 seconds the barrel is back in place.
    m_barrel->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.1f, {0, -20}), engine::MoveBy::create(0.15f, {0, 20})}));
    return true;
}

// --- the touch ---

void CannonQueue::resetTouch() {
    m_aiming = false;
    m_rotating = false;
    m_swapPressed = false;
}

void CannonQueue::aimBegan(engine::Vec2 framePoint) {
    // A touch below the muzzle never starts an aim, which leaves the area underneath to the swap.
    if (framePoint.y < frameShotOrigin().y) return;
    m_aiming = true;
    m_rotating = true;
    turnTowards(framePoint, 0);
    showAimingLine();
}

void CannonQueue::aimMoved(engine::Vec2 framePoint) {
    // Moves are not held to the muzzle's height; turnTowards itself ignores points too low to aim
    // at.
    if (m_rotating) turnTowards(framePoint, 0);
}

void CannonQueue::aimEnded(engine::Vec2 framePoint, engine::Vec2 layerPoint, bool shotLeft) {
    m_rotating = false;
    // A swap needs both the press and the release on the swap area, and it returns before the shot
    // is considered. A press released elsewhere goes on to the checks below.
    if (m_swapPressed && onSwapArea(layerPoint)) {
        m_swapPressed = false;
        exchange(kExchangeSeconds);
        return;
    }
    // Letting go below the muzzle fires nothing, so the player can drag down to call off a shot.
    if (framePoint.y < frameShotOrigin().y || !m_aiming) return;
    m_aiming = false;
    if (shotLeft) shoot();
}

void CannonQueue::cancelAim() {
    if (!m_aiming) return;
    m_aiming = false;
    m_rotating = false;
    hideAimingLine();
}

bool CannonQueue::onSwapArea(engine::Vec2 layerPoint) const {
    return m_swapHolder->boundingBox().contains(layerPoint) || m_cannon->boundingBox().contains(layerPoint) ||
           m_swapButton->boundingBox().contains(layerPoint);
}

// --- the queue ---

engine::RefPtr<engine::Sprite>& CannonQueue::slot(Slot which) {
    // Returned by reference so that createBubble can put a new bubble into the slot.
    return which == Slot::Current ? m_current : m_next;
}

engine::Sprite* CannonQueue::bubble(Slot which) const {
    return which == Slot::Current ? m_current.get() : m_next.get();
}

QueueColours CannonQueue::coloursOnBoard() const {
    return QueueColours([this](int colour) { return m_board->existSameColor(colour); });
}

engine::Sprite* CannonQueue::createBubble(Slot which, engine::Vec2 position) {
    return createBubble(which, position, coloursOnBoard().choose());
}

engine::Sprite* CannonQueue::createBubble(Slot which, engine::Vec2 position, int code) {
    engine::RefPtr<engine::Sprite>& held = slot(which);
    // The old bubble leaves the scene here; the slot's own reference lets go of it only when the
    // new one is assigned below.
    if (held) held->removeFromParent();
    engine::Sprite* bubble = engine::Sprite::createWithFrameName(BubbleLook::pictureName(code));
    bubble->setTag(code);
    bubble->setScale(m_boardScale * kBubbleScale);
    bubble->setPosition(position);
    m_layer->addChild(bubble);
    held = bubble;
    return bubble;
}

void CannonQueue::moveIntoSlot(engine::Sprite* bubble, engine::Vec2 position, float scale, float duration) {
    // A swap during an earlier move starts from wherever the bubble has got to, without the old
    // move pulling against it.
    bubble->stopAllActions();
    bubble->runAction(engine::Spawn::create(
        {engine::ScaleTo::create(duration, scale), engine::MoveTo::create(duration, position)}));
}

void CannonQueue::exchange(float duration) {
    // With two bubbles they trade places. After a shot the current slot is empty, so the waiting
    // bubble moves up and the next slot is left empty.
    std::swap(m_current, m_next);
    if (m_current) moveIntoSlot(m_current.get(), m_shotOrigin, 1, duration);
    if (m_next) {
        moveIntoSlot(m_next.get(), m_nextPosition, kNextScale, duration);
    } else {
        // After a shot: a new next bubble rolls in from the left edge.
        engine::Sprite* fresh = createBubble(Slot::Next, {0, m_nextPosition.y});
        // The width is known only once the sprite exists, so the bubble is created at 0 and then
        // shifted left by its full width.
        fresh->setPositionX(-fresh->contentSize().width);
        fresh->setScale(kNextScale);
        // The wait lets the other bubble clear the place first: with 0.2 seconds, the fresh one
        // sets off at 0.2 and arrives at 0.4.
        fresh->runAction(engine::Sequence::create(
            {engine::Delay::create(duration),
             engine::Spawn::create({engine::MoveTo::create(duration, m_nextPosition),
                                    engine::ScaleTo::create(duration, kNextScale)})}));
    }
    turnSwapHolder(duration);
    m_sound->playEffect("music/change.mp3");
}

void CannonQueue::turnSwapHolder(float duration) {
    const int turn = m_swapHolder->tag();
    m_swapHolder->stopActionByTag(kSwapTurnTag);
    // The target is absolute, so a turn cut short does not throw off later ones. Tag 0 turns to
    // -90; tag 3 turns to -360 and wraps to 0, so the following swap aims at -90 again.
    engine::RotateTo* rotate = engine::RotateTo::create(duration, -static_cast<float>(turn + 1) * 90);
    rotate->setTag(kSwapTurnTag);
    m_swapHolder->runAction(rotate);
    m_swapHolder->setTag((turn + 1) % 4);
}

bool CannonQueue::needsRecolour(const engine::Sprite* bubble) const {
    const int code = bubble->tag();
    return code < kFirstLoadedSpecial && !m_board->existSameColor(code);
}

void CannonQueue::recolourStale() {
    if (!m_current || !m_next) return;
    const bool currentStale = needsRecolour(m_current.get());
    const bool nextStale = needsRecolour(m_next.get());
    if (!currentStale && !nextStale) return;
    const QueueColours colours = coloursOnBoard();
    // With no colour left on the board there is nothing to choose from, and the bubbles keep what
    // they have.
    if (!colours.any()) return;
    for (auto [bubble, stale] :
         {std::pair{m_current.get(), currentStale}, std::pair{m_next.get(), nextStale}}) {
        if (!stale) continue;
        // Each stale bubble gets its own choice, so the two may differ. Tag and picture must
        // change together, as the shot uses the tag while the player sees the picture.
        const int colour = colours.choose();
        bubble->setTag(colour);
        bubble->setFrameName(BubbleLook::pictureName(colour));
    }
}

// The bubble keeps its place, size and any move in progress.
void CannonQueue::loadColourBall() {
    if (!m_current || m_current->tag() == rules::kColorBall) return;
    // The children are the animation that loadSpecial hangs on its holder. A colour ball already
    // loaded returned above and keeps its own.
    m_current->removeAllChildren();
    m_current->setFrameName(BubbleLook::pictureName(rules::kColorBall));
    m_current->setTag(rules::kColorBall);
}

// The holder stands on the frame, where the cannon layer lies once play starts.
void CannonQueue::loadSpecial(int code) {
    if (m_current) m_current->removeFromParent();
    engine::Sprite* holder = engine::Sprite::create();
    holder->setContentSize(kLoadedHolderSize);
    holder->setPosition(m_shotOrigin);
    holder->setTag(code);
    // The code must have an entry in the looks table, because its animation is read directly.
    engine::Armature* look = engine::Armature::create(rules::lookOf(code)->animation);
    look->setPosition(kLoadedHolderSize.width / 2, kLoadedHolderSize.height / 2);
    look->animation().playByIndex(0);
    holder->addChild(look);
    m_frame->addChild(holder);
    m_current = holder;
}

// The caller takes over the reference, and the sprite stays on its parent. Until the slot is
// filled again, shoot returns false and recolourStale does nothing.
engine::RefPtr<engine::Sprite> CannonQueue::releaseCurrent() { return std::exchange(m_current, {}); }

// --- the aiming line ---

void CannonQueue::initAimingLine() {
    m_aimingLine.init(m_frame, m_current ? m_current->tag() : 1, frameShotOrigin());
}

void CannonQueue::showAimingLine() {
    if (m_current) m_aimingLine.takeColour(m_current->tag());
    m_aimingLine.fadeIn();
    m_lineShown = true;
}

void CannonQueue::hideAimingLine() {
    m_aimingLine.fadeOut();
    m_lineShown = false;
}

void CannonQueue::updateAimingLine() {
    // The origin is worked out anew on each call, so the line follows the cannon layer while it
    // slides.
    m_aimingLine.advance(*m_board, frameShotOrigin(), m_aim.direction(), m_lineLength);
}
