/*
 * Picks the folder for saved data from the environment, and the folder for resources from where
 * the running program lies. defaultDataDir hands the real variables to dataDirFrom and prints any
 * warning it gets back. Nothing is created here, and a folder that cannot be looked at counts as
 * absent.
 */
#include "platform/desktop/desktop_paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace desktop {
namespace {

constexpr char kDataFolder[] = "bubble-dragon/";

bool isSet(const char* value) { return value && *value; }

bool isDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

std::string dataDirFrom(const char* xdgDataHome, const char* home, std::string& warning) {
    const std::string old = isSet(home) ? (fs::path(home) / ".local/share" / kDataFolder).string() : "";
    if (!isSet(xdgDataHome)) return old;
    if (!fs::path(xdgDataHome).is_absolute()) {
        warning =
            "XDG_DATA_HOME is not an absolute path (\"" + std::string(xdgDataHome) + "\"); it is ignored";
        return old;
    }
    const std::string xdg = (fs::path(xdgDataHome) / kDataFolder).string();
    // With HOME=/home/a and XDG_DATA_HOME=/data, the folder under /home/a is used only if it
    // exists and the one under /data does not; if both or neither exist, /data wins.
    if (!old.empty() && !isDirectory(xdg) && isDirectory(old)) return old;
    return xdg;
}

std::string defaultDataDir() {
    std::string warning;
    std::string dir = dataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), warning);
    if (!warning.empty()) std::fprintf(stderr, "game: %s\n", warning.c_str());
    return dir;
}

std::string defaultResourceDir() {
    std::error_code ec;
    const fs::path programDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    const fs::path installed = (programDir / GAME_INSTALLED_RESOURCES).lexically_normal();
    const fs::path beside = programDir / "resources";
    return (isDirectory(beside) ? beside : installed).string();
}

}  // namespace desktop
