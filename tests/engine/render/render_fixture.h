/*
 * Gives rendering tests a fresh folder on disk and empty shared state. SetUp() resets the
 * Director, the log and the caches and puts the folder on the search path; a test then writes its
 * pictures and texts there and loads them by name. Where a load takes several frames,
 * runFramesUntil() turns the main loop, and logged() searches the log lines. The singletons
 * outlive a test, so TearDown() clears the caches and resets the Director again.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"

namespace engine::test {

// A temp folder on the search path for tiny pictures and atlases, quiet logs
// and empty caches around every test.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        LogSink::instance().setEcho(false);
        LogSink::instance().clear();
        // mkdtemp() writes the chosen name over the X's, so the pattern must be a writable array,
        // not a literal.
        char pattern[] = "/tmp/render-test-XXXXXX";
        dir_ = mkdtemp(pattern);
        FileUtils::instance().setSearchPaths({});
        FileUtils::instance().addSearchPath(dir_);
        clearCaches();
    }

    void TearDown() override {
        clearCaches();
        Director::instance().reset();
        std::filesystem::remove_all(dir_);
        LogSink::instance().setEcho(true);
    }

    static void clearCaches() {
        SpriteFrameCache::instance().clear();
        TextureCache::instance().clear();
    }

    // A picture of one colour, written as PNG whatever the name's suffix.
    void writePng(const std::string& name, int width, int height, Color4 fill = {255, 255, 255, 255}) {
        // The name may hold folders: "ui/a.png" needs dir_/ui to exist before the save.
        std::filesystem::create_directories(std::filesystem::path(dir_ + "/" + name).parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, fill.r, fill.g, fill.b, fill.a));
        ASSERT_EQ(IMG_SavePNG(surface, (dir_ + "/" + name).c_str()), 0);
        SDL_FreeSurface(surface);
    }

    void writeText(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(dir_ + "/" + name).parent_path());
        // The temporary stream closes at the end of the statement, so the text is flushed before
        // the function returns.
        std::ofstream(dir_ + "/" + name) << text;
    }

    // Runs frames until the condition holds, or gives up after far longer than any load takes.
    template <class Condition>
    static bool runFramesUntil(Condition condition) {
        const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition() && std::chrono::steady_clock::now() < cap) {
            // The loop is told 1/60 s per turn, however long the turn really took.
            Director::instance().mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met by the very last frame still counts.
        return condition();
    }

    static bool logged(const std::string& part) {
        for (const std::string& line : LogSink::instance().lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::string dir_;
};

}  // namespace engine::test
