/*
 * Writes the new bytes to a temporary file in the same folder and renames it over the old one, so
 * a reader meets one whole file or the other. replace() first follows symbolic links, then stores
 * the old content as a backup through the same writeWhole(), and only then writes the new content.
 * A failed backup stops it before the file is touched.
 */
#include "platform/desktop/editor/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace desktop {
namespace {

// Reads errno, so it must be called before any other system call can change it.
std::string reason(const std::string& what, const std::string& path) {
    return what + " " + path + " (" + std::strerror(errno) + ")";
}

// write() may take fewer bytes than asked: if 4096 of 10000 go out, the next round starts at byte
// 4096. A signal's interruption is retried, while a result of 0 counts as failure so the loop
// cannot spin for ever.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The rename itself must reach the disk too.
void syncFolder(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The rename has already happened by now, so failing to open the folder is not reported as a
    // failed save.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The new file keeps the old one's permissions; a first save gets the usual ones.
mode_t modeFor(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
}

}  // namespace

// mkstemp makes a name nobody else holds, so a planted link cannot redirect the write.
bool SafeFile::writeWhole(const std::string& path, const std::string& bytes, std::string& error) {
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = reason("cannot create a temporary file beside", path);
        return false;
    }
    const std::string temp(name.data());
    // mkstemp creates the file for its owner only, hence the fchmod. The fsync has to come before
    // the rename, or a crash could leave the new name on unwritten data.
    bool ok = ::fchmod(fd, modeFor(path)) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) error = reason("cannot write", temp);
    // The close comes first in the condition so that it runs even after a failure; the earlier
    // error text is then kept.
    if (::close(fd) != 0 && ok) {
        error = reason("cannot write", temp);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = reason("cannot rename the temporary file to", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(path);
    return true;
}

bool SafeFile::keepBackup(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // nothing to keep yet
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = reason("cannot read", path);
        return false;
    }
    return writeWhole(backupPath(path), old, error);
}

// A link stays a link: the file it leads to is the one replaced, beside itself.
std::string SafeFile::target(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path at(path);
    std::error_code ec;
    // The limit ends the walk when links lead round in a circle.
    for (int hops = 0; hops < kMaxLinks && fs::is_symlink(fs::symlink_status(at, ec)); ++hops) {
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) break;
        // A relative link counts from the folder it lies in: /a/b/l pointing to ../c becomes
        // /a/b/../c.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at.string();
}

bool SafeFile::replace(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string file = target(path);
    return keepBackup(file, error) && writeWhole(file, bytes, error);
}

}  // namespace desktop
