/*
 * Loads a font file into memory, opens it with SDL_ttf and renders text to images; the FontFace
 * owns both the font and its bytes.
 */
#include "engine/render/font_face.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace engine {

std::unique_ptr<FontFace> FontFace::open(const std::string& fontPath, float size) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("FontFace: cannot start the font engine: %s", TTF_GetError());
        return nullptr;
    }
    // The font reads its bytes while it lives, so they go with it.
    std::vector<uint8_t> bytes = FileUtils::instance().readBytes(fontPath).value_or(std::vector<uint8_t>());
    // Rounded to whole points and at least 1: 12.5 gives 13, 0.3 gives 1.
    int points = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* font =
        bytes.empty()
            ? nullptr
            : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, points);
    if (!font) {
        log("FontFace: cannot open font %s", fontPath.c_str());
        return nullptr;
    }
    // Moving the vector keeps its buffer where it is, so the font's pointer into it stays good.
    return std::make_unique<FontFace>(font, std::move(bytes));
}

// Members are destroyed after this body, so bytes_ still exists while the font closes.
FontFace::~FontFace() { TTF_CloseFont(font_); }

std::optional<Image> FontFace::render(const std::string& text) const {
    if (text.empty()) return std::nullopt;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), {255, 255, 255, 255}, 0);
    std::optional<Image> image = Image::fromSurface(surface);
    if (surface) SDL_FreeSurface(surface);
    return image;
}

int FontFace::lineHeight() const { return TTF_FontHeight(font_); }

}  // namespace engine
