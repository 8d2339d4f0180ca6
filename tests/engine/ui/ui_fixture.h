/*
 * Gives the UI tests a running scene, files they can write and load by name, a small atlas, and
 * shorthands for frames, touches and log lookups. Setup goes through the real loading path: the
 * atlas description is written to the temp folder and read back from there. Tests then drive the
 * director by hand, so nothing moves unless they step it.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "tests/support/engine_test.h"

namespace engine {

// A running scene, a temp folder on the search path and a small atlas:
// "normal.png" and "pressed.png" (100 x 40), "a.png" (50 x 50), "b.png" (60 x 30),
// "digits.png" (a strip of ten 10 x 20 cells).
class UiFixture : public enginetest::TempFilesTest {
protected:
    // A test class that overrides this has to call it first, since the folder, the atlas and the
    // scene are all made here.
    void SetUp() override {
        TempFilesTest::SetUp();
        dir_ = tempDir();
        write("atlas.plist", R"({ "format": "atlas", "texture": "atlas.png", "frames": {
            "normal.png": { "rect": [0, 0, 100, 40] }, "pressed.png": { "rect": [0, 40, 100, 40] },
            "a.png": { "rect": [0, 80, 50, 50] }, "b.png": { "rect": [50, 80, 60, 30] },
            "digits.png": { "rect": [0, 140, 100, 20] } } })");
        // Plain white pixels are enough, four bytes each. Handing the texture over ready made
        // means that no picture file has to exist.
        std::vector<uint8_t> pixels(256 * 256 * 4, 255);
        Texture* texture = Texture::create(256, 256, pixels.data(), "atlas.png");
        SpriteFrameCache::instance().addAtlas("atlas.plist", texture);
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        frame();
    }

    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the next line can load it.
        std::ofstream(dir_ + "/" + name) << text;
    }

    // The fixed step of a sixtieth of a second makes results independent of the machine's speed.
    static void frame() { Director::instance().mainLoop(1.0f / 60); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    static void down(Vec2 p) { Director::instance().events().touchBegan(p); }
    static void move(Vec2 p) { Director::instance().events().touchMoved(p); }
    static void up(Vec2 p) { Director::instance().events().touchEnded(p); }

    // Searches the lines kept so far, including older ones. A test that repeats similar messages
    // should clear the sink first.
    static bool logged(const std::string& text) {
        const auto& lines = LogSink::instance().lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::string dir_;
    Scene* scene_ = nullptr;
};

}  // namespace engine
