/*
 * Checks a downloaded picture from the cheapest test to the dearest: emptiness, then byte count,
 * then a full decode, so an oversized body never reaches the decoder.
 */
#include "PictureLimits.h"

#include "engine/render/image.h"

std::optional<std::string> PictureLimits::refusal(const uint8_t* body, std::size_t size) {
    if (size == 0) return "an empty body";
    if (size > kMostBytes) return "over " + std::to_string(kMostBytes) + " bytes";
    if (!engine::Image::decode(body, size, kMostSide))
        return "no PNG or JPEG of at most " + std::to_string(kMostSide) + " pixels a side";
    return std::nullopt;
}
