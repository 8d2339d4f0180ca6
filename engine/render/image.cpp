/*
 * Turns PNG and JPEG bytes into tightly packed RGBA pixels through SDL_image. The path and memory
 * entry points each set up the decoders, decode to a surface and hand it to fromSurface, which
 * copies the pixels out and leaves that surface for its caller to free. Only the memory route
 * parses the header itself first, so its size limit applies before any pixel buffer exists. A
 * failed read, decode or conversion comes back as nullopt.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>
#include <new>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

struct Size {
    int width = 0;
    int height = 0;
};

// Decoder set-up is not thread-safe; the first caller does it for all.
void prepareDecoders() {
    static std::once_flag decoders;
    std::call_once(decoders, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

int bigEndian16(const uint8_t* p) { return p[0] << 8 | p[1]; }

// Widened before the first shift: a top byte of 0x80 or more moved up 24 bits would not fit an
// int.
long long bigEndian32(const uint8_t* p) {
    return static_cast<long long>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

std::optional<Size> pngSize(const uint8_t* data, std::size_t size) {
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The first chunk's type sits at byte 12, after the 8-byte signature and a 4-byte length;
    // width and height follow at 16 and 20, so 24 bytes are enough.
    if (size < 24 || std::memcmp(data, kSignature, sizeof kSignature) != 0 ||
        std::memcmp(data + 12, "IHDR", 4))
        return std::nullopt;
    long long width = bigEndian32(data + 16), height = bigEndian32(data + 20);
    if (width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

// The frame header (any SOF marker) after the segments before it.
std::optional<Size> jpegSize(const uint8_t* data, std::size_t size) {
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= size && data[at] == 0xff) {
        const uint8_t marker = data[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        // 0xc4, 0xc8 and 0xcc lie in the SOF range but carry no frame size, so they are stepped
        // over like other segments.
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (at + 9 > size) return std::nullopt;
            // Height is stored before width.
            return Size{bigEndian16(data + at + 7), bigEndian16(data + at + 5)};
        }
        const int length = bigEndian16(data + at + 2);
        // The length counts its own two bytes but not the marker's: a length of 16 steps 18 bytes
        // on. Less than 2 is malformed.
        if (length < 2) return std::nullopt;
        at += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Image> Image::load(const std::string& fullPath) {
    if (fullPath.empty()) return std::nullopt;
    prepareDecoders();
    // Through FileUtils: the file may lie inside the app's package.
    std::optional<std::vector<uint8_t>> bytes = FileUtils::instance().readBytes(fullPath);
    if (!bytes) return std::nullopt;
    // The stream only points into bytes, which must outlive the decode; the final 1 has SDL_image
    // close it.
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!surface) return std::nullopt;
    std::optional<Image> image = fromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

std::optional<Image> Image::decode(const uint8_t* data, std::size_t size, int mostSide) {
    if (!data || size > INT32_MAX) return std::nullopt;
    std::optional<Size> header = pngSize(data, size);
    if (!header) header = jpegSize(data, size);
    if (!header || header->width <= 0 || header->height <= 0 || header->width > mostSide ||
        header->height > mostSide)
        return std::nullopt;
    prepareDecoders();
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
    if (!surface) return std::nullopt;
    std::optional<Image> image = fromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

std::optional<Image> Image::fromSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return std::nullopt;
    // RGBA32 means R, G, B, A in memory order whatever the machine's endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        log("Image: cannot convert a %dx%d picture (%s)", surface->w, surface->h, SDL_GetError());
        return std::nullopt;
    }
    Image image;
    image.width_ = rgba->w;
    image.height_ = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    try {
        image.pixels_.resize(row * static_cast<std::size_t>(rgba->h));
    } catch (const std::bad_alloc&) {
        log("Image: no memory for the pixels of a %dx%d picture", rgba->w, rgba->h);
        SDL_FreeSurface(rgba);
        return std::nullopt;
    }
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because the pitch may exceed the row's bytes; the copy drops that padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels_[row * y], src + static_cast<std::ptrdiff_t>(rgba->pitch) * y, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
