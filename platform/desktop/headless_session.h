#pragma once

namespace desktop {

class HostMessenger;
struct LaunchOptions;

// The game without a window, driven by a script: null renderer, recording
// audio, 1/60 s frames. Returns the exit code.
int runHeadless(const LaunchOptions& options, HostMessenger& host);

}  // namespace desktop
