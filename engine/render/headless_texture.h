#pragma once

#include "engine/core/renderer.h"

namespace engine {

// Stands for a texture where nothing is drawn; the Texture keeps the size,
// so headless runs still lay out and hit-test.
class HeadlessTexture final : public TextureHandle {};

}  // namespace engine
