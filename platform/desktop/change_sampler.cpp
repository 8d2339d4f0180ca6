#include "platform/desktop/change_sampler.h"

namespace desktop {

double ChangeSampler::afterDraw(SDL_Renderer* renderer, bool drawn) {
    frame_ = (frame_ + 1) % kEvery;
    if (frame_ == kEvery - 1) {
        // A frame that drew nothing may not be in the back buffer to read.
        if (!drawn || !read(renderer, before_)) before_.clear();
        return -1;
    }
    if (frame_ != 0 || before_.empty()) return -1;
    if (!drawn) return 0;  // the same picture as the frame before
    if (!read(renderer, now_) || now_.size() != before_.size()) return -1;
    double changed = 0;
    for (std::size_t i = 0; i < now_.size(); ++i) changed += now_[i] != before_[i];
    before_.clear();
    return changed;
}

bool ChangeSampler::read(SDL_Renderer* renderer, std::vector<uint32_t>& into) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    into.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, into.data(), w * 4) == 0;
}

}  // namespace desktop
