/*
 * Finds the data folder from HOME and the resources from the program's own path.
 */
#include "platform/desktop/desktop_paths.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace desktop {

std::string defaultDataDir() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return (fs::path(home) / ".local/share/bubble-dragon/").string();
}

std::string defaultResourceDir() {
    std::error_code ec;
    fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "resources";
    // If the link could not be read, ec is set and the folder fixed at build time is used.
    if (!ec && fs::is_directory(beside, ec)) return beside.string();
    return GAME_RESOURCE_DIR;
}

}  // namespace desktop
