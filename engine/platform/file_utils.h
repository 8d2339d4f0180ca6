#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ZipArchive;

// Finds the game's files on a list of search paths and owns the writable
// directory. Relative names are looked up on the search paths in order;
// absolute names are used as they are. Search paths are kept absolute. A
// search path may be a zip archive ("game.zip"), or a folder inside one
// ("app.apk/assets"): its files' full paths then run through the archive
// ("/abs/app.apk/assets/images/a.png"), and only readBytes and readText can
// read them, so every reader of the game's files goes through those.
class FileUtils {
public:
    static FileUtils& instance();

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Full path of an existing file, or "" when it is nowhere.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPath(name).empty(); }
    std::optional<std::string> readText(const std::string& name) const;
    std::optional<std::vector<uint8_t>> readBytes(const std::string& name) const;

    // Ends with '/'; created on first use.
    std::string writablePath() const;
    void setWritablePath(const std::string& dir);

    // Writes a whole file at an absolute path, replacing it.
    static bool writeBytes(const std::string& path, const void* data, std::size_t size);
    // The folder part of a path ("a/b/c.png" -> "a/b/"), "" for a bare name.
    static std::string directoryOf(const std::string& path);

private:
    // A search path inside a zip archive: "/abs/app.apk/assets/" is the
    // archive "/abs/app.apk" and its entries under "assets/".
    struct ArchiveRoot {
        std::string searchPath;
        std::string inside;
        std::shared_ptr<const ZipArchive> archive;
    };
    static std::optional<ArchiveRoot> openArchiveRoot(const std::string& searchPath);
    // The archive holding this full path, and the entry's name; null when none.
    const ArchiveRoot* archiveOf(const std::string& fullPath, std::string& entry) const;
    bool isFile(const std::string& fullPath) const;

    std::vector<std::string> searchPaths_;
    std::vector<ArchiveRoot> archives_;
    std::string writable_;
};

}  // namespace engine
