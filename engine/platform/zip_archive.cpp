/*
 * Serves files out of a zip archive through one descriptor that stays open as long as the object.
 * open() checks the file, then readDirectory() finds the end record, loads the central directory
 * and passes its records to addEntry(), which fills entries_ or turns them away. read() looks a
 * name up there, follows its offset to the local header, loads the packed bytes, inflates them if
 * needed and compares the CRC. entries_ does not change once open() has returned.
 */
#include "engine/platform/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/log.h"

namespace engine {
namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kEntrySize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kMaxComment = 0xFFFF;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// A bit of the flags word, to be masked, not compared.
constexpr uint16_t kEncrypted = 1;

// Joined byte by byte, so neither alignment nor the machine's byte order matters: bytes 50 4B give
// 0x4B50.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) { return u16(p) | (static_cast<uint32_t>(u16(p + 2)) << 16); }

// Relative, '/'-separated, without empty, "." or ".." parts: the name can
// mean only a file inside the archive's own tree.
bool plainName(const std::string& name) {
    // The length 3 is given because the set ends in a NUL, which a plain C string would lose.
    if (name.empty() || name.front() == '/' ||
        name.find_first_of(std::string("\\:\0", 3)) != std::string::npos)
        return false;
    std::size_t start = 0;
    // The <= makes a trailing '/' fail: for "a/" the second round starts at 2, the size, and finds
    // an empty part.
    while (start <= name.size()) {
        std::size_t end = std::min(name.find('/', start), name.size());
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // Opening a folder for reading can succeed too, hence the type check.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) ::close(fd);
        log("ZipArchive: cannot open %s", path.c_str());
        return nullptr;
    }
    // From here the destructor closes fd, also when readDirectory() fails.
    std::unique_ptr<ZipArchive> archive(new ZipArchive(path, fd, static_cast<uint64_t>(info.st_size)));
    if (!archive->readDirectory()) return nullptr;
    return archive;
}

ZipArchive::~ZipArchive() { ::close(fd_); }

bool ZipArchive::readAt(uint64_t offset, void* out, std::size_t size) const {
    // A subtraction, since offset + size could wrap around and pass.
    if (offset > fileSize_ || size > fileSize_ - offset) return false;
    auto* bytes = static_cast<uint8_t*>(out);
    while (size > 0) {
        // pread may return fewer bytes than asked, hence the loop; it leaves the descriptor's
        // position alone, so threads do not disturb each other.
        ssize_t got = ::pread(fd_, bytes, size, static_cast<off_t>(offset));
        if (got <= 0) return false;
        bytes += got;
        offset += static_cast<uint64_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool ZipArchive::readDirectory() {
    // The end record is in the last 22 bytes plus at most a 64 KiB comment.
    std::size_t tailSize = static_cast<std::size_t>(std::min<uint64_t>(fileSize_, kEndSize + kMaxComment));
    std::vector<uint8_t> tail(tailSize);
    uint64_t tailStart = fileSize_ - tailSize;
    if (tailSize < kEndSize || !readAt(tailStart, tail.data(), tailSize)) {
        log("ZipArchive: %s is not a zip archive", path_.c_str());
        return false;
    }
    // Searched backwards, so the match nearest the end wins. With a tail of 1000 bytes the first
    // test is at 978, where a record without a comment lies. The comment length must fit as well,
    // which turns away some chance matches.
    std::size_t at = tailSize - kEndSize + 1;
    const uint8_t* end = nullptr;
    while (at-- > 0 && !end) {
        const uint8_t* p = tail.data() + at;
        if (u32(p) == kEndSignature && at + kEndSize + u16(p + 20) <= tailSize) end = p;
    }
    if (!end) {
        log("ZipArchive: %s is not a zip archive", path_.c_str());
        return false;
    }
    const uint16_t count = u16(end + 10);
    const uint32_t directorySize = u32(end + 12);
    const uint32_t directoryStart = u32(end + 16);
    const uint64_t endStart = tailStart + static_cast<uint64_t>(end - tail.data());
    if (u16(end + 4) != 0 || u16(end + 6) != 0 || u16(end + 8) != count) {
        log("ZipArchive: %s spans several disks", path_.c_str());
        return false;
    }
    // All ones in these fields is how zip64 says that the value is elsewhere. The sum is made in
    // 64 bits, and a directory that ends before the end record keeps the allocation below within
    // the file's size.
    if (count == 0xFFFF || directoryStart == 0xFFFFFFFF ||
        static_cast<uint64_t>(directoryStart) + directorySize > endStart) {
        log("ZipArchive: %s: a central directory this reader cannot place (zip64 or damaged)", path_.c_str());
        return false;
    }
    std::vector<uint8_t> directory(directorySize);
    if (!readAt(directoryStart, directory.data(), directory.size())) {
        log("ZipArchive: %s: cannot read its central directory", path_.c_str());
        return false;
    }
    std::size_t pos = 0;
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* p = directory.data() + pos;
        // The size test comes first, so that u32(p) reads only bytes that are there; pos never
        // passes the size, so the subtraction cannot wrap.
        if (directory.size() - pos < kEntrySize || u32(p) != kEntrySignature) {
            log("ZipArchive: %s: its central directory ends after %u of %u entries", path_.c_str(), i, count);
            return false;
        }
        const std::size_t nameSize = u16(p + 28);
        const std::size_t recordSize = kEntrySize + nameSize + u16(p + 30) + u16(p + 32);
        if (directory.size() - pos < recordSize) {
            log("ZipArchive: %s: entry %u runs past its central directory", path_.c_str(), i);
            return false;
        }
        Entry entry{u16(p + 10), u32(p + 16), u32(p + 20), u32(p + 24), u32(p + 42)};
        addEntry(std::string(reinterpret_cast<const char*>(p + kEntrySize), nameSize), u16(p + 8), entry);
        pos += recordSize;
    }
    return true;
}

void ZipArchive::addEntry(const std::string& name, uint16_t flags, const Entry& entry) {
    if (!name.empty() && name.back() == '/' && plainName(name.substr(0, name.size() - 1)))
        return;  // a folder
    // The first reason that applies is logged, and the archive still opens. Of two entries with
    // one name the first stays.
    const char* why = !plainName(name)                                       ? "not a plain relative name"
                      : (flags & kEncrypted) != 0                            ? "encrypted"
                      : entry.method != kStored && entry.method != kDeflated ? "compressed in an unknown way"
                      : entry.method == kStored && entry.compressedSize != entry.size
                          ? "stored with two sizes"
                      : entry.size > kMaxEntrySize ? "too large"
                      : entries_.count(name) != 0  ? "a second entry of that name"
                                                   : nullptr;
    if (why) {
        log("ZipArchive: %s: entry \"%s\" left out: %s", path_.c_str(), name.c_str(), why);
        return;
    }
    entries_.emplace(name, entry);
}

bool ZipArchive::hasFolder(const std::string& folder) const {
    // A plain prefix test: without the closing '/', "assets" would also match "assets2/a.png".
    return std::any_of(entries_.begin(), entries_.end(),
                       [&folder](const auto& entry) { return entry.first.starts_with(folder); });
}

std::optional<std::vector<uint8_t>> ZipArchive::read(const std::string& name) const {
    auto found = entries_.find(name);
    if (found == entries_.end()) return std::nullopt;
    const Entry& entry = found->second;
    uint8_t local[kLocalSize];
    if (!readAt(entry.localHeader, local, kLocalSize) || u32(local) != kLocalSignature) {
        log("ZipArchive: %s: entry \"%s\" has no header where its directory says", path_.c_str(),
            name.c_str());
        return std::nullopt;
    }
    // The local header has its own name and extra lengths, which may differ from the directory's.
    // A header at 100 with a name of 8 and an extra of 4 puts the data at 100 + 30 + 8 + 4 = 142.
    const uint64_t dataStart =
        static_cast<uint64_t>(entry.localHeader) + kLocalSize + u16(local + 26) + u16(local + 28);
    // Checked before anything is allocated for it.
    if (dataStart > fileSize_ || entry.compressedSize > fileSize_ - dataStart) {
        log("ZipArchive: %s: entry \"%s\" runs past the end of the file", path_.c_str(), name.c_str());
        return std::nullopt;
    }
    std::vector<uint8_t> packed(entry.compressedSize);
    if (!readAt(dataStart, packed.data(), packed.size())) {
        log("ZipArchive: %s: cannot read entry \"%s\"", path_.c_str(), name.c_str());
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes =
        entry.method == kStored ? std::optional(std::move(packed)) : inflateEntry(name, entry, packed);
    // The CRC is of the unpacked bytes, so one test serves both methods.
    if (bytes && crc32(0L, bytes->data(), static_cast<uInt>(bytes->size())) != entry.crc) {
        log("ZipArchive: %s: entry \"%s\" is damaged (its CRC differs)", path_.c_str(), name.c_str());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> ZipArchive::inflateEntry(const std::string& name, const Entry& entry,
                                                             const std::vector<uint8_t>& packed) const {
    std::vector<uint8_t> out(entry.size);
    z_stream stream{};
    // Negative window bits mean raw deflate data, without zlib's own header and checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        log("ZipArchive: %s: no inflater for \"%s\"", path_.c_str(), name.c_str());
        return std::nullopt;
    }
    // A raw deflate stream, exactly as long as the directory says both ways.
    uint8_t spare = 0;
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    // zlib refuses a null output pointer, which an empty vector may give; the spare byte is never
    // written, as avail_out is 0.
    stream.next_out = out.empty() ? &spare : out.data();
    stream.avail_out = out.empty() ? 0 : static_cast<uInt>(out.size());
    // One call has to finish the job: data longer than entry.size runs out of room before
    // Z_STREAM_END, and shorter data fails the total_out test.
    int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.total_out == entry.size;
    inflateEnd(&stream);
    if (!whole) {
        log("ZipArchive: %s: entry \"%s\" does not inflate to its size", path_.c_str(), name.c_str());
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
