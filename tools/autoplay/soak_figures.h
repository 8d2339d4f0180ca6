#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace engine {
class Node;
}

// What the process holds at one return to the map during a soak.
struct SoakFigures {
    long long open = 0;       // levels open on the running map; 0 without a map
    long long nodes = 0;      // in the running scene's tree, the scene included
    long long objects = 0;    // engine objects alive in the process
    long long bodies = 0;     // physics bodies of game frames still alive
    long long heapBytes = 0;  // in use on the heap
    long long rssKB = 0;      // resident now
    long long peakRssKB = 0;  // resident at most so far

    // Built with AddressSanitizer: its allocator counts the heap, and its
    // quarantine keeps freed memory resident.
    static const bool kUnderAddressSanitizer;
    // Run by a user-mode emulator (a cross build's tests): the emulator's own
    // memory counts in the process's resident size.
    static const bool kUnderEmulation;

    // Reads the process; `scene` may be null.
    static SoakFigures measure(engine::Node* scene, long long bodies);
    // Writes the figures as members of the object `out` is in.
    void write(rapidjson::Writer<rapidjson::StringBuffer>& out) const;
};
