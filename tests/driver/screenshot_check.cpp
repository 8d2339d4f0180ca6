// Fails when a screenshot is not what the window should show: the wrong size,
// or too few colours to be the game rather than a blank window.
//   screenshot_check PATH [--size WxH] [--min-colours N]
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>

namespace {

// A width of 0 means no size was asked for, and verify then leaves the size test out. The colour
// test runs in every case, with 50 as the limit unless the command line gives another.
struct Check {
    std::string path;
    int width = 0;
    int height = 0;
    long minColours = 50;
};

// Options come in pairs after the path, so a well-formed call has an even argc: the program's
// name, the path, then two for each option. The loop stops before an option that lacks its value,
// and the parity test at the end refuses it: "PATH --size" gives argc 3 and false.
bool parseArgs(int argc, char** argv, Check& check) {
    if (argc < 2) return false;
    check.path = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        // Both numbers must be read: "800x1280" fills two and goes on, while "800" fills one and
        // falls through to the refusal.
        if (option == "--size" && std::sscanf(argv[i + 1], "%dx%d", &check.width, &check.height) == 2)
            continue;
        if (option == "--min-colours") {
            check.minColours = std::strtol(argv[i + 1], nullptr, 10);
            continue;
        }
        return false;
    }
    return argc % 2 == 0;
}

// Reads each pixel as one Uint32, so the surface must be in a 32-bit format. Alpha is part of the
// value: two pixels that differ only in alpha count as two colours.
long countColours(SDL_Surface* rgba) {
    std::unordered_set<Uint32> colours;
    for (int y = 0; y < rgba->h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so the row's start is worked
        // out on a byte pointer before the cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * rgba->pitch);
        colours.insert(row, row + rgba->w);
    }
    return static_cast<long>(colours.size());
}

int verify(const Check& check) {
    SDL_Surface* loaded = IMG_Load(check.path.c_str());
    if (!loaded) {
        std::fprintf(stderr, "screenshot_check: cannot read %s (%s)\n", check.path.c_str(), IMG_GetError());
        return 1;
    }
    // Brings whatever format the file had to the four bytes a pixel that countColours relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return 1;
    long colours = countColours(rgba);
    // Taken before the surface is freed, since the report and the size test below still need them.
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    std::printf("screenshot_check: %s is %dx%d with %ld colours\n", check.path.c_str(), w, h, colours);
    if (check.width && (w != check.width || h != check.height)) {
        std::fprintf(stderr, "screenshot_check: expected %dx%d\n", check.width, check.height);
        return 1;
    }
    if (colours < check.minColours) {
        std::fprintf(stderr, "screenshot_check: fewer than %ld colours; a blank window?\n", check.minColours);
        return 1;
    }
    return 0;
}

}  // namespace

// Exit code 2 means a wrong command line, 1 an unreadable picture or a failed check, 0 a pass.
int main(int argc, char** argv) {
    Check check;
    if (!parseArgs(argc, argv, check)) {
        std::fprintf(stderr, "usage: screenshot_check PATH [--size WxH] [--min-colours N]\n");
        return 2;
    }
    return verify(check);
}
