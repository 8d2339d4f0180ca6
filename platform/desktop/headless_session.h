#pragma once

#include <string>

namespace desktop {

class Driver;
class HostMessenger;
struct LaunchOptions;

// The game without a window, driven by a script: null renderer, recording
// audio, 1/60 s frames. Returns the exit code.
int runHeadless(const LaunchOptions& options, HostMessenger& host);

// Every command and dump of the driver, for the headless run and the window's script.
void addDriverEntries(Driver& driver, HostMessenger& host);
// Runs the script at `path` ("-": standard input); the exit code.
int runScript(Driver& driver, const std::string& path);

}  // namespace desktop
