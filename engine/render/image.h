#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// Decoded pixels: straight RGBA8, rows top to bottom, no padding.
class Image {
public:
    // PNG or JPEG, told apart by content. Safe on any thread.
    static std::optional<Image> load(const std::string& fullPath);
    // A PNG or JPEG held in memory, refused unread when its header says it is
    // wider or taller than mostSide.
    static std::optional<Image> decode(const uint8_t* data, std::size_t size, int mostSide);
    // Nothing (and a log line) when there is no memory for the pixels.
    static std::optional<Image> fromSurface(SDL_Surface* surface);

    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* rgba() const { return pixels_.data(); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
