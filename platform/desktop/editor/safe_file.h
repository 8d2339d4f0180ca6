#pragma once

#include <string>

namespace desktop {

// Replaces a file so that a crash or a kill at any moment leaves either the
// old or the new file whole: the new bytes go to a temporary file beside it,
// which is flushed to disk and then renamed over the old one. The old file is
// first kept, the same way, as PATH.bak. Through a symbolic link, PATH is the
// file the link leads to.
class SafeFile {
public:
    static std::string backupPath(const std::string& path) { return path + ".bak"; }
    // False with a reason; the file at `path` is then as it was.
    static bool replace(const std::string& path, const std::string& bytes, std::string& error);
    // The file behind any symbolic links at `path`; `path` itself when there are none.
    static std::string target(const std::string& path);

private:
    // As many as the system follows before it gives up.
    static constexpr int kMaxLinks = 40;

    static bool writeWhole(const std::string& path, const std::string& bytes, std::string& error);
    static bool keepBackup(const std::string& path, std::string& error);
};

}  // namespace desktop
