// Messages from the host application as it hands them to the game, one a line,
// with a frame between them. A screen waits for the video answers the way the
// game's popups do; three lines act for the game instead of the host:
// "#ask" (the screen asks whether a video is ready), "#play" (it plays one) and
// "#close" (it leaves the stage and a fresh one takes its place).

#include <cstdint>
#include <string>

#include "MessageBridge.h"
#include "SDKUtil.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/platform/host_helper.h"
#include "engine/platform/log.h"
#include "engine/store/settings_store.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/temp_dir.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Like the play-on popup: a watched video closes it; no video ready hides its button.
class WaitingScreen : public engine::Node {
public:
    static WaitingScreen* create() { return engine::makeObject<WaitingScreen>(); }
    bool init() { return true; }
    void videoWatched() {
        engine::RefPtr<WaitingScreen> keep(this);
        removeFromParent();
    }
    bool videoReady(int code) {
        if (code == 0) setVisible(false);
        return true;
    }
};

const TempDir& storeDir() {
    static const TempDir dir("host-message-fuzz");
    return dir;
}

void openScreen(engine::Scene& scene) { scene.addChild(WaitingScreen::create()); }

WaitingScreen* screenOf(engine::Scene& scene) {
    return scene.childCount() ? dynamic_cast<WaitingScreen*>(scene.children().back()) : nullptr;
}

void act(const std::string& line, engine::Scene& scene) {
    SDKUtil* sdk = SDKUtil::getInstance();
    WaitingScreen* screen = screenOf(scene);
    if (line == "#ask" && screen) {
        sdk->hasVideo({screen, &WaitingScreen::videoReady, "availability"});
        sdk->hasRewardEvent(Video_Step);
    } else if (line == "#play" && screen) {
        sdk->playVideo({screen, &WaitingScreen::videoWatched, "video"}, Video_Step);
    } else if (line == "#close") {
        if (screen) screen->removeFromParent();
        openScreen(scene);
    } else {
        ReceiveHostMessage(engine::HostString(line));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogSink::instance().setEcho(false);
    // Ads are allowed from level six: every request reaches the host.
    engine::SettingsStore::instance().open(storeDir().path() + "settings.db");
    engine::SettingsStore::instance().setInt("locknum", 6);
    engine::HostHelper::instance().registerStaticMethod("org/game/host/HostMessenger", "receiveNativeMessage",
                                                        "(Ljava/lang/String;)V", [](const auto&) {});
    SDKUtil::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    openScreen(*scene);
    FuzzInput input(data, size);
    while (!input.empty()) {
        act(input.line(), *scene);
        director.mainLoop(kFrame);
    }
    director.reset();
    SDKUtil::getInstance()->m_isPlaying = false;
    SDKUtil::getInstance()->m_videoAsked = false;
    engine::LogSink::instance().clear();
    return 0;
}
