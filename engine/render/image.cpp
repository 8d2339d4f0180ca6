#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

#include "engine/platform/file_utils.h"

namespace engine {

std::optional<Image> Image::load(const std::string& fullPath) {
    if (fullPath.empty()) return std::nullopt;
    // Decoder set-up is not thread-safe; the first caller does it for all.
    static std::once_flag decoders;
    std::call_once(decoders, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    // Through FileUtils: the file may lie inside the app's package.
    std::optional<std::vector<uint8_t>> bytes = FileUtils::instance().readBytes(fullPath);
    if (!bytes) return std::nullopt;
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!surface) return std::nullopt;
    std::optional<Image> image = fromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

std::optional<Image> Image::fromSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::nullopt;
    Image image;
    image.width_ = rgba->w;
    image.height_ = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.pixels_.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels_[row * y], src + static_cast<std::ptrdiff_t>(rgba->pitch) * y, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
