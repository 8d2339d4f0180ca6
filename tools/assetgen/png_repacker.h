#pragma once

#include <string>

// Packs a PNG's pixels again with unfiltered rows at the given zlib level, for a download: the
// same pixels, and whichever of the two files is smaller. Anything it cannot read (interlaced,
// below 8 bits, not a PNG) comes back as it was.
class PngRepacker {
public:
    static std::string repack(const std::string& png, int level);
};
