#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace engine {

// A temporary folder put first on the search paths, for tiny files a test writes.
class FixtureDir {
public:
    FixtureDir() {
        char pattern[] = "/tmp/engine_fixture_XXXXXX";
        root_ = std::string(mkdtemp(pattern)) + "/";
        saved_ = FileUtils::instance().searchPaths();
        FileUtils::instance().addSearchPath(root_, true);
    }
    ~FixtureDir() {
        FileUtils::instance().setSearchPaths(saved_);
        std::filesystem::remove_all(root_);
    }
    FixtureDir(const FixtureDir&) = delete;
    FixtureDir& operator=(const FixtureDir&) = delete;

    void writeText(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(root_ + name).parent_path());
        std::ofstream(root_ + name) << text;
    }

    // An opaque white picture.
    void writePng(const std::string& name, int width, int height) const {
        std::filesystem::create_directories(std::filesystem::path(root_ + name).parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        IMG_SavePNG(surface, (root_ + name).c_str());
        SDL_FreeSurface(surface);
    }

    // Whether a log line so far contains `part`.
    static bool logged(const std::string& part) {
        for (const std::string& line : LogSink::instance().lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::string root_;
    std::vector<std::string> saved_;
};

}  // namespace engine
