/*
 * Prepares an engine test with five atlases loaded, sound and music switched on, and the recorded
 * audio calls and ad counters cleared. A test puts its node on stage, sends touches through the
 * director's events and lets frames run. It then checks the audio calls, the host's messages or
 * the callbacks counted by a target object. Audio, settings, director and SDK are reached through
 * shared instances, so state left in them by one test could reach the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "SDKUtil.h"
#include "StoreKeys.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/store/settings_store.h"
#include "host_recorder.h"
#include "run_frames.h"
#include "temp_store.h"
#include "tests/support/engine_test.h"

// Counts the member callbacks a popup or screen makes on its target.
class CallRecorder : public engine::Object {
public:
    static CallRecorder* create() { return engine::makeObject<CallRecorder>(); }
    bool init() { return true; }
    void giveUp() { ++giveUps; }
    void playOn() { ++playOns; }
    void done() { ++dones; }
    int giveUps = 0, playOns = 0, dones = 0;
};

// The real resources, a fresh store, a recording host and fresh ad counters.
class EndingTest : public enginetest::EngineTest {
protected:
    // A failed ASSERT_TRUE leaves SetUp at that atlas, so the steps below it are skipped and gtest
    // does not run the test body.
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* atlas : {"images/pic1.plist", "images/pic2.plist", "images/pic3.plist",
                                  "images/mission.plist", "images/pop.plist"})
            ASSERT_TRUE(engine::SpriteFrameCache::instance().addAtlas(atlas));
        engine::Audio::instance().clearCalls();
        resetSdk();
        settings().setBool(StoreKeys::kSoundOn.name, true);
        settings().setBool(StoreKeys::kMusicOn.name, true);
    }
    // The SDK is reset last, so whatever the base teardown changes in its counters is wiped too.
    void TearDown() override {
        EngineTest::TearDown();
        resetSdk();
    }
    static void resetSdk() {
        SDKUtil* sdk = SDKUtil::getInstance();
        sdk->m_winAdCount = 0;
        sdk->m_loseAdCount = 0;
        sdk->m_isPlaying = false;
        sdk->m_videoAsked = false;
    }

    static engine::Director& director() { return engine::Director::instance(); }
    static engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }

    // A scene of its own holding node, on stage.
    static engine::Scene* stage(engine::Node* node) {
        auto* scene = engine::Scene::create();
        scene->addChild(node);
        director().runWithScene(scene);
        // One frame runs before the scene is returned, so callers start from a stage that has had
        // its first update.
        director().mainLoop(kFrame);
        return scene;
    }
    static void run(float seconds) { runFrames(seconds); }
    // A touch that starts at one point of node's space and ends at another.
    static void touch(const engine::Node* node, engine::Vec2 from, engine::Vec2 to) {
        // Each point is converted just before its own event: if the press moves or scales the
        // node, the release follows it to the new place.
        director().events().touchBegan(node->convertToWorldSpace(from));
        director().events().touchEnded(node->convertToWorldSpace(to));
    }
    static void tap(const engine::Node* node, engine::Vec2 at) { touch(node, at, at); }
    static void tapCentre(const engine::Node* node) {
        const engine::Size size = node->contentSize();
        director().events().touchBegan(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        director().events().touchEnded(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // How many messages carried that eventcode (and info, when given).
    int hostCount(const std::string& eventcode, const char* info = nullptr) const {
        return host.count(eventcode, info);
    }
    static int playCount(const std::string& path) {
        int n = 0;
        // Any recorded call with this path counts, whatever its kind, unlike effectCount, which
        // takes playEffect calls only.
        for (const auto& call : engine::Audio::instance().calls())
            if (call.path == path) ++n;
        return n;
    }
    static bool played(const std::string& path) { return playCount(path) > 0; }
    template <class T>
    static T* childOf(engine::Node* parent) {
        // Looks at direct children only and returns the first match in child order.
        for (engine::Node* child : parent->children())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    template <class T>
    static T* inRunningScene() {
        // Searches two levels: the scene's children first, then their children. A node deeper than
        // that gives null, as does having no running scene.
        engine::Scene* scene = director().runningScene();
        if (!scene) return nullptr;
        if (auto* found = childOf<T>(scene)) return found;
        for (engine::Node* child : scene->children())
            if (auto* found = childOf<T>(child)) return found;
        return nullptr;
    }

    static constexpr float kFrame = 1.0f / 60;
    // Members live from before SetUp until after TearDown, and host is destroyed before store.
    TempStore store;
    HostRecorder host;
};
