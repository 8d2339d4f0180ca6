/*
 * Writes small text and picture files below a root folder, creating parent folders on the way, and
 * searches the captured log. Write errors are not reported, so a failed write shows up when a test
 * loads the file.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/log.h"

namespace engine {

// Tiny files a test writes into its temporary folder.
class FixtureDir {
public:
    explicit FixtureDir(const std::string& folder) : root_(folder + "/") {}
    FixtureDir(const FixtureDir&) = delete;
    FixtureDir& operator=(const FixtureDir&) = delete;

    void writeText(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(root_ + name).parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // return.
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
        // Matches part of a line, so callers can leave out variable text.
        for (const std::string& line : LogSink::instance().lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::string root_;
};

}  // namespace engine
