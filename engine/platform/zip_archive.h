#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A zip archive read in place (a phone app's package is one): its central
// directory once at open, an entry's bytes (stored or deflated, checked
// against their CRC) when asked. Reads may come from any thread. Entries
// whose names are not plain relative paths, that are encrypted or use another
// compression are left out, each with a log line; nothing outside the
// archive's bytes is ever read.
class ZipArchive {
public:
    // Null (logged) when the file is not a zip archive this can read.
    static std::unique_ptr<ZipArchive> open(const std::string& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::string& path() const { return path_; }
    bool contains(const std::string& name) const { return entries_.count(name) != 0; }
    // Whether any entry lies under this folder ("assets/").
    bool hasFolder(const std::string& folder) const;
    // Null (logged) when there is no such entry or its bytes are damaged.
    std::optional<std::vector<uint8_t>> read(const std::string& name) const;

    // The largest entry read whole; a bigger one is refused.
    static constexpr uint32_t kMaxEntrySize = 256u << 20;

private:
    struct Entry {
        uint16_t method = 0;
        uint32_t crc = 0;
        uint32_t compressedSize = 0;
        uint32_t size = 0;
        uint32_t localHeader = 0;
    };

    ZipArchive(std::string path, int fd, uint64_t fileSize)
        : path_(std::move(path)), fd_(fd), fileSize_(fileSize) {}
    bool readAt(uint64_t offset, void* out, std::size_t size) const;
    bool readDirectory();
    void addEntry(const std::string& name, uint16_t flags, const Entry& entry);
    std::optional<std::vector<uint8_t>> inflateEntry(const std::string& name, const Entry& entry,
                                                     const std::vector<uint8_t>& packed) const;

    std::string path_;
    int fd_;
    uint64_t fileSize_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
