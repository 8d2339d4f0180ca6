#include "GameScene.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "GameFrame.h"
#include "LevelScene.h"
#include "PlayerProgress.h"
#include "SDKUtil.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"
#include "engine/render/color_layer.h"
#include "engine/render/sprite.h"
#include "utils/Numbered.h"

namespace {
constexpr float kFrameWidth = 720;
constexpr float kFrameHeight = 1280;
}  // namespace

engine::Scene* GameScene::createScene(GameMode mode, int level, engine::WeakCallback<> owner,
                                      BubbleDragonType dragon, int bonusItem) {
    auto* scene = engine::Scene::create();
    auto* layer = engine::makeObject<GameScene>(mode, level, std::move(owner), dragon, bonusItem);
    if (layer) scene->addChild(layer);
    return scene;
}

bool GameScene::init(GameMode mode, int level, engine::WeakCallback<> owner, BubbleDragonType dragon,
                     int bonusItem) {
    auto& director = engine::Director::instance();
    m_visibleSize = director.visibleSize();
    m_visibleOrigin = director.visibleOrigin();
    m_mode = mode;
    m_level = level;
    m_owner = std::move(owner);
    m_dragon = dragon;
    m_bonusItem = bonusItem;
    // The whole 720-wide frame stays on screen on phones taller than it; the background fills the rest.
    m_scale = std::min(m_visibleSize.height / kFrameHeight, m_visibleSize.width / kFrameWidth);
    // The step video's play-on is offered once per level, not once per install.
    PlayerProgress().set(StoreKeys::kPlayVideo, false);

    addGameFrame();
    addBackground();
    if (!m_frame) {
        leaveWithoutGame();
        return true;
    }

    char info[16];
    std::snprintf(info, sizeof info, "%d", level);
    SDKUtil::getInstance()->addUserEvent("start_level", info);
    SDKUtil::getInstance()->addBannerEvent(Banner_Game);
    return true;
}

// A level that cannot be read leaves the scene without a game; the frame has said why.
void GameScene::addGameFrame() {
    GameFrame* frame = GameFrame::create();
    if (!frame->initGameFrame(m_mode, m_level, m_owner, {this, &GameScene::restartGame, "GameScene: restart"},
                              {}, m_dragon, m_bonusItem))
        return;
    m_frame = frame;
    addChild(frame);
    frame->setScale(m_scale);
    frame->setPosition(m_visibleOrigin.x + m_visibleSize.width / 2,
                       m_visibleOrigin.y + m_visibleSize.height / 2);
}

void GameScene::leaveWithoutGame() {
    engine::log("GameScene: level %d cannot be played; back to the level map", m_level);
    // A fade into this scene would be cut short by the next change: it waits until that is over.
    schedule(
        [this](float) {
            if (!engine::Director::instance().isFading()) backToMap();
        },
        0, "no game");
}

void GameScene::backToMap() {
    // The check runs frame by frame until it gets here; stopping it first keeps the change of
    // scene from being asked for twice.
    unschedule("no game");
    engine::Director::instance().replaceSceneWithFade(LevelScene::createScene(), 0.5f);
}

// Levels 1 to 4 give 3, 5 to 9 give 2, 10 to 14 give 1, and 15 starts again at 3.
int GameScene::backgroundIndex(int level) { return 3 - (level / 5) % 3; }

void GameScene::addBackground() {
    auto* background = engine::Sprite::createWithFile(numbered("map/bgGame%d.jpg", backgroundIndex(m_level)));
    engine::Size picture = background->contentSize();
    if (picture.width > 0 && picture.height > 0)
        background->setScale(
            std::max(m_visibleSize.width / picture.width, m_visibleSize.height / picture.height));
    background->setPosition(m_visibleSize.width / 2, m_visibleSize.height / 2);
    addChild(background, -10);
    addChild(engine::ColorLayer::create({20, 20, 20, 50}), -10);
    addSoilBelowFrame();
}

// A screen taller than the frame shows the frame's ground going on down to its bottom edge.
void GameScene::addSoilBelowFrame() {
    const float frameBottom = (m_visibleSize.height - kFrameHeight * m_scale) / 2;
    if (frameBottom < 0.5f) return;
    auto* soil = engine::Sprite::createWithFile("map/deepsoil.png");
    const engine::Size picture = soil->contentSize();
    if (picture.width <= 0 || picture.height <= 0) return;
    const float scale = m_visibleSize.width / picture.width;
    soil->setScale(std::max(scale, frameBottom / picture.height));
    soil->setAnchorPoint({0.5f, 1});
    soil->setPosition(m_visibleSize.width / 2, frameBottom);
    addChild(soil, -9);
}

void GameScene::restartGame() {
    engine::Director::instance().replaceScene(createScene(m_mode, m_level, m_owner, m_dragon, 0));
}

void GameScene::onExit() {
    m_owner();
    engine::Node::onExit();
}
