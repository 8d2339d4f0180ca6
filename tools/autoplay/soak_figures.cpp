/*
 * Takes one snapshot of the running process and writes it as JSON members. The scene tree is
 * walked, the engine gives its live object count, the C library or the sanitizer gives the heap,
 * and Linux's /proc gives the resident sizes. The body count comes from the caller and is passed
 * through. Where the heap or a /proc line cannot be read, the figure is 0 and the measurement goes
 * on.
 */
#include "tools/autoplay/soak_figures.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "LevelScene.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "tools/autoplay/game_loop.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with this macro, Clang through __has_feature, so both are asked.
#define SOAK_UNDER_ASAN 1
#endif
#ifdef SOAK_UNDER_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace {

// The node itself counts: a scene without children gives 1, a null one 0.
long long countNodes(engine::Node* node) {
    if (!node) return 0;
    long long count = 1;
    for (engine::Node* child : node->children()) count += countNodes(child);
    return count;
}

long long heapInUse() {
#ifdef SOAK_UNDER_ASAN
    // The sanitizer replaces malloc with its own allocator, so glibc's figures would not show this
    // heap.
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#elif !defined(__GLIBC__) || (__GLIBC__ == 2 && __GLIBC_MINOR__ < 33)
    // mallinfo2() came with glibc 2.33; the older mallinfo() has int fields, too small for large
    // heaps.
    return 0;  // no heap figure outside glibc
#else
    // Large blocks are mapped on their own and counted apart from the arenas.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

// A "Name:   1234 kB" line of /proc/self/status; 0 when it cannot be read.
long long statusKB(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon is compared along with the name, so a name that only begins a longer one does
        // not match.
        if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
        std::istringstream value(line.substr(name.size() + 1));
        long long kb = 0;
        // Reading skips the blanks and stops at the unit, so "   1234 kB" gives 1234.
        value >> kb;
        return kb;
    }
    return 0;
}

}  // namespace

#ifdef SOAK_UNDER_ASAN
const bool SoakFigures::kUnderAddressSanitizer = true;
#else
const bool SoakFigures::kUnderAddressSanitizer = false;
#endif

#ifdef SOAK_UNDER_EMULATION
const bool SoakFigures::kUnderEmulation = true;
#else
const bool SoakFigures::kUnderEmulation = false;
#endif

SoakFigures SoakFigures::measure(engine::Node* scene, long long bodies) {
    SoakFigures f;
    if (const LevelScene* map = findNode<LevelScene>(scene)) f.open = map->highestLevel();
    f.nodes = countNodes(scene);
    f.objects = static_cast<long long>(engine::Object::liveCount());
    f.bodies = bodies;
    f.heapBytes = heapInUse();
    f.rssKB = statusKB("VmRSS");
    f.peakRssKB = statusKB("VmHWM");
    return f;
}

void SoakFigures::write(rapidjson::Writer<rapidjson::StringBuffer>& out) const {
    const std::pair<const char*, long long> members[] = {
        {"open", open},           {"nodes", nodes}, {"objects", objects},    {"bodies", bodies},
        {"heapBytes", heapBytes}, {"rssKB", rssKB}, {"peakRssKB", peakRssKB}};
    for (const auto& [key, value] : members) {
        out.Key(key);
        out.Int64(value);
    }
}
