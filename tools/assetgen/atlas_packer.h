#pragma once

#include <string>
#include <vector>

#include "picture.h"

struct AtlasFrame {
    std::string name;
    Picture picture;
};

// Packs frames, tallest first, each into the free space where its bottom edge is
// lowest, into the smallest texture it finds, then paints them.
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
    struct Space {
        int x, y, w, h;
    };
    // The height the frames take at this width; over kMaxSide when they do not fit.
    int place(int width);
    static void carve(std::vector<Space>& free, const Space& used);

    std::vector<Placed> placed_;
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};
