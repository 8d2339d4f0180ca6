#pragma once

#include <optional>
#include <string>

namespace desktop {

// Where the window was and how large, kept between runs in the data directory.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullScreen = false;

    // None (logged when the file exists) for a file that is missing, unreadable
    // or holds sizes no window can have.
    static std::optional<WindowPlacement> load(const std::string& path);
    // Through a temporary file and a rename, so a crash leaves the old file whole.
    bool save(const std::string& path) const;
};

}  // namespace desktop
