#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// One TrueType font at one size.
class FontFace {
public:
    // Null (logged) when the font cannot be found or opened.
    static std::unique_ptr<FontFace> open(const std::string& fontPath, float size);
    FontFace(TTF_Font* font, std::vector<uint8_t> bytes) : font_(font), bytes_(std::move(bytes)) {}
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    // White text on transparent, lines split at '\n'; nothing for empty text.
    std::optional<Image> render(const std::string& text) const;
    int lineHeight() const;

private:
    TTF_Font* font_;
    std::vector<uint8_t> bytes_;  // what font_ reads from
};

}  // namespace engine
