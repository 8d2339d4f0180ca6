#include "engine/fx/random_source.h"

namespace engine {

uint32_t RandomSource::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float RandomSource::unit() {
    // The top 24 bits fill a float's mantissa exactly.
    return static_cast<float>(next() >> 8) / 16777216.0f;
}

}  // namespace engine
