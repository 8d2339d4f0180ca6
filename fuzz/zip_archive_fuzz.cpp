// A package file as it is found on disk: the archive reader opens it and reads
// the entries a game would ask for. Whatever the bytes, it refuses or reads
// within the file, and serves only entries its directory lists.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/zip_archive.h"
#include "fuzz/temp_dir.h"

namespace {

constexpr const char* kNames[] = {"a", "level_data.xml", "images/pic1.png", "assets/images/pic1.png", "b/"};

const TempDir& archiveDir() {
    static const TempDir dir("zip-archive-fuzz");
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogSink::instance().setEcho(false);
    engine::LogSink::instance().setKeeping(false);
    archiveDir().write("package.zip", data, size);
    const std::string path = archiveDir().path() + "package.zip";
    std::unique_ptr<engine::ZipArchive> archive = engine::ZipArchive::open(path);
    if (!archive) return 0;
    for (const char* name : kNames) {
        auto bytes = archive->read(name);
        if (bytes && !archive->contains(name)) std::abort();
        archive->hasFolder(name);
    }
    return 0;
}
