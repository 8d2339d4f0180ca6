/*
 * Shows the loading screen and fills the engine's caches one item at a time before the start scene
 * opens. Each finished load starts the next: loadPictureStep and pictureLoaded alternate over
 * kPictureSteps, dataInitialize seeds the progress store, and loadArmatureAni calls itself back
 * over kAnimations until finishLoading replaces the scene. The two step counters are the only
 * state of the chain, and only one load is under way at a time.
 */
#include "LoadingScene.h"

#include <array>
#include <cstdio>

#include "PlayerProgress.h"
#include "SDKUtil.h"
#include "StartScene.h"
#include "engine/anim/armature_cache.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/timeline.h"

namespace {

// Seconds between one picture and the next, and before the first animation. The pause hands
// control back to the engine, so the loading timeline can keep moving between the steps.
constexpr float kStepDelay = 0.1f;

// One entry of the picture chain. An entry with a frame list is also registered as an atlas once
// its texture has arrived.
struct PictureStep {
    const char* texture;
    const char* frames;  // null: a plain picture, no frame list
};

// The popups' atlases load with the popups (PopupPictures).
constexpr std::array<PictureStep, 7> kPictureSteps{{
    {"images/pic1.png", "images/pic1.plist"},
    {"images/pic2.png", "images/pic2.plist"},
    {"images/pic3.png", "images/pic3.plist"},
    {"map/map.jpg", nullptr},
    {"map/bgGame1.jpg", nullptr},
    {"map/bgGame2.jpg", nullptr},
    {"map/bgGame3.jpg", nullptr},
}};

constexpr std::array<const char*, 22> kAnimations{"anniudiguang",
                                                  "batterylight",
                                                  "bluestone",
                                                  "bubblebreak",
                                                  "honglong",
                                                  "honglong_zhengmian",
                                                  "lanlong",
                                                  "lanlong_zhengmian",
                                                  "light",
                                                  "lightbomb",
                                                  "lightbombeffect",
                                                  "lv_long",
                                                  "lvlong_zhengmian",
                                                  "magicagentia",
                                                  "NewAnimation",
                                                  "skip",
                                                  "sblue",
                                                  "sgreen",
                                                  "spink",
                                                  "mapelement",
                                                  "firebomb",
                                                  "firebombing"};

constexpr std::array<const char*, 4> kMusic{"music/playmusic.mp3", "music/bg.mp3", "music/success.mp3",
                                            "music/failure.mp3"};

// The name fills both placeholders of the format, folder and file: "light" with
// "animation/%s/%s0.png" gives "animation/light/light0.png". A format must therefore hold exactly
// two %s, and a path over 255 characters would be cut short.
std::string animationFile(const char* format, const char* name) {
    char path[256];
    std::snprintf(path, sizeof path, format, name, name);
    return path;
}

}  // namespace

engine::Scene* LoadingScene::createScene() {
    auto* scene = engine::Scene::create();
    scene->addChild(LoadingScene::create());
    return scene;
}

LoadingScene* LoadingScene::create() { return engine::makeObject<LoadingScene>(); }

bool LoadingScene::init() {
    // Host answers find their handlers only once the SDK object exists.
    SDKUtil::getInstance();
    auto* texture = engine::TextureCache::instance().load("loading/loading.png");
    // The atlas is registered before showLayout, so its frames are in the cache when the loading
    // layout is built.
    engine::SpriteFrameCache::instance().addAtlas("loading/loading.plist", texture);
    showLayout();
    m_pictureStep = 0;
    m_animationStep = 0;
    scheduleOnce([this](float) { loadPictureStep(); }, kStepDelay, "picture");
    return true;
}

void LoadingScene::showLayout() {
    auto& director = engine::Director::instance();
    engine::Size visible = director.visibleSize();
    engine::Node* root = engine::LayoutLoader::load("loading/loading.csb");
    // The layout grows on views wider than 800 and never shrinks: a width of 1000 gives 1.25, a
    // width of 720 stays at 1.
    root->setScale(visible.width > 800 ? visible.width / 800 : 1.0f);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(visible.width / 2, visible.height / 2);
    addChild(root);
    engine::Timeline* timeline = engine::LayoutLoader::loadTimeline("loading/loading.csb");
    root->runAction(timeline);
    timeline->play(0, true);
}

void LoadingScene::loadPictureStep() {
    // The callback holds a reference, so the scene's node still exists when the texture arrives,
    // even if it has left the stage by then.
    engine::RefPtr<LoadingScene> self(this);
    engine::TextureCache::instance().loadAsync(
        kPictureSteps[m_pictureStep].texture,
        [self](engine::Texture* texture) { self->pictureLoaded(texture); });
}

void LoadingScene::pictureLoaded(engine::Texture* texture) {
    // The counter still names the picture that has just loaded; it may move on only after the
    // frame list has been read from this entry.
    const PictureStep& step = kPictureSteps[m_pictureStep];
    if (step.frames) engine::SpriteFrameCache::instance().addAtlas(step.frames, texture);
    ++m_pictureStep;
    if (m_pictureStep < static_cast<int>(kPictureSteps.size()))
        scheduleOnce([this](float) { loadPictureStep(); }, kStepDelay, "picture");
    else
        dataInitialize();
}

void LoadingScene::dataInitialize() {
    // The bonus event goes out only on the run that seeds the store; later starts go straight on
    // to the animations.
    if (PlayerProgress().seedOnFirstRun()) SDKUtil::getInstance()->addUserEvent("bonus", "coin,1,20,20");
    scheduleOnce([this](float) { loadArmatureAni(); }, kStepDelay, "animation");
}

void LoadingScene::loadArmatureAni() {
    // The callback of the last animation also lands here, with the counter at 22, and that call
    // ends the chain. The test must come before the array is read.
    if (m_animationStep >= static_cast<int>(kAnimations.size())) {
        finishLoading();
        return;
    }
    const char* name = kAnimations[m_animationStep];
    // The counter moves on before the load starts, so the callback picks the next name even if it
    // should come at once.
    ++m_animationStep;
    engine::RefPtr<LoadingScene> self(this);
    engine::ArmatureCache::instance().loadAsync(
        animationFile("animation/%s/%s0.png", name), animationFile("animation/%s/%s0.plist", name),
        animationFile("animation/%s/%s.ExportJson", name), [self](float) { self->loadArmatureAni(); });
}

void LoadingScene::finishLoading() {
    auto& audio = engine::Audio::instance();
    // The music is only preloaded here; nothing is played before the start scene takes over.
    for (const char* track : kMusic) audio.preloadMusic(track);
    engine::Director::instance().replaceScene(StartScene::createScene());
}
