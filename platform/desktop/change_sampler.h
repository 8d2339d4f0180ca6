#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace desktop {

// Counts, for one frame in every kEvery, the output pixels that differ from
// the frame before, by reading the output back before each is presented;
// reading every frame would cost more than drawing what changed.
class ChangeSampler {
public:
    static constexpr int kEvery = 30;

    // After a frame is drawn (`drawn`: anything was), before it is presented:
    // the pixels it changed, or below 0 when this frame is not counted.
    double afterDraw(SDL_Renderer* renderer, bool drawn);

private:
    bool read(SDL_Renderer* renderer, std::vector<uint32_t>& into);

    int frame_ = 0;
    std::vector<uint32_t> before_;
    std::vector<uint32_t> now_;
};

}  // namespace desktop
