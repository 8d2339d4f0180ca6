#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What a friend's picture may be, for every way the game fetches one: a
// profile picture is a few kilobytes, so far more than that is no picture.
class PictureLimits {
public:
    // A longer body ends its transfer as it arrives.
    static constexpr std::size_t kMostBytes = 4u << 20;
    // Decoded width and height.
    static constexpr int kMostSide = 2048;
    // Transfers asked for at once; the next starts as one ends.
    static constexpr int kMostInFlight = 4;
    // Friends of one list whose pictures are fetched, in the list's order.
    static constexpr std::size_t kMostPictures = 100;

    // Why body is no picture to keep, or nothing when it decodes as one within the limits.
    static std::optional<std::string> refusal(const uint8_t* body, std::size_t size);
};
