#pragma once

#include <string>
#include <vector>

#include "picture.h"

struct AtlasFrame {
    std::string name;
    Picture picture;
};

// Shelf-packs frames, tallest first, into the smallest texture it finds, then paints them.
class AtlasPacker {
public:
    static constexpr int kMaxSide = 2048;

    // False (with a message) when the frames do not fit a kMaxSide square.
    bool pack(std::vector<AtlasFrame> frames);
    std::string png() const;
    std::string plist(const std::string& textureName) const;
    const std::string& error() const { return error_; }

private:
    struct Placed {
        AtlasFrame frame;
        int x = 0;
        int y = 0;
    };
    int shelve(int width);

    std::vector<Placed> placed_;
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};
