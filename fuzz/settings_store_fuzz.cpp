// The stored settings file as it is found on disk: the store opens it, reads,
// writes, lists and closes. Whatever the bytes, the file is never lost: the store
// either keeps using it or moves it aside untouched.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/store/settings_store.h"
#include "fuzz/temp_dir.h"

namespace {

constexpr const char* kKeys[] = {"locknum", "sound_on", "total_golds", "fb_picture_service", ""};

const TempDir& storeDir() {
    static const TempDir dir("settings-store-fuzz");
    return dir;
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void fail(const char* what, const std::string& path) {
    std::fprintf(stderr, "settings store fuzz: %s: %s\n", what, path.c_str());
    std::abort();
}

// Right after opening: the file is still there, or its first copy aside holds it unchanged.
void expectKept(const std::string& path, const std::string& original) {
    std::string aside = path + ".broken-1";
    if (std::filesystem::exists(aside)) {
        if (contentOf(aside) != original) fail("the file moved aside is not the file found", aside);
        if (std::filesystem::exists(path + ".broken-2")) fail("one open moved two files aside", path);
    } else if (!std::filesystem::exists(path)) {
        fail("the file found is gone", path);
    }
}

void useStore(engine::SettingsStore& store) {
    for (const char* key : kKeys) {
        store.getBool(key, true);
        store.getInt(key, 7);
        store.getFloat(key, 0.5f);
        store.getString(key, "default");
    }
    store.setInt("locknum", 6);
    store.setString("fuzz", "written");
    store.entries();
    store.getInt("locknum", 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogSink::instance().setEcho(false);
    engine::FileUtils::instance().setWritablePath(storeDir().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const TempDir& dir = storeDir();
    const std::string path = dir.path() + "settings.db";
    dir.clear();
    dir.write("settings.db", data, size);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.open(path);
    expectKept(path, std::string(reinterpret_cast<const char*>(data), size));
    useStore(store);
    store.close();
    engine::LogSink::instance().clear();
    return 0;
}
