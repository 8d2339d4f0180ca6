#pragma once

namespace engine {

// Undoes what a program set up, last first: scenes, cached animations,
// pictures and textures, the sound device, the settings database, the file
// locations and the log's kept lines. Textures belong to the renderer, so this
// runs while the renderer is still alive. Safe to call more than once.
void shutdown();

}  // namespace engine
