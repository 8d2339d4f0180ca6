#include "platform/desktop/level_file.h"

#include <cstdio>
#include <filesystem>

#include "engine/platform/file_utils.h"

namespace fs = std::filesystem;

namespace desktop {

bool installLevelFile(const std::string& path) {
    if (path.empty()) return true;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        std::fprintf(stderr, "game: --level-file %s is not a file\n", path.c_str());
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::instance();
    fs::path folder = fs::path(files.writablePath()) / "level-file";
    fs::create_directories(folder, ec);
    if (!ec) fs::copy_file(path, folder / "level_data.xml", fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "game: cannot copy the level file %s into %s (%s)\n", path.c_str(),
                     folder.c_str(), ec.message().c_str());
        return false;
    }
    files.addSearchPath(folder.string(), true);
    return true;
}

}  // namespace desktop
