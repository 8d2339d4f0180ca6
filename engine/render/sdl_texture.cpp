/*
 * Takes ownership of an SDL texture, destroys it with the wrapper, and numbers each wrapper from a
 * shared counter that starts at 1.
 */
#include "engine/render/sdl_texture.h"

#include <SDL.h>

namespace engine {
namespace {

unsigned long long g_nextSerial = 0;

}  // namespace

SdlTexture::SdlTexture(SDL_Texture* texture, OpacityMap opacity)
    : texture_(texture), opacity_(std::move(opacity)), serial_(++g_nextSerial) {}

SdlTexture::~SdlTexture() { SDL_DestroyTexture(texture_); }

}  // namespace engine
