/*
 * Puts one level file ahead of the game's own. The content lands as level_data.xml in a folder
 * under the writable path, and that folder goes to the front of the search paths. Both entry
 * points share the folder, so a later install replaces an earlier one, and the writable path must
 * be set before either runs.
 */
#include "platform/desktop/level_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/platform/file_utils.h"

namespace fs = std::filesystem;

namespace desktop {
namespace {

fs::path gameCopyFolder() { return fs::path(engine::FileUtils::instance().writablePath()) / "level-file"; }

// Once is enough: the folder stays first on the search paths.
void searchFirst(const fs::path& folder) {
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string path = folder.string() + "/";
    if (files.searchPaths().empty() || files.searchPaths().front() != path) files.addSearchPath(path, true);
}

}  // namespace

bool installLevelFile(const std::string& path) {
    // Returning before searchFirst keeps a copy left by an earlier run off the search paths.
    if (path.empty()) return true;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        std::fprintf(stderr, "game: --level-file %s is not a file\n", path.c_str());
        return false;
    }
    fs::path folder = gameCopyFolder();
    fs::create_directories(folder, ec);
    if (!ec) fs::copy_file(path, folder / "level_data.xml", fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "game: cannot copy the level file %s into %s (%s)\n", path.c_str(),
                     folder.c_str(), ec.message().c_str());
        return false;
    }
    searchFirst(folder);
    return true;
}

bool installLevelText(const std::string& text, std::string& error) {
    fs::path folder = gameCopyFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::ofstream out(folder / "level_data.xml", std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffered text, so a write that fails only at that point still shows in
    // the stream state tested next.
    out.close();
    if (ec || !out) {
        error = "cannot write the level file for the game into " + folder.string();
        return false;
    }
    searchFirst(folder);
    return true;
}

}  // namespace desktop
