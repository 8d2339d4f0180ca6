#include "engine/render/sdl_texture.h"

#include <SDL.h>

namespace engine {

SdlTexture::~SdlTexture() { SDL_DestroyTexture(texture_); }

}  // namespace engine
