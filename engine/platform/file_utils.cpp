/*
 * Turns the names of game files into full paths and reads them, from plain folders or from inside
 * zip archives. addSearchPath stores each path with a closing slash and, when it is no directory,
 * has openArchiveRoot look for a zip along it. fullPath then takes the first search path that has
 * the file, and readBytes asks archiveOf whether that path leads into an archive or to the disk.
 * The list of paths and the list of archives belong together, so setSearchPaths clears both.
 */
#include "engine/platform/file_utils.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/log.h"
#include "engine/platform/zip_archive.h"

namespace fs = std::filesystem;

namespace engine {

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    archives_.clear();
    for (const std::string& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // Kept absolute so a found path names the same file to every reader, including those that
    // look a found path up again (and would otherwise prefix the search path twice).
    std::error_code ec;
    // An empty path stays empty, which makes fullPath try the bare name against the working
    // directory.
    fs::path absolute = path.empty() ? fs::path() : fs::absolute(path, ec);
    std::string p = ec ? path : absolute.string();
    // The closing slash lets fullPath simply append a name, and makes archiveOf match whole folder
    // names: "/a/pics/" is no prefix of "/a/pics2/x.png".
    if (!p.empty() && p.back() != '/') p += '/';
    if (!p.empty() && !fs::is_directory(p, ec)) {
        if (std::optional<ArchiveRoot> root = openArchiveRoot(p)) archives_.push_back(std::move(*root));
    }
    // Added even when nothing exists there yet: the disk is asked at each lookup, so a folder
    // created later is found.
    if (front)
        searchPaths_.insert(searchPaths_.begin(), p);
    else
        searchPaths_.push_back(p);
}

std::optional<FileUtils::ArchiveRoot> FileUtils::openArchiveRoot(const std::string& searchPath) {
    // The first file on the way up is the archive; the rest is a folder in it.
    std::error_code ec;
    // For "/abs/app.apk/assets/" this starts at "/abs/app.apk/assets", which does not exist, so
    // "assets/" goes into inside. The next step up, "/abs/app.apk", is a file and is opened as the
    // archive.
    fs::path candidate = fs::path(searchPath).parent_path();
    std::string inside;
    // Stops at the root, which has no relative part and would otherwise be its own parent forever.
    while (candidate.has_relative_path()) {
        if (fs::is_regular_file(candidate, ec)) {
            std::shared_ptr<const ZipArchive> archive = ZipArchive::open(candidate.string());
            if (!archive) return std::nullopt;
            // A missing folder is only logged; the root is still returned and lookups under it go
            // to the archive.
            if (!inside.empty() && !archive->hasFolder(inside))
                log("FileUtils: %s has no folder %s", candidate.c_str(), inside.c_str());
            return ArchiveRoot{searchPath, inside, std::move(archive)};
        }
        if (fs::exists(candidate, ec)) return std::nullopt;  // a folder that is no zip's
        inside = candidate.filename().string() + "/" + inside;
        candidate = candidate.parent_path();
    }
    return std::nullopt;
}

// The pointer leads into archives_, so it holds only until the search paths change.
const FileUtils::ArchiveRoot* FileUtils::archiveOf(const std::string& fullPath, std::string& entry) const {
    for (const ArchiveRoot& root : archives_) {
        if (!fullPath.starts_with(root.searchPath)) continue;
        // "/abs/app.apk/assets/images/a.png" loses the search path and gains "assets/", giving the
        // entry "assets/images/a.png".
        entry = root.inside + fullPath.substr(root.searchPath.size());
        return &root;
    }
    return nullptr;
}

bool FileUtils::isFile(const std::string& fullPath) const {
    std::string entry;
    // Under an archive's search path the archive alone decides; the disk is not asked.
    if (const ArchiveRoot* root = archiveOf(fullPath, entry)) return root->archive->contains(entry);
    std::error_code ec;
    return fs::is_regular_file(fullPath, ec);
}

std::string FileUtils::fullPath(const std::string& name) const {
    if (name.empty()) return {};
    // An absolute name skips the search paths but may still lead into an archive, as the results
    // of this method do. That lets readBytes accept them again.
    if (name.front() == '/') return isFile(name) ? name : std::string();
    for (const std::string& dir : searchPaths_) {
        std::string candidate = dir + name;
        // The first hit wins, so a path added at the front overrides files of the same name
        // further back.
        if (isFile(candidate)) return candidate;
    }
    return {};
}

std::optional<std::vector<uint8_t>> FileUtils::readBytes(const std::string& name) const {
    std::string path = fullPath(name);
    if (path.empty()) return std::nullopt;
    std::string entry;
    if (const ArchiveRoot* root = archiveOf(path, entry)) return root->archive->read(entry);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot open %s", path.c_str());
        return std::nullopt;
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string FileUtils::writablePath() const {
    std::string dir = writable_.empty() ? std::string("./") : writable_;
    std::error_code ec;
    // The error code keeps this from throwing; a folder that could not be made shows up when a
    // file in it is opened.
    fs::create_directories(dir, ec);
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = dir;
    if (!writable_.empty() && writable_.back() != '/') writable_ += '/';
}

bool FileUtils::writeBytes(const std::string& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        log("FileUtils: cannot write %s", path.c_str());
        return false;
    }
    bool ok = std::fwrite(data, 1, size, f) == size;
    // fclose writes out what is still buffered, so a full disk may show only here. It stands
    // before the && so that the file is closed even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

std::string FileUtils::directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine
