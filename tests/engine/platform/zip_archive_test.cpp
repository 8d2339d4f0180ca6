/*
 * Builds zip archives byte by byte in memory, writes them to a temporary folder and checks what
 * ZipArchive and FileUtils make of them. zipOf() turns a list of entries into the bytes, write()
 * puts them on disk, and logged() looks for the message that a refusal must leave in LogSink. The
 * damage test changes bytes at fixed offsets, so it depends on the exact layout zipOf() produces.
 * Search paths and log lines live in singletons, so the fixture saves and restores the paths and
 * clears the log before each test.
 */
#include "engine/platform/zip_archive.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// With deflate false the data is stored as it is. A name that ends in a slash stands for a folder
// and carries no data.
struct Entry {
    std::string name;
    std::string data;
    bool deflate = true;
};

// Zip fields are little-endian. Shifting the bytes out gives that order on any host, and bits
// above the sixteenth are dropped.
void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
// The low half goes first, so 0x04034b50 is written as 50 4B 03 04.
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::string rawDeflate(const std::string& data) {
    z_stream s{};
    // The negative window size asks for a raw deflate stream without zlib's header and checksum,
    // which is the form zip entries hold.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives room for the worst case, so the single Z_FINISH call below can complete.
    // The string is cut to the real length afterwards.
    std::string out(deflateBound(&s, data.size()), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// A zip archive as a packager writes one: local headers, the central
// directory, its end record.
std::string zipOf(const std::vector<Entry>& entries) {
    std::string body, directory;
    for (const Entry& e : entries) {
        const std::string packed = e.deflate ? rawDeflate(e.data) : e.data;
        // The checksum covers the unpacked data, whichever way the entry is stored.
        const uint32_t crc =
            static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(e.data.data()), e.data.size()));
        const uint32_t method = e.deflate ? 8 : 0;
        // Taken before the local header is appended: the central directory has to point at the
        // start of that header.
        const uint32_t offset = static_cast<uint32_t>(body.size());
        // The local header is 30 bytes: signature 4, five 16-bit fields 10, CRC and both sizes 12,
        // name length 2 and extra length 2. The name and the packed data follow.
        put32(body, 0x04034b50);
        for (uint32_t v : {20u, 0u, method, 0u, 0u}) put16(body, v);
        for (uint32_t v : {crc, static_cast<uint32_t>(packed.size()), static_cast<uint32_t>(e.data.size())})
            put32(body, v);
        put16(body, static_cast<uint32_t>(e.name.size()));
        put16(body, 0);
        body += e.name + packed;
        // The directory record is 46 bytes before its name. The CRC is at 16, the packed size at
        // 20, the full size at 24, the name length at 28 and the local header's offset at 42.
        put32(directory, 0x02014b50);
        for (uint32_t v : {20u, 20u, 0u, method, 0u, 0u}) put16(directory, v);
        for (uint32_t v : {crc, static_cast<uint32_t>(packed.size()), static_cast<uint32_t>(e.data.size())})
            put32(directory, v);
        for (uint32_t v : {static_cast<uint32_t>(e.name.size()), 0u, 0u, 0u, 0u}) put16(directory, v);
        put32(directory, 0);
        put32(directory, offset);
        directory += e.name;
    }
    // The end record is 22 bytes because its comment is empty. The entry count is at 8 and again
    // at 10, the directory's size at 12 and its offset at 16.
    std::string end;
    put32(end, 0x06054b50);
    for (uint32_t v : {0u, 0u, static_cast<uint32_t>(entries.size()), static_cast<uint32_t>(entries.size())})
        put16(end, v);
    put32(end, static_cast<uint32_t>(directory.size()));
    put32(end, static_cast<uint32_t>(body.size()));
    put16(end, 0);
    return body + directory + end;
}

class ZipArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::instance().searchPaths();
        std::string pattern = (fs::temp_directory_path() / "zip-archive-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
        // call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        LogSink::instance().clear();
    }
    void TearDown() override {
        FileUtils::instance().setSearchPaths(saved_);
        // With an error code, remove_all reports a failed cleanup here instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is handed out.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }
    static std::string text(const std::optional<std::vector<uint8_t>>& bytes) {
        // The marker keeps a missing entry apart from one that exists but is empty.
        return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
    }
    static bool logged(const std::string& part) {
        const auto& lines = LogSink::instance().lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    fs::path dir_;
    std::vector<std::string> saved_;
};

TEST_F(ZipArchiveTest, StoredAndDeflatedEntriesReadBackAndFoldersAreNoFiles) {
    const std::string picture(5000, 'p');
    auto zip = ZipArchive::open(write("game.zip", zipOf({{"images/", "", false},
                                                         {"images/a.png", picture},
                                                         {"csb/b.csb", "layout", false},
                                                         {"empty.txt", ""}})));
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(text(zip->read("images/a.png")), picture);
    EXPECT_EQ(text(zip->read("csb/b.csb")), "layout");
    // An empty file is still a file: its read gives empty contents, not nullopt.
    EXPECT_EQ(text(zip->read("empty.txt")), "");
    EXPECT_FALSE(zip->contains("images/"));
    EXPECT_TRUE(zip->hasFolder("images/"));
    EXPECT_FALSE(zip->hasFolder("music/"));
    EXPECT_EQ(zip->read("images/b.png"), std::nullopt);
}

TEST_F(ZipArchiveTest, NamesThatAreNotPlainRelativePathsAreLeftOut) {
    // Each name breaks one rule: a parent step at the start, an absolute path, a parent step
    // further in, a "." part, an empty part, backslashes, and a drive letter.
    const char* tricks[] = {"../up.png", "/etc/passwd",  "a/../../b.png", "a/./b.png",
                            "a//b.png",  "a\\..\\b.png", "C:b.png"};
    // The good entry shows that a bad name costs only its own entry and not the whole archive.
    std::vector<Entry> entries{{"ok.png", "fine"}};
    for (const char* name : tricks) entries.push_back({name, "trick"});
    auto zip = ZipArchive::open(write("tricks.zip", zipOf(entries)));
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(text(zip->read("ok.png")), "fine");
    for (const char* name : tricks) {
        EXPECT_FALSE(zip->contains(name)) << name;
        EXPECT_TRUE(logged(std::string("entry \"") + name + "\" left out: not a plain relative name"))
            << name;
    }
}

// Damage anywhere is a refusal with a log line, never a read outside the file.
TEST_F(ZipArchiveTest, DamagedArchivesOrEntriesAreRefused) {
    const std::string good = zipOf({{"a.png", std::string(3000, 'a')}});
    // Where the end record starts, 22 bytes before the end of the file.
    const std::size_t end = good.size() - 22;
    // Reads the low 16 bits of the directory's offset from the end record. That is enough here, as
    // the archive is far smaller than 64 KiB. It reads the undamaged copy, so a case's own changes
    // cannot shift it.
    const auto directory = [&good, end] {
        return static_cast<std::size_t>(static_cast<unsigned char>(good[end + 16])) |
               (static_cast<std::size_t>(static_cast<unsigned char>(good[end + 17])) << 8);
    };
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        bool opens;
        const char* log;
    };
    // The offsets follow zipOf(). Byte 29 of the directory record is the high byte of the name
    // length, so 0x40 turns 5 into 16389. Bytes 23, 27 and 45 are the top bytes of the packed
    // size, the full size and the header offset. Byte 40 of the file lies in the packed data,
    // which starts at 35 after the 30-byte header and the name "a.png".
    const Case cases[] = {
        {"empty", [](std::string& z) { z.clear(); }, false, "is not a zip archive"},
        {"not a zip", [](std::string& z) { z = std::string(4000, 'x'); }, false, "is not a zip archive"},
        {"cut short", [](std::string& z) { z.resize(z.size() / 2); }, false, "is not a zip archive"},
        {"more entries than written", [end](std::string& z) { z[end + 8] = z[end + 10] = 2; }, false,
         "ends after 1 of 2 entries"},
        {"directory past its end", [end](std::string& z) { z[end + 17] = 0x7F; }, false,
         "a central directory this reader cannot place"},
        {"name past the directory", [&](std::string& z) { z[directory() + 29] = 0x40; }, false,
         "runs past its central directory"},
        {"bad CRC", [&](std::string& z) { z[directory() + 16] ^= 1; }, true, "its CRC differs"},
        {"bad data", [](std::string& z) { z[40] ^= 0x55; }, true, "a.png"},
        {"local header past the end", [&](std::string& z) { z[directory() + 45] = 0x70; }, true,
         "has no header where its directory says"},
        {"packed size past the file", [&](std::string& z) { z[directory() + 23] = static_cast<char>(0xF0); },
         true, "runs past the end of the file"},
        {"huge size", [&](std::string& z) { z[directory() + 27] = 0x40; }, true, "left out: too large"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or a line logged for an earlier one could satisfy the check.
        LogSink::instance().clear();
        std::string bytes = good;
        c.damage(bytes);
        auto zip = ZipArchive::open(write("damaged.zip", bytes));
        EXPECT_EQ(zip != nullptr, c.opens) << c.what;
        // Damage to a single entry leaves the archive open but its entry unreadable.
        if (zip) {
            EXPECT_EQ(zip->read("a.png"), std::nullopt) << c.what;
        }
        EXPECT_TRUE(logged(c.log)) << c.what;
    }
}

TEST_F(ZipArchiveTest, FilesOfASearchPathInsideAnArchiveAreFoundAndRead) {
    const std::string app = write("app.apk", zipOf({{"assets/images/a.png", "pixels"},
                                                    {"assets/level_data.xml", "<levels/>"},
                                                    {"classes.dex", "code", false}}));
    fs::create_directories(dir_ / "over");
    std::ofstream(dir_ / "over" / "level_data.xml") << "<mine/>";
    FileUtils& files = FileUtils::instance();
    // A search path may run on past an archive's file name into a folder inside it. The real
    // folder comes first, so its level_data.xml hides the packed one.
    files.setSearchPaths({(dir_ / "over").string(), app + "/assets"});
    EXPECT_EQ(files.fullPath("images/a.png"), app + "/assets/images/a.png");
    EXPECT_EQ(files.readText("images/a.png"), "pixels");
    // The full path names no file on disk, yet it must read back like one.
    EXPECT_EQ(files.readText(files.fullPath("images/a.png")), "pixels");
    EXPECT_EQ(files.readText("level_data.xml"), "<mine/>");
    // This entry sits at the archive's root, outside the assets folder that the search path names.
    EXPECT_FALSE(files.exists("classes.dex"));
    EXPECT_FALSE(files.exists("images/b.png"));
    // Without the assets part the path asks for an entry that the archive does not have.
    EXPECT_EQ(files.readText(app + "/images/a.png"), std::nullopt);

    // With the archive alone as the search path, names count from its root.
    files.setSearchPaths({app});
    EXPECT_EQ(files.readText("classes.dex"), "code");
    EXPECT_EQ(files.readText("assets/images/a.png"), "pixels");
}

}  // namespace
}  // namespace engine
