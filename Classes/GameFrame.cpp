/*
 * Runs one level, from building its scene to handling its input. Setup creates the physics world
 * first, then the board that uses it, then the cannon layer, buttons and listeners, and last the
 * helpers that need all of these. A chain of slide-in actions then counts the trapped dragons and
 * starts play. A touch goes to an active scratch first, then to the buttons, then to the touch
 * regions, which pass it to the cannon queue, the bonus item or the skill. Two flags steer this:
 * m_playing opens the regions, and m_popupOpen keeps a second pause popup from opening.
 */
#include "GameFrame.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <utility>

#include "AimingPoint.h"
#include "ContactListener.h"
#include "FallingBubble.h"
#include "FunnyNumber.h"
#include "GameZone.h"
#include "PopLayer.h"
#include "PopupPictures.h"
#include "engine/anim/armature.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/platform/log.h"
#include "utils/Numbered.h"
#include "utils/OverGame.h"
#include "utils/Pictures.h"
#include "utils/Random.h"

namespace {

constexpr const char* kLogTag = "GameFrame";
constexpr float kW = GameFrame::kWidth;
constexpr float kH = GameFrame::kHeight;

// Physics: frame units per metre, the step's iterations, collision categories.
constexpr float kUnitsPerMetre = FallingBubble::kUnitsPerMetre;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr uint16 kCanFloorCategory = FallingBubble::kCanFloorCategory;
constexpr uint16 kFallingCategory = FallingBubble::kCategory;
constexpr uint16 kWallCategory = FallingBubble::kWallCategory;

// Ahead of the board's, so a frame's bodies are stepped and destroyed before the board looks at them.
constexpr int kUpdatePriority = -1;

constexpr int kFirstDragonEntry = 6;  // entries 6, 7, 8: trapped dragons of each type
// Height over width. The frame's own shape gives 1280 / 720 = 1.78, above the limit, while an 800
// by 1280 screen gives 1.6 and gets the side pictures.
constexpr float kSideFramesMaxAspect = 1.7f;

constexpr float kSlideSeconds = 0.5f;
constexpr float kPausePressedScale = 0.9f;

engine::Node* addLayer(engine::Node* parent, engine::Vec2 position, int z) {
    engine::Node* layer = engine::Node::create();
    layer->setPosition(position);
    parent->addChild(layer, z);
    return layer;
}

// One static body at the world origin holding one fixture.
void addStaticBody(b2World& world, const b2Shape& shape, float friction, float restitution, uint16 category) {
    b2BodyDef body;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = friction;
    fixture.restitution = restitution;
    fixture.filter.categoryBits = category;
    // Box2D lets two fixtures collide only if each one's mask accepts the other's category, so
    // FallingBubble::kCollidesWith has to keep naming the floor and wall categories used here.
    fixture.filter.maskBits = kFallingCategory;
    world.CreateBody(&body)->CreateFixture(&fixture);
}

void addEdge(b2World& world, b2Vec2 from, b2Vec2 to) {
    b2EdgeShape edge;
    edge.SetTwoSided(from, to);
    addStaticBody(world, edge, 0, 0.5f, kWallCategory);
}

b2PolygonShape box(float centreX, float centreY, float halfWidth, float halfHeight) {
    // Takes frame units and divides by 160 to get metres. The centre goes into the shape itself
    // because the body stays at the world origin.
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth / kUnitsPerMetre, halfHeight / kUnitsPerMetre,
                   b2Vec2(centreX / kUnitsPerMetre, centreY / kUnitsPerMetre), 0);
    return shape;
}

// The play area's walls, the can floor and the seven can dividers.
void addStaticBodies(b2World& world) {
    const float right = kW / kUnitsPerMetre;
    // The walls and ceiling reach one and a half frame heights, 1.5 * 1280 / 160 = 12 metres, so
    // bubbles cut off above the visible frame are still enclosed.
    const float top = 1.5f * kH / kUnitsPerMetre;
    addEdge(world, {0, 0}, {0, top});
    addEdge(world, {right, 0}, {right, top});
    addEdge(world, {0, top}, {right, top});
    addEdge(world, {0, 0}, {right, 0});
    // The centre and the half height are both 0.06 of the frame height, so the floor fills the
    // space from 0 up to 153.6 units. Its restitution is 0, unlike the 0.5 of walls and dividers.
    addStaticBody(world, box(kW / 2, 0.06f * kH, kW / 2, 0.06f * kH), b2FixtureDef().friction, 0,
                  kCanFloorCategory);
    // In a frame 720 wide the dividers are 36 wide and centred at 120 * i - 3.6, so the can
    // pictures that addCans centres at 60, 180 and on to 660 lie between neighbouring dividers.
    for (int i = 0; i <= 6; ++i)
        addStaticBody(world,
                      box(kW / 6 * static_cast<float>(i) - 0.005f * kW, 0.133f * kH, kW / 40, 0.034f * kH), 0,
                      0.5f, kWallCategory);
}

// Armatures have no size of their own: their box is what their bones cover.
engine::Rect boneBox(engine::Node& armature) {
    engine::Rect box;
    // The first usable bone replaces the empty starting box instead of being joined to it, as a
    // join would drag the result to the origin. With no usable bone the empty box is returned.
    bool any = false;
    for (engine::Node* bone : armature.children()) {
        engine::Size size = bone->contentSize();
        if (size.width <= 0 || size.height <= 0) continue;
        // Bone space to armature space to the space of the armature's parent, so the result
        // compares directly with points in that parent.
        engine::Rect r =
            (armature.nodeToParent() * bone->nodeToParent()).applyRect({0, 0, size.width, size.height});
        if (!any) {
            box = r;
            any = true;
            continue;
        }
        float x0 = std::min(box.minX(), r.minX()), y0 = std::min(box.minY(), r.minY());
        float x1 = std::max(box.maxX(), r.maxX()), y1 = std::max(box.maxY(), r.maxY());
        box = {x0, y0, x1 - x0, y1 - y0};
    }
    return box;
}

}  // namespace

GameFrame::GameFrame() = default;

GameFrame::~GameFrame() {
    // The board is null when initGameFrame was never run or could not create one. Otherwise it
    // must forget this frame before the frame is gone.
    if (m_board) m_board->registerCallbackForGameFrame(nullptr);
    // The world keeps only a raw pointer to its listener, so it is detached before the listener is
    // freed.
    if (m_world) m_world->SetContactListener(nullptr);
    m_contactListener.reset();
    m_world.reset();
}

GameFrame* GameFrame::create() { return engine::makeObject<GameFrame>(); }

bool GameFrame::init() { return engine::Sprite::init(); }

bool GameFrame::initGameFrame(GameMode mode, int level, engine::WeakCallback<> owner,
                              engine::WeakCallback<> restart, engine::WeakCallback<> next,
                              BubbleDragonType dragon, int bonusItem) {
    // The order of the steps below matters: the board needs the stored mode and level and the
    // world, the bottom needs the board, and registerWithBoard needs the red alert and the score
    // number. When addBoard fails, the frame is left without listeners, buttons or a cannon.
    seedRandomFromClock();
    scheduleUpdate(kUpdatePriority);
    storeParameters(mode, level, std::move(owner), std::move(restart), std::move(next), dragon, bonusItem);
    setName(kNodeName);
    setContentSize({kW, kH});
    m_sound.start();
    createWorld();
    addStaticBodies(*m_world);
    addSideFrames();
    if (!addBoard()) return false;
    addTopBar();
    addBottom();
    addListeners();
    addTouchRegions();
    initAimingLine();
    addSkipButton();
    addRedAlert();
    registerWithBoard();
    return true;
}

void GameFrame::storeParameters(GameMode mode, int level, engine::WeakCallback<> owner,
                                engine::WeakCallback<> restart, engine::WeakCallback<> next,
                                BubbleDragonType dragon, int bonusItem) {
    m_mode = mode;
    m_level = level;
    m_ownerCallback = std::move(owner);
    m_restartCallback = std::move(restart);
    m_nextCallback = std::move(next);
    m_dragon = dragon;
    m_session.offerBonusItem(bonusItem);
}

void GameFrame::createWorld() {
    // Metres per second squared; at 160 units to the metre this is 1568 frame units.
    m_world = std::make_unique<b2World>(b2Vec2(0, -9.8f));
    // Continuous collision keeps a fast bubble from passing through the edge walls, which have no
    // thickness, within one step.
    m_world->SetContinuousPhysics(true);
    m_contactListener = ContactListener::create();
    m_world->SetContactListener(m_contactListener.get());
}

// Only on screens wider than the frame's own shape.
void GameFrame::addSideFrames() {
    engine::Size visible = engine::Director::instance().visibleSize();
    if (visible.height / visible.width > kSideFramesMaxAspect) return;
    // The pictures follow the screen's height: a visible height of 1280 gives a scale of 1.28.
    const float s = visible.height / 1000;
    engine::Sprite* left = addPicture(this, "rightframe.png", {0, 640});
    const float w = left->contentSize().width;
    left->setScale(s);
    left->setPositionX(w * s * -0.3f);
    engine::Sprite* right = addPicture(this, "rightframe.png", {w * s * 0.32f + kW, 640});
    // A negative scale on both axes turns the picture by half a turn, so one file serves both
    // sides.
    right->setScale(-s);
}

bool GameFrame::addBoard() {
    m_board = GameZone::create(m_mode, m_level, m_world.get());
    if (!m_board || !m_board->hasLevel()) {
        engine::logTagged(kLogTag, "level %d cannot be read; there is no game", m_level);
        return false;
    }
    const engine::Size size = m_board->contentSize();
    // Fits the board's width to the frame's. The same factor is handed on to the cannon queue and
    // the level's ending.
    m_boardScale = kW / size.width;
    m_board->setScale(m_boardScale);
    m_board->setAnchorPoint({0.5f, 0.5f});
    // The anchor is the centre, so taking off half the drawn height puts the board's top edge at
    // 0.2 of the frame height, 256 units, before contentMove is asked for.
    m_board->setPosition(kW / 2, 0.2f * kH - size.height * 0.5f * m_boardScale);
    addChild(m_board, -5);
    m_board->clipToParentBox({0, 0, kW, kH});
    m_board->addDragonTagPosition(FrameHud::kDragonTagPosition);
    m_board->registerCallbackForGameFrame(this);
    m_board->contentMove(GameZone::kTargetLine);
    // The number of shots comes from the level's data, so it can be read only after the check
    // above.
    m_session.setShots(m_board->getCount(GameZone::kBallCountEntry));
    return true;
}

void GameFrame::addTopBar() {
    m_hud.addTopBar(this, m_level);
    m_pauseButton = addPicture(this, "btnpause.png", {680, 1235});
}

void GameFrame::addBottom() {
    addCans();
    addAlertLine();
    // After the alert line, which shares its z: the dragon stands in front of the line.
    m_cannonLayer = addLayer(this, {0, 0}, -6);
    engine::Sprite* bar = addPicture(this, "gamebottombar.png", {kW / 2, 0});
    bar->setScaleY(0.9f);
    const float barHeight = bar->contentSize().height;
    // Half the drawn height, with the 0.9 scale counted in, rests the bar's lower edge on the
    // bottom of the frame.
    bar->setPositionY(barHeight * 0.5f * 0.9f);
    m_skill.build(*this, *m_cannonLayer, *m_board, m_cannonQueue, m_session, m_sound, m_dragon);
    addGround();
    addShadows();
    m_bonusItem.build(*m_cannonLayer, m_cannonQueue, m_session, m_sound);
    m_cannonQueue.build(*this, *m_cannonLayer, *m_board, m_sound, barHeight, m_boardScale);
    // The skill is built before the queue, but its dragon stands at the swap holder, which is
    // there only after the queue's build; hence this separate step.
    m_skill.addDragon(m_cannonQueue.swapHolder()->position());
    m_cannonQueue.loadFirstQueue(m_level);
    // Off-screen to the left until the ready sequence slides it in.
    m_cannonLayer->setPosition(-engine::Director::instance().visibleSize().width, 0);
}

void GameFrame::addCans() {
    // Both layers start 200 units low and gameReady raises them. The board's z of -5 lies between
    // -7 and -3, so a bubble still drawn in the board falls behind a can's front and before its
    // back.
    m_cansFront = addLayer(this, {0, -200}, -3);
    m_cansBack = addLayer(this, {0, -200}, -7);
    for (int i = 1; i <= 6; ++i) {
        const engine::Vec2 position{-60 + 120 * static_cast<float>(i), 0.133f * kH};
        addPicture(m_cansFront, numbered("can%02d.png", i), position);
        addPicture(m_cansBack, "canback.png", position);
    }
}

void GameFrame::addAlertLine() {
    engine::Sprite* line = addPicture(this, "alertline.png", {kW / 2, 450}, -6);
    const float width = line->contentSize().width;
    // A picture without a width keeps its scale, which avoids a division by zero. The factor 1.04
    // lets the line overhang the frame slightly at both sides.
    if (width > 0) line->setScaleX(kW / width * 1.04f);
    line->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(2), engine::FadeIn::create(2)})));
}

// The visible area in the frame's own units: the scene shrinks the frame to fit a screen
// narrower than 720 (by the smaller of height / 1280 and width / 720).
engine::Size GameFrame::visibleInFrame() {
    const engine::Size visible = engine::Director::instance().visibleSize();
    // On a 600 by 1280 screen the scale is min(1, 0.833) = 0.833, and the visible area comes to
    // 720 by 1536 frame units.
    const float scale = std::min(visible.height / kH, visible.width / kW);
    return {visible.width / scale, visible.height / scale};
}

// Levels 1-3 use ground 2, 4-7 ground 1, 8-11 ground 2 ...; only ground 2 has the scenery.
void GameFrame::addGround() {
    const int ground = 2 - (m_level / 4) % 2;
    engine::Sprite* picture = addPicture(this, numbered("ground%02d.png", ground), {kW / 2, 320}, -9);
    // Never below 1, because the scale in visibleInFrame is at most the visible width over the
    // frame's. An 800 by 1280 screen gives 800 / 720 = 1.11.
    picture->setScaleX(visibleInFrame().width / kW);
    if (ground != 2) return;
    addAnimation(this, "mapelement", 0, {460.8f, 448}, -9);
    addAnimation(this, "mapelement", 1, {684, 384}, -9);
}

void GameFrame::addShadows() {
    addPicture(m_cannonLayer, "groundshadow.png", {396, 281.6f}, -5)->setScale(0.7f);
    addPicture(m_cannonLayer, "groundshadow.png", {144, 294.4f}, -5);
}

void GameFrame::addListeners() {
    auto& events = engine::Director::instance().events();
    engine::TouchListener* touches = engine::TouchListener::create();
    touches->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    touches->onMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    touches->onEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    touches->focusables = [this] { return m_buttons.focusBoxes(); };
    events.addTouchListener(touches, this);
    engine::KeyListener* keys = engine::KeyListener::create();
    keys->onReleased = [this](engine::Key key) { onKeyReleased(key); };
    events.addKeyListener(keys, this);
}

void GameFrame::addSkipButton() {
    m_skipButton = addAnimation(this, "skip", 0, {600, 350});
    m_skipButton->setScale(1.5f);
    m_buttons.setOwner(this);
    // Skip first: a keyboard's focus starts on it while it shows.
    m_buttons.add(m_skipButton, [this] { m_board->moveRightNow(); }).box = [this] {
        // Measured whenever it is asked for and not stored, because gameReady moves the button
        // away. The armature has no size of its own to use instead.
        return boneBox(*m_skipButton);
    };
    m_buttons.addScaled(m_pauseButton, 1, kPausePressedScale, [this] { gamePause(); });
}

void GameFrame::addRedAlert() {
    m_redAlert = engine::Sprite::createWithFile("map/redalert.png");
    m_redAlert->setPosition(kW / 2, kH / 2);
    // Over the whole screen: the frame may be shrunk to fit a narrow one.
    const engine::Size covered = visibleInFrame();
    // Stretches each axis on its own. A visible area of 720 by 1536 units gives scales of 0.9 and
    // 1.2.
    m_redAlert->setScale(covered.width / 800, covered.height / 1280);
    m_redAlert->setBlendMode(engine::BlendMode::Additive);
    m_redAlert->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)})));
    // The fading runs from now on even while hidden; the board and the level's ending are both
    // given this sprite.
    m_redAlert->setVisible(false);
    addChild(m_redAlert, 500);
}

void GameFrame::registerWithBoard() {
    m_board->registerRedAlert(m_redAlert);
    m_board->addGameFrameScore(m_hud.scoreNumber());
    m_contactListener->setScoreFunnyNumber(m_hud.scoreNumber());
    m_contactListener->setFrame(this);
    m_board->setSkillLevel(DragonSkill::kSkillLevel);
    // Comes last because it dereferences the board, the world and the red alert, all of which
    // earlier steps have to create.
    m_ending.emplace(LevelEnding::Parts{*this, *m_board, *m_world, m_cannonQueue, m_session, m_hud, m_sound,
                                        *m_redAlert, m_playing, m_popupOpen, m_boardScale, m_level, m_mode});
    m_guide.emplace(TutorialGuide::Parts{*this, m_cannonQueue, *this, m_session, m_sound, m_level});
}

// --- the frame's step ---

void GameFrame::update(float dt) {
    // Box2D locks the world during a step, so bodies cannot be destroyed from contact callbacks.
    // The listener's destoryBodys therefore runs after the step has returned.
    m_world->Step(dt, kVelocityIterations, kPositionIterations);
    if (m_cannonQueue.isLineShown()) updateAimingLine();
    m_contactListener->destoryBodys(m_world.get());
}

// --- start sequence ---

void GameFrame::gameReady() {
    // Far to the right of the 720-wide frame, so the button can be neither seen nor touched once
    // the start sequence begins.
    m_skipButton->setPosition(2160, 350);
    m_cansBack->runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));
    // Only the front layer's action carries on to the next step; the back layer moves for the same
    // time and needs no callback. Cans and cannon take half a second each, so play starts about a
    // second after this call.
    m_cansFront->runAction(
        engine::Sequence::create({engine::MoveTo::create(kSlideSeconds, {0, 0}),
                                  engine::Callback::create([this] { gameReadyStep1(); })}));
}

void GameFrame::gameReadyStep1() {
    // The two callbacks run in order, so initGuide finds the dragon counter in place and m_playing
    // already set.
    m_cannonLayer->runAction(engine::Sequence::create({engine::MoveTo::create(kSlideSeconds, {0, 0}),
                                                       engine::Callback::create([this] { gameReadyStep2(); }),
                                                       engine::Callback::create([this] { initGuide(); })}));
}

void GameFrame::gameReadyStep2() {
    // The total must reach the session before the counter is added, because addDragonCounter reads
    // it once to fill the trapped number. Two, one and no dragons of the three types show as 3.
    m_session.countTrappedDragons(m_board->getCount(kFirstDragonEntry) +
                                  m_board->getCount(kFirstDragonEntry + 1) +
                                  m_board->getCount(kFirstDragonEntry + 2));
    m_hud.addDragonCounter(this, m_session);
    gameStart();
}

void GameFrame::gameStart() {
    m_board->startGame();
    m_playing = true;
}

void GameFrame::stopPlay() {
    // From here new touches no longer reach the regions, and a finger already down ends in
    // cancelAim instead of a shot.
    m_playing = false;
    m_board->pauseGame();
}

// --- board callbacks ---

void GameFrame::getDragons() {
    // The session counts first, since the display reads the new number back from it.
    m_session.freeDragon();
    m_hud.showFreedDragon(m_session);
}

void GameFrame::playUseGameItemSound() { m_sound.playEffect("music/useitem.mp3"); }

// --- pause and the back key ---

// A second pause popup is never stacked over an open one, and a won level goes on
// to its win screen: pausing then could leave it and lose the win.
bool GameFrame::canPause() const {
    return !m_popupOpen && !m_session.isLevelOver() && !engine::Director::instance().isPaused();
}

// The game stops at once; the popup opens once its pictures are loaded.
void GameFrame::gamePause() {
    if (!canPause()) return;
    // Raised before the pictures are asked for, so another press or the back key during loading
    // fails canPause and cannot queue a second popup.
    m_popupOpen = true;
    engine::Director::instance().pause();
    PopupPictures::whenLoaded({this, &GameFrame::showPausePopup, "GameFrame: pause popup"});
}

void GameFrame::showPausePopup() {
    PopLayer* pause = PopLayer::create(Pop_Pause, m_restartCallback, m_nextCallback, m_mode);
    // This class raises the flag but never lowers it; the popup is given its address. While it
    // stays set, canPause refuses.
    pause->setIsPopLayer(&m_popupOpen);
    pause->setPauseInfo(m_sound.soundSwitch(), m_sound.musicSwitch());
    showOverGame(*this, pause, kPopupZ);
    m_sound.playEffect("music/pop.mp3");
}

void GameFrame::onKeyReleased(engine::Key key) {
    if (key != engine::Key::Back) return;
    engine::log("KEY_BACK");
    if (canPause()) gamePause();
}

// --- touches ---

std::optional<engine::Vec2> GameFrame::buttonCentre(Button button) const {
    // Boxes are in the parent's space, so the parent converts them: the cannon layer for swap,
    // item and skill, the frame for pause. A button that does not exist yet gives no centre, and
    // one on a layer still sliding in gives a point off its final place.
    auto centreOf = [](const engine::Node* parent, engine::Rect box) {
        return parent->convertToWorldSpace({box.midX(), box.midY()});
    };
    switch (button) {
        case Button::Swap: {
            const engine::Sprite* holder = m_cannonQueue.swapHolder();
            return holder ? std::optional(centreOf(m_cannonLayer, holder->boundingBox())) : std::nullopt;
        }
        case Button::BonusItem: {
            const std::optional<engine::Rect> item = m_bonusItem.box();
            return item ? std::optional(centreOf(m_cannonLayer, *item)) : std::nullopt;
        }
        case Button::Skill:
            return m_cannonLayer ? std::optional(centreOf(m_cannonLayer, DragonSkill::kSkillArea))
                                 : std::nullopt;
        case Button::Pause:
            return m_pauseButton ? std::optional(centreOf(this, m_pauseButton->boundingBox())) : std::nullopt;
    }
    return std::nullopt;
}

TouchRegions::Point GameFrame::touchPoint(const engine::Touch& touch) const {
    // The same touch in two spaces, which differ by the layer's offset until it has slid to zero.
    // Aiming uses the frame's point, the hit tests the layer's.
    return {convertToNodeSpace(touch.location), m_cannonLayer->convertToNodeSpace(touch.location)};
}

// The skill egg reaches into the swap holder's box: the skill area goes first, on
// touch-down as on release. Elsewhere a touch aims.
void GameFrame::addTouchRegions() {
    const auto inSkillArea = [](engine::Vec2 at) { return DragonSkill::kSkillArea.contains(at); };
    const auto onSwap = [this](engine::Vec2 layerPoint) { return m_cannonQueue.onSwapArea(layerPoint); };
    const auto onItem = [this](engine::Vec2 layerPoint) { return m_bonusItem.holds(layerPoint); };
    const auto anywhere = [](engine::Vec2) { return true; };
    // The region takes the touch even when the skill is not full, so pressing there does not start
    // an aim. Here only the sound is played; the skill itself starts on release.
    m_touchDown.add(inSkillArea, [this](const TouchRegions::Point&) {
        if (m_session.isSkillFull()) playUseGameItemSound();
    });
    m_touchDown.add(onSwap, [this](const TouchRegions::Point&) { m_cannonQueue.pressSwap(); });
    // The item acts on release.
    m_touchDown.add(onItem, [](const TouchRegions::Point&) {});
    // Accepts every point, so it has to stay the last region added; one added after it would not
    // be reached.
    m_touchDown.add(anywhere, [this](const TouchRegions::Point& at) { m_cannonQueue.aimBegan(at.frame); });

    // On release the item is asked before the skill area, whereas on touch-down it comes after the
    // swap holder.
    m_touchUp.add(onItem, [this](const TouchRegions::Point&) { m_bonusItem.spend(); });
    m_touchUp.add(inSkillArea, [this](const TouchRegions::Point&) {
        if (m_session.isSkillFull()) useDragonSkill();
    });
    // The swap holder has no region of its own here, so a release on it arrives at aimEnded too,
    // which is why both points are passed. The last argument is false when no balls are left.
    m_touchUp.add(anywhere, [this](const TouchRegions::Point& point) {
        m_cannonQueue.aimEnded(point.frame, point.layer, m_session.ballsLeft() != 0);
    });
}

// Claims every touch; touches are not swallowed.
bool GameFrame::onTouchBegan(const engine::Touch& touch) {
    m_cannonQueue.resetTouch();
    // An active scratch takes the whole touch, ahead of buttons and regions, even when play has
    // stopped.
    if (m_skill.isPinkScratch()) {
        m_skill.scratchBegan(touch.location);
        return true;
    }
    // Buttons are tried whether or not play is running, which lets the skip button work before the
    // start sequence ends. Only an unclaimed touch during play goes to the regions.
    if (!m_buttons.touchDown(touch) && m_playing) m_touchDown.route(touchPoint(touch));
    return true;
}

void GameFrame::onTouchMoved(const engine::Touch& touch) {
    if (m_playing && m_skill.isPinkScratch()) m_skill.scratchMoved(touch.location);
    // Sent wherever the touch began. The queue's touch state was reset on touch-down, and aimBegan
    // was called only if no other region took the touch.
    if (m_playing) m_cannonQueue.aimMoved(convertToNodeSpace(touch.location));
}

void GameFrame::onTouchEnded(const engine::Touch& touch) {
    if (m_skill.isPinkScratch()) {
        m_skill.scratchEnded(touch.location);
        // A scratch that ended the skill goes on through the routing below.
        if (m_skill.isPinkScratch()) return;
    }
    if (m_buttons.touchUp(touch)) {
        // A button took the touch.
    } else if (m_playing) {
        // Whatever the release does, the aim's line goes with the finger; the
        // aiming-line item then shows its longer line.
        hideAimingLine();
        m_touchUp.route(touchPoint(touch));
    } else {
        // Play stopped under the finger (the level was decided).
        m_cannonQueue.cancelAim();
    }
}

// --- the cannon, the queue and the aiming line ---

void GameFrame::adjustBatteryDirection(engine::Vec2 point, float duration) {
    // This and the members below only hand on to the cannon queue, which holds the bubbles and the
    // aiming line, so changes in behaviour belong there.
    m_cannonQueue.turnTowards(point, duration);
}

engine::Sprite* GameFrame::createBubble(Slot which, engine::Vec2 position) {
    return m_cannonQueue.createBubble(which, position);
}

engine::Sprite* GameFrame::createBubble(Slot which, engine::Vec2 position, int code) {
    // Passes an explicit code along; the overload above leaves that argument out.
    return m_cannonQueue.createBubble(which, position, code);
}

void GameFrame::bubbleExchange(float duration) { m_cannonQueue.exchange(duration); }

void GameFrame::checkTwoBallsColor() { m_cannonQueue.recolourStale(); }

void GameFrame::initAimingLine() { m_cannonQueue.initAimingLine(); }

void GameFrame::showAimingLine() { m_cannonQueue.showAimingLine(); }

void GameFrame::hideAimingLine() { m_cannonQueue.hideAimingLine(); }

// Called from update only while the line is shown, after the physics step and before bodies are
// destroyed.
void GameFrame::updateAimingLine() { m_cannonQueue.updateAimingLine(); }
