/*
 * Points the global settings store at a database in a new folder and removes both on destruction.
 * Process id and counter keep folder names apart.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/settings_store.h"

// A fresh store in a temporary folder for one test.
class TempStore {
public:
    TempStore() {
        dir_ = std::filesystem::temp_directory_path() /
               ("game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir_);
        engine::SettingsStore::instance().open((dir_ / "settings.db").string());
    }
    ~TempStore() {
        engine::SettingsStore::instance().close();
        std::error_code ec;
        // The error_code form reports a failed removal without throwing from the destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    std::string dir() const { return dir_.string(); }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir_;
};
