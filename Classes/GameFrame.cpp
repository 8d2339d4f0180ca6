#include "GameFrame.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <string>
#include <utility>

#include "AimingPoint.h"
#include "BubbleLook.h"
#include "ContactListener.h"
#include "FallingBubble.h"
#include "FunnyNumber.h"
#include "GameZone.h"
#include "PlayerProgress.h"
#include "PopupPictures.h"
#include "engine/anim/armature.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/fx/particle_system.h"
#include "engine/platform/log.h"
#include "rules/bonus_items.h"
#include "rules/cannon_aim.h"
#include "utils/Numbered.h"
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
constexpr float kSideFramesMaxAspect = 1.7f;

constexpr float kBubbleScale = BoardGeometry::kBubbleScale;
constexpr float kNextScale = 0.7f;
constexpr int kFirstLoadedSpecial = rules::kFireBomb;  // fire bomb, colour ball, light bomb: never recoloured
constexpr int kCannonTurnTag = 123;
constexpr int kSwapTurnTag = 55;
constexpr float kExchangeSeconds = 0.2f;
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
    fixture.filter.maskBits = kFallingCategory;
    world.CreateBody(&body)->CreateFixture(&fixture);
}

void addEdge(b2World& world, b2Vec2 from, b2Vec2 to) {
    b2EdgeShape edge;
    edge.SetTwoSided(from, to);
    addStaticBody(world, edge, 0, 0.5f, kWallCategory);
}

b2PolygonShape box(float centreX, float centreY, float halfWidth, float halfHeight) {
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth / kUnitsPerMetre, halfHeight / kUnitsPerMetre,
                   b2Vec2(centreX / kUnitsPerMetre, centreY / kUnitsPerMetre), 0);
    return shape;
}

// The play area's walls, the can floor and the seven can dividers.
void addStaticBodies(b2World& world) {
    const float right = kW / kUnitsPerMetre;
    const float top = 1.5f * kH / kUnitsPerMetre;
    addEdge(world, {0, 0}, {0, top});
    addEdge(world, {right, 0}, {right, top});
    addEdge(world, {0, top}, {right, top});
    addEdge(world, {0, 0}, {right, 0});
    addStaticBody(world, box(kW / 2, 0.06f * kH, kW / 2, 0.06f * kH), b2FixtureDef().friction, 0,
                  kCanFloorCategory);
    for (int i = 0; i <= 6; ++i)
        addStaticBody(world,
                      box(kW / 6 * static_cast<float>(i) - 0.005f * kW, 0.133f * kH, kW / 40, 0.034f * kH), 0,
                      0.5f, kWallCategory);
}

// Armatures have no size of their own: their box is what their bones cover.
engine::Rect boneBox(engine::Node& armature) {
    engine::Rect box;
    bool any = false;
    for (engine::Node* bone : armature.children()) {
        engine::Size size = bone->contentSize();
        if (size.width <= 0 || size.height <= 0) continue;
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
    if (m_board) m_board->registerCallbackForGameFrame(nullptr);
    if (m_world) m_world->SetContactListener(nullptr);
    m_contactListener.reset();
    m_world.reset();
}

GameFrame* GameFrame::create() { return engine::makeObject<GameFrame>(); }

bool GameFrame::init() { return engine::Sprite::init(); }

bool GameFrame::initGameFrame(GameMode mode, int level, engine::WeakCallback<> owner,
                              engine::WeakCallback<> restart, engine::WeakCallback<> next,
                              BubbleDragonType dragon, int bonusItem) {
    seedRandomFromClock();
    scheduleUpdate(kUpdatePriority);
    storeParameters(mode, level, std::move(owner), std::move(restart), std::move(next), dragon, bonusItem);
    setName(kNodeName);
    setContentSize({kW, kH});
    startMusicAndReadSound();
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

void GameFrame::startMusicAndReadSound() {
    m_musicOn = PlayerProgress().get(StoreKeys::kMusicOn);
    if (m_musicOn) engine::Audio::instance().playMusic("music/playmusic.mp3", true);
    m_soundOn = PlayerProgress().get(StoreKeys::kSoundOn);
}

void GameFrame::createWorld() {
    m_world = std::make_unique<b2World>(b2Vec2(0, -9.8f));
    m_world->SetContinuousPhysics(true);
    m_contactListener = ContactListener::create();
    m_world->SetContactListener(m_contactListener.get());
}

// Only on screens wider than the frame's own shape.
void GameFrame::addSideFrames() {
    engine::Size visible = engine::Director::instance().visibleSize();
    if (visible.height / visible.width > kSideFramesMaxAspect) return;
    const float s = visible.height / 1000;
    engine::Sprite* left = addPicture(this, "rightframe.png", {0, 640});
    const float w = left->contentSize().width;
    left->setScale(s);
    left->setPositionX(w * s * -0.3f);
    engine::Sprite* right = addPicture(this, "rightframe.png", {w * s * 0.32f + kW, 640});
    right->setScale(-s);
}

bool GameFrame::addBoard() {
    m_board = GameZone::create(m_mode, m_level, m_world.get());
    if (!m_board || !m_board->hasLevel()) {
        engine::logTagged(kLogTag, "level %d cannot be read; there is no game", m_level);
        return false;
    }
    const engine::Size size = m_board->contentSize();
    m_boardScale = kW / size.width;
    m_board->setScale(m_boardScale);
    m_board->setAnchorPoint({0.5f, 0.5f});
    m_board->setPosition(kW / 2, 0.2f * kH - size.height * 0.5f * m_boardScale);
    addChild(m_board, -5);
    m_board->clipToParentBox({0, 0, kW, kH});
    m_board->addDragonTagPosition(FrameHud::kDragonTagPosition);
    m_board->registerCallbackForGameFrame(this);
    m_board->contentMove(GameZone::kTargetLine);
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
    bar->setPositionY(barHeight * 0.5f * 0.9f);
    m_skillEgg.build(m_cannonLayer, m_dragon);
    addGround();
    addShadows();
    if (m_session.bonusItem() > 0) addBonusItem();
    addCannon(barHeight);
    addSwapArea();
    addDragon();
    addFirstQueue();
    // Off-screen to the left until the ready sequence slides it in.
    m_cannonLayer->setPosition(-engine::Director::instance().visibleSize().width, 0);
}

void GameFrame::addCans() {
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
    if (width > 0) line->setScaleX(kW / width * 1.04f);
    line->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(2), engine::FadeIn::create(2)})));
}

// The visible area in the frame's own units: the scene shrinks the frame to fit a screen
// narrower than 720 (by the smaller of height / 1280 and width / 720).
engine::Size GameFrame::visibleInFrame() {
    const engine::Size visible = engine::Director::instance().visibleSize();
    const float scale = std::min(visible.height / kH, visible.width / kW);
    return {visible.width / scale, visible.height / scale};
}

// The egg-shaped charge bar beside the dragon; it fills from the bottom. It stands left of the
// next bubble's ring, clear of it, still inside the skill's touch area.
// Levels 1-3 use ground 2, 4-7 ground 1, 8-11 ground 2 ...; only ground 2 has the scenery.
void GameFrame::addGround() {
    const int ground = 2 - (m_level / 4) % 2;
    engine::Sprite* picture = addPicture(this, numbered("ground%02d.png", ground), {kW / 2, 320}, -9);
    picture->setScaleX(visibleInFrame().width / kW);
    if (ground != 2) return;
    addAnimation(this, "mapelement", 0, {460.8f, 448}, -9);
    addAnimation(this, "mapelement", 1, {684, 384}, -9);
}

void GameFrame::addShadows() {
    addPicture(m_cannonLayer, "groundshadow.png", {396, 281.6f}, -5)->setScale(0.7f);
    addPicture(m_cannonLayer, "groundshadow.png", {144, 294.4f}, -5);
}

void GameFrame::addBonusItem() {
    addPicture(m_cannonLayer, "xiaodao.png", {612, 300});
    m_bonusItemPicture = engine::Sprite::createWithFile(rules::bonusItemPicture(m_session.bonusItem()));
    m_bonusItemPicture->setPosition(612, 365);
    m_cannonLayer->addChild(m_bonusItemPicture, 5);
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create("Default/defaultParticle.plist");
    sparkle->setPosition(40, 40);
    sparkle->setScale(2.5f);
    m_bonusItemPicture->addChild(sparkle, -1);
    m_bonusItemPicture->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(1, {0, 10}), engine::MoveBy::create(1, {0, -10}),
                                  engine::Delay::create(0.2f)})));
}

void GameFrame::addCannon(float barHeight) {
    m_barrel = engine::Sprite::createWithFrameName("battery01.png");
    const engine::Size size = m_barrel->contentSize();
    m_cannon = engine::Sprite::create();
    m_cannon->setContentSize(size);
    m_cannon->setAnchorPoint({0.5f, 0.29605263f});
    m_cannon->setPosition(kW / 2, barHeight * 0.9f + 0.11f * kH);
    m_barrel->setPosition(size.width / 2, size.height / 2);
    m_cannon->addChild(m_barrel);
    m_cannonLayer->addChild(m_cannon);
    m_cannonLight = engine::Armature::create("batterylight");
    m_cannonLight->setPosition(size.width / 2, size.height / 2);
    m_cannon->addChild(m_cannonLight);
    addPicture(m_cannonLayer, "battery02.png", m_cannon->position() + engine::Vec2(5, -15));
    m_shotOrigin = m_cannon->position() + engine::Vec2(rules::kMuzzleOffset.x, rules::kMuzzleOffset.y);
    m_nextPosition = {0.23f * kW, m_shotOrigin.y};
}

void GameFrame::addSwapArea() {
    m_swapButton = addPicture(m_cannonLayer, "exchange02.png", {252, m_cannon->positionY()});
    addPicture(m_cannonLayer, "battery04.png", m_nextPosition, 2);
    m_swapHolder = addPicture(m_cannonLayer, "battery03.png", m_nextPosition + engine::Vec2(0, 3), -1);
    m_swapHolder->setScale(0.75f);
    m_swapHolder->setAnchorPoint({0.5076923f, 0.5771812f});
    m_swapHolder->setTag(0);
}

void GameFrame::addDragon() {
    const engine::Vec2 holder = m_swapHolder->position();
    const char* name = "honglong";
    engine::Vec2 offset{-70, 85};
    if (m_dragon == Dragon_Blue) {
        name = "lanlong";
        offset = {-80, 80};
    } else if (m_dragon == Dragon_Green) {
        name = "lv_long";
        offset = {-180, 100};
    }
    m_dragonAnimation = addAnimation(m_cannonLayer, name, 1, holder + offset, 5);
    m_dragonAnimation->setScale(-0.43f, 0.5f);
}

// The first levels' tutorial shots need these fixed colours.
void GameFrame::addFirstQueue() {
    if (m_level == 1)
        createBubble(Slot::Current, m_shotOrigin, m_board->getColor(1));
    else if (m_level == 2 || m_level == 3)
        createBubble(Slot::Current, m_shotOrigin, m_board->getColor(3));
    else
        createBubble(Slot::Current, m_shotOrigin);
    if (m_level == 3)
        createBubble(Slot::Next, m_nextPosition, m_board->getColor(4));
    else
        createBubble(Slot::Next, m_nextPosition);
    m_next->setScale(kNextScale);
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
        return boneBox(*m_skipButton);
    };
    m_buttons.addScaled(m_pauseButton, 1, kPausePressedScale, [this] { gamePause(); });
}

void GameFrame::addRedAlert() {
    m_redAlert = engine::Sprite::createWithFile("map/redalert.png");
    m_redAlert->setPosition(kW / 2, kH / 2);
    // Over the whole screen: the frame may be shrunk to fit a narrow one.
    const engine::Size covered = visibleInFrame();
    m_redAlert->setScale(covered.width / 800, covered.height / 1280);
    m_redAlert->setBlendMode(engine::BlendMode::Additive);
    m_redAlert->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)})));
    m_redAlert->setVisible(false);
    addChild(m_redAlert, 500);
}

void GameFrame::registerWithBoard() {
    m_board->registerRedAlert(m_redAlert);
    m_board->addGameFrameScore(m_hud.scoreNumber());
    m_contactListener->setScoreFunnyNumber(m_hud.scoreNumber());
    m_contactListener->setFrame(this);
    m_board->setSkillLevel(kSkillLevel);
}

// --- the frame's step ---

void GameFrame::update(float dt) {
    m_world->Step(dt, kVelocityIterations, kPositionIterations);
    if (m_lineShown) updateAimingLine();
    m_contactListener->destoryBodys(m_world.get());
}

// --- start sequence ---

void GameFrame::gameReady() {
    m_skipButton->setPosition(2160, 350);
    m_cansBack->runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));
    m_cansFront->runAction(
        engine::Sequence::create({engine::MoveTo::create(kSlideSeconds, {0, 0}),
                                  engine::Callback::create([this] { gameReadyStep1(); })}));
}

void GameFrame::gameReadyStep1() {
    m_cannonLayer->runAction(engine::Sequence::create({engine::MoveTo::create(kSlideSeconds, {0, 0}),
                                                       engine::Callback::create([this] { gameReadyStep2(); }),
                                                       engine::Callback::create([this] { initGuide(); })}));
}

void GameFrame::gameReadyStep2() {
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

// --- board callbacks ---

void GameFrame::getDragons() {
    m_session.freeDragon();
    m_hud.showFreedDragon(m_session);
}

void GameFrame::playUseGameItemSound() { playSound("music/useitem.mp3"); }

// --- pause and the back key ---

// A second pause popup is never stacked over an open one, and a won level goes on
// to its win screen: pausing then could leave it and lose the win.
bool GameFrame::canPause() const {
    return !m_popupOpen && !m_session.isLevelOver() && !engine::Director::instance().isPaused();
}

// The game stops at once; the popup opens once its pictures are loaded.
void GameFrame::gamePause() {
    if (!canPause()) return;
    m_popupOpen = true;
    engine::Director::instance().pause();
    PopupPictures::whenLoaded({this, &GameFrame::showPausePopup, "GameFrame: pause popup"});
}

void GameFrame::onKeyReleased(engine::Key key) {
    if (key != engine::Key::Back) return;
    engine::log("KEY_BACK");
    if (canPause()) gamePause();
}

// --- touches ---

std::optional<engine::Vec2> GameFrame::buttonCentre(Button button) const {
    auto centreOf = [](const engine::Node* parent, engine::Rect box) {
        return parent->convertToWorldSpace({box.midX(), box.midY()});
    };
    switch (button) {
        case Button::Swap:
            return m_swapHolder ? std::optional(centreOf(m_cannonLayer, m_swapHolder->boundingBox()))
                                : std::nullopt;
        case Button::BonusItem:
            if (m_session.bonusItem() < 1 || !m_bonusItemPicture) return std::nullopt;
            return centreOf(m_cannonLayer, m_bonusItemPicture->boundingBox());
        case Button::Skill:
            return m_cannonLayer ? std::optional(centreOf(m_cannonLayer, m_skillArea)) : std::nullopt;
        case Button::Pause:
            return m_pauseButton ? std::optional(centreOf(this, m_pauseButton->boundingBox())) : std::nullopt;
    }
    return std::nullopt;
}

TouchRegions::Point GameFrame::touchPoint(const engine::Touch& touch) const {
    return {convertToNodeSpace(touch.location), m_cannonLayer->convertToNodeSpace(touch.location)};
}

// The skill egg reaches into the swap holder's box: the skill area goes first, on
// touch-down as on release. Elsewhere a touch aims.
void GameFrame::addTouchRegions() {
    const auto inSkillArea = [this](engine::Vec2 layerPoint) { return m_skillArea.contains(layerPoint); };
    const auto onSwap = [this](engine::Vec2 layerPoint) { return onSwapArea(layerPoint); };
    const auto onItem = [this](engine::Vec2 layerPoint) { return onBonusItem(layerPoint); };
    const auto anywhere = [](engine::Vec2) { return true; };
    m_touchDown.add(inSkillArea, [this](const TouchRegions::Point&) {
        if (m_session.isSkillFull()) playUseGameItemSound();
    });
    m_touchDown.add(onSwap, [this](const TouchRegions::Point&) { m_swapPressed = true; });
    // The item acts on release.
    m_touchDown.add(onItem, [](const TouchRegions::Point&) {});
    m_touchDown.add(anywhere, [this](const TouchRegions::Point& point) { aimBegan(point.frame); });

    m_touchUp.add(onItem, [this](const TouchRegions::Point&) { spendBonusItem(); });
    m_touchUp.add(inSkillArea, [this](const TouchRegions::Point&) {
        if (m_session.isSkillFull()) useDragonSkill();
    });
    m_touchUp.add(anywhere, [this](const TouchRegions::Point& point) { aimEnded(point.frame, point.layer); });
}

bool GameFrame::onSwapArea(engine::Vec2 layerPoint) const {
    return m_swapHolder->boundingBox().contains(layerPoint) || m_cannon->boundingBox().contains(layerPoint) ||
           m_swapButton->boundingBox().contains(layerPoint);
}

bool GameFrame::onBonusItem(engine::Vec2 layerPoint) const {
    return m_session.bonusItem() >= 1 && m_bonusItemPicture &&
           m_bonusItemPicture->boundingBox().contains(layerPoint);
}

// Claims every touch; touches are not swallowed.
bool GameFrame::onTouchBegan(const engine::Touch& touch) {
    m_aiming = false;
    m_rotating = false;
    m_swapPressed = false;
    if (m_pinkScratch) {
        scratchBegan(touch.location);
        return true;
    }
    if (!m_buttons.touchDown(touch) && m_playing) m_touchDown.route(touchPoint(touch));
    return true;
}

void GameFrame::aimBegan(engine::Vec2 framePoint) {
    if (framePoint.y < frameShotOrigin().y) return;
    m_aiming = true;
    m_rotating = true;
    adjustBatteryDirection(framePoint, 0);
    showAimingLine();
}

void GameFrame::onTouchMoved(const engine::Touch& touch) {
    if (m_playing && m_pinkScratch) scratchMoved(touch.location);
    if (m_playing && m_rotating) adjustBatteryDirection(convertToNodeSpace(touch.location), 0);
}

void GameFrame::onTouchEnded(const engine::Touch& touch) {
    if (m_pinkScratch) {
        scratchEnded(touch.location);
        // A scratch that ended the skill goes on through the routing below.
        if (m_pinkScratch) return;
    }
    if (m_buttons.touchUp(touch)) {
        // A button took the touch.
    } else if (m_playing) {
        // Whatever the release does, the aim's line goes with the finger; the
        // aiming-line item then shows its longer line.
        hideAimingLine();
        m_touchUp.route(touchPoint(touch));
    } else if (m_aiming) {
        // Play stopped under the finger (the level was decided): the aim ends without a shot.
        m_aiming = false;
        m_rotating = false;
        hideAimingLine();
    }
}

void GameFrame::aimEnded(engine::Vec2 framePoint, engine::Vec2 layerPoint) {
    m_rotating = false;
    if (m_swapPressed && onSwapArea(layerPoint)) {
        m_swapPressed = false;
        bubbleExchange(kExchangeSeconds);
        return;
    }
    if (framePoint.y < frameShotOrigin().y || !m_aiming) return;
    m_aiming = false;
    if (m_session.ballsLeft() != 0) shoot();
}

// --- cannon ---

engine::Vec2 GameFrame::frameShotOrigin() const { return m_cannonLayer->nodeToParent().apply(m_shotOrigin); }

void GameFrame::adjustBatteryDirection(engine::Vec2 point, float duration) {
    const engine::Vec2 p = m_cannonLayer->nodeToParent().inverse().apply(point);
    if (!m_aim.aimAt(m_cannon->position(), p)) return;
    const float turn = m_aim.turn();
    if (duration < 0.0001f) {
        m_cannon->setRotation(turn);
    } else {
        m_cannon->stopActionByTag(kCannonTurnTag);
        engine::RotateTo* rotate = engine::RotateTo::create(duration, turn);
        rotate->setTag(kCannonTurnTag);
        m_cannon->runAction(rotate);
    }
}

void GameFrame::shoot() {
    if (!m_current) return;
    const int code = m_current->tag();
    const engine::Vec2 origin = m_cannonLayer->convertToWorldSpace(m_shotOrigin);
    if (!m_board->shootPrepare(m_aim.angle(), origin, code)) return;
    m_current->removeFromParent();
    m_current.reset();
    playSound("music/shot.mp3");
    bubbleExchange(kExchangeSeconds);
    m_cannonLight->animation().playByIndex(0);
    m_barrel->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.1f, {0, -20}), engine::MoveBy::create(0.15f, {0, 20})}));
}

// --- queue ---

engine::RefPtr<engine::Sprite>& GameFrame::slot(Slot which) {
    return which == Slot::Current ? m_current : m_next;
}

engine::Sprite* GameFrame::bubble(Slot which) const {
    return which == Slot::Current ? m_current.get() : m_next.get();
}

QueueColours GameFrame::coloursOnBoard() const {
    return QueueColours([this](int colour) { return m_board->existSameColor(colour); });
}

engine::Sprite* GameFrame::createBubble(Slot which, engine::Vec2 position) {
    return createBubble(which, position, coloursOnBoard().choose());
}

engine::Sprite* GameFrame::createBubble(Slot which, engine::Vec2 position, int code) {
    engine::RefPtr<engine::Sprite>& held = slot(which);
    if (held) held->removeFromParent();
    engine::Sprite* bubble = engine::Sprite::createWithFrameName(BubbleLook::pictureName(code));
    bubble->setTag(code);
    bubble->setScale(m_boardScale * kBubbleScale);
    bubble->setPosition(position);
    m_cannonLayer->addChild(bubble);
    held = bubble;
    return bubble;
}

void GameFrame::moveIntoSlot(engine::Sprite* bubble, engine::Vec2 position, float scale, float duration) {
    bubble->stopAllActions();
    bubble->runAction(engine::Spawn::create(
        {engine::ScaleTo::create(duration, scale), engine::MoveTo::create(duration, position)}));
}

void GameFrame::bubbleExchange(float duration) {
    std::swap(m_current, m_next);
    if (m_current) moveIntoSlot(m_current.get(), m_shotOrigin, 1, duration);
    if (m_next) {
        moveIntoSlot(m_next.get(), m_nextPosition, kNextScale, duration);
    } else {
        // After a shot: a new next bubble rolls in from the left edge.
        engine::Sprite* fresh = createBubble(Slot::Next, {0, m_nextPosition.y});
        fresh->setPositionX(-fresh->contentSize().width);
        fresh->setScale(kNextScale);
        fresh->runAction(engine::Sequence::create(
            {engine::Delay::create(duration),
             engine::Spawn::create({engine::MoveTo::create(duration, m_nextPosition),
                                    engine::ScaleTo::create(duration, kNextScale)})}));
    }
    turnSwapHolder(duration);
    playSound("music/change.mp3");
}

void GameFrame::turnSwapHolder(float duration) {
    const int turn = m_swapHolder->tag();
    m_swapHolder->stopActionByTag(kSwapTurnTag);
    engine::RotateTo* rotate = engine::RotateTo::create(duration, -static_cast<float>(turn + 1) * 90);
    rotate->setTag(kSwapTurnTag);
    m_swapHolder->runAction(rotate);
    m_swapHolder->setTag((turn + 1) % 4);
}

bool GameFrame::needsRecolour(const engine::Sprite* bubble) const {
    const int code = bubble->tag();
    return code < kFirstLoadedSpecial && !m_board->existSameColor(code);
}

// After each shot: a queued bubble whose colour has left the board takes one still on it, in place.
void GameFrame::checkTwoBallsColor() {
    if (!m_current || !m_next) return;
    const bool currentStale = needsRecolour(m_current.get());
    const bool nextStale = needsRecolour(m_next.get());
    if (!currentStale && !nextStale) return;
    const QueueColours colours = coloursOnBoard();
    if (!colours.any()) return;
    for (auto [bubble, stale] :
         {std::pair{m_current.get(), currentStale}, std::pair{m_next.get(), nextStale}}) {
        if (!stale) continue;
        const int colour = colours.choose();
        bubble->setTag(colour);
        bubble->setFrameName(BubbleLook::pictureName(colour));
    }
}

// --- aiming line ---

void GameFrame::initAimingLine() {
    m_aimingLine.init(this, m_current ? m_current->tag() : 1, frameShotOrigin());
}

void GameFrame::showAimingLine() {
    if (m_current) m_aimingLine.takeColour(m_current->tag());
    m_aimingLine.fadeIn();
    m_lineShown = true;
}

void GameFrame::hideAimingLine() {
    m_aimingLine.fadeOut();
    m_lineShown = false;
}

void GameFrame::updateAimingLine() {
    m_aimingLine.advance(*m_board, frameShotOrigin(), m_aim.direction(), m_lineLength);
}

void GameFrame::playSound(const char* path) const {
    if (m_soundOn) engine::Audio::instance().playEffect(path);
}
