#pragma once

namespace desktop {

class Driver;
struct LaunchOptions;

// `edit …` and `dump editor`: the level editor without its window.
void addEditorEntries(Driver& driver, const LaunchOptions& options);

}  // namespace desktop
