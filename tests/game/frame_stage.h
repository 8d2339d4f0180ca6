#pragma once

// A whole game frame on stage with the real pictures and animations, a fresh
// store and a recording host; a level file of the test's own goes in front of
// the shipped one when the test writes one.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFrame.h"
#include "GameZone.h"
#include "SkillProgress.h"
#include "StoreKeys.h"
#include "effect_calls.h"
#include "engine/anim/armature_cache.h"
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
#include "utils/Random.h"

class FrameStage : public enginetest::TempFilesFirstTest {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        TempFilesFirstTest::SetUp();
        dir_ = tempDir();
        // Pictures load into the renderer set here.
        setUpRenderer();
        for (const char* atlas : {"images/pic1.plist", "images/pic2.plist", "images/pic3.plist",
                                  "images/mission.plist", "images/pop.plist"})
            ASSERT_TRUE(engine::SpriteFrameCache::instance().addAtlas(atlas));
        for (const char* name : {"batterylight", "bluestone", "bubblebreak", "honglong", "lanlong", "light",
                                 "lightbomb", "lightbombeffect", "lv_long", "magicagentia", "NewAnimation",
                                 "skip", "sblue", "sgreen", "spink", "mapelement", "firebomb", "firebombing"})
            engine::ArmatureCache::instance().loadSync(path("animation/%s/%s0.png", name),
                                                       path("animation/%s/%s0.plist", name),
                                                       path("animation/%s/%s.ExportJson", name));
        engine::Audio::instance().clearCalls();
        settings().setBool(StoreKeys::kSoundOn.name, true);
        settings().setBool(StoreKeys::kMusicOn.name, true);
        seedRandom(11);
    }
    void TearDown() override {
        frame_.reset();
        TempFilesFirstTest::TearDown();
    }
    virtual void setUpRenderer() {}

    static engine::Director& director() { return engine::Director::instance(); }
    static engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }
    static std::string path(const char* format, const char* name) {
        char text[256];
        std::snprintf(text, sizeof text, format, name, name);
        return text;
    }

    // Level `id` of the test's own: rows of ten level-file characters.
    void writeLevel(int id, const std::vector<std::string>& rows) const {
        std::string xml = "<chapters><level id=\"" + std::to_string(id) + "\" balls=\"99\">";
        for (const std::string& row : rows) xml += "<line>" + row + "</line>";
        std::ofstream(dir_ + "/level_data.xml") << xml + "</level></chapters>";
    }

    // The frame of a level, built and on stage; its board still scrolls in.
    GameFrame* open(int level, BubbleDragonType dragon = Dragon_Blue, int bonusItem = 0) {
        frame_ = GameFrame::create();
        if (!frame_->initGameFrame(Mode_Survival, level, {}, {}, {}, dragon, bonusItem)) return nullptr;
        auto* scene = engine::Scene::create();
        scene->addChild(frame_.get());
        director().runWithScene(scene);
        director().mainLoop(kFrame);
        return frame_.get();
    }
    // The frame after its slide-in, with whatever guide the level has.
    GameFrame* play(int level, BubbleDragonType dragon = Dragon_Blue, int bonusItem = 0) {
        GameFrame* frame = open(level, dragon, bonusItem);
        if (!frame) return nullptr;
        frame->board()->moveRightNow();
        run(1.1f);
        return frame;
    }

    static void run(float seconds) { runFrames(seconds); }
    // Frame points: the touch reaches the listeners at that point of the visible area.
    void down(engine::Vec2 at) const { director().events().touchBegan(frame_->convertToWorldSpace(at)); }
    void move(engine::Vec2 at) const { director().events().touchMoved(frame_->convertToWorldSpace(at)); }
    void up(engine::Vec2 at) const { director().events().touchEnded(frame_->convertToWorldSpace(at)); }
    void tap(engine::Vec2 at) const {
        down(at);
        up(at);
    }
    // A shot aimed at a frame point above the cannon.
    void shootAt(engine::Vec2 at) {
        tap(at);
        for (int i = 0; i < 300 && frame_->board()->flyingNode(); ++i) director().mainLoop(kFrame);
    }
    void charge(int times) const {
        for (int i = 0; i < times; ++i) frame_->addSkillProgress();
    }

    static int sounds(const std::string& path) { return effectCount(path); }
    int hostCount(const std::string& eventcode, const std::string& info) const {
        return host.count(eventcode, info.c_str());
    }
    // The first node under root (depth first) that passes the test.
    template <class Test>
    static engine::Node* findNode(engine::Node* root, Test test) {
        if (test(root)) return root;
        for (engine::Node* child : root->children())
            if (engine::Node* found = findNode(child, test)) return found;
        return nullptr;
    }
    engine::Node* byResource(const std::string& name) const {
        return findNode(frame_.get(), [&](engine::Node* n) { return n->resourceName() == name; });
    }
    int currentCode() const {
        const engine::Sprite* bubble = frame_->bubble(GameFrame::Slot::Current);
        return bubble ? bubble->tag() : -1;
    }

    TempStore store;
    HostRecorder host;
    engine::RefPtr<GameFrame> frame_;

private:
    std::string dir_;
};
