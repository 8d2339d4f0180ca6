/*
 * Runs the asset generator from the command line. Three modes that stand alone, two printing
 * reports and one writing icons, are tried first; anything else has to parse as a full generation
 * run. The exit code is 0 on success, 1 when writing fails and 2 for bad usage, and error messages
 * go to stderr.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "asset_table.h"
#include "dot_contrast.h"
#include "generator.h"
#include "icon_set.h"
#include "mp3_encoder.h"
#include "sound_report.h"

namespace {
struct Options {
    std::string out;
    std::string fonts;
    Generator::Encoding encoding;
};

// Takes whole numbers from 0 to 1000 and leaves number alone on failure. On overflow strtol
// returns a limit of long, which the range check refuses; "12k" fails because end stops at the k.
bool parseNumber(const char* text, int& number) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 0 || value > 1000) return false;
    number = static_cast<int>(value);
    return true;
}

bool parse(int argc, char** argv, Options& options) {
    // Options are read in pairs. The loop passes over a last name without a value, but the program
    // name plus whole pairs make argc odd, so the return below refuses it.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0) {
            options.out = argv[i + 1];
        } else if (std::strcmp(argv[i], "--fonts") == 0) {
            options.fonts = argv[i + 1];
        } else if (std::strcmp(argv[i], "--music-kbps") == 0) {
            if (!parseNumber(argv[i + 1], options.encoding.musicKbps) ||
                !Mp3Encoder::isBitRate(options.encoding.musicKbps))
                return false;
        } else if (std::strcmp(argv[i], "--png-level") == 0) {
            // No negative number gets through, so kCairoPng is had only by leaving the option out.
            if (!parseNumber(argv[i + 1], options.encoding.pngLevel) || options.encoding.pngLevel > 9)
                return false;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !options.out.empty() && !options.fonts.empty();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--dot-contrast") == 0) {
        std::fputs(DotContrast::report(DotContrast::measure(assetTable())).c_str(), stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--loudness") == 0) {
        std::fputs(SoundReport::table(assetTable()).c_str(), stdout);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--icons") == 0) {
        std::string error;
        if (IconSet::write(argv[2], argv[3], error)) return 0;
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: assetgen --out DIR --fonts DIR [--music-kbps N] [--png-level 0-9] | "
                     "assetgen --icons DIR NAME | assetgen --dot-contrast | assetgen --loudness\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    std::vector<Asset> table = assetTable();
    Generator generator(options.out, options.fonts, options.encoding);
    if (!generator.run(table)) {
        std::fprintf(stderr, "assetgen: %s\n", generator.error().c_str());
        return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The count is of table entries, not of files, as many frames can share one atlas.
    std::printf("assetgen: %zu assets written to %s in %.1f s\n", table.size(), options.out.c_str(), seconds);
    return 0;
}
