#pragma once

namespace engine {

// The font of button titles and of texts that name none.
inline constexpr char kUiFont[] = "fonts/game.ttf";

}  // namespace engine
