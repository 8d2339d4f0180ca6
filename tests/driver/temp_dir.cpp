/*
 * Creates a uniquely named directory with mkdtemp and, if that worked, deletes its whole tree on
 * destruction.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <filesystem>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "driver-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}
