/*
 * Checks that FileUtils turns a relative search path into absolute results that can be read again.
 * The fixture makes a temporary directory holding one small JSON file, and puts the shared search
 * paths back afterwards.
 */
#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace engine {
namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::instance().searchPaths();
        std::string pattern = (fs::temp_directory_path() / "file-utils-XXXXXX").string();
        // mkdtemp replaces the X characters inside pattern's own buffer, so pattern holds the real
        // directory name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "anim");
        std::ofstream(dir_ / "anim" / "a.json") << "{}";
    }
    void TearDown() override {
        FileUtils::instance().setSearchPaths(saved_);
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    std::vector<std::string> saved_;
};

// Readers that look a found path up again must land on the same file.
TEST_F(FileUtilsTest, ARelativeSearchPathFindsAbsolutePaths) {
    std::string relative = fs::relative(dir_, fs::current_path()).string();
    ASSERT_FALSE(relative.empty());
    ASSERT_NE(relative.front(), '/');
    // Three spellings of one directory: bare, with a trailing slash and with a leading "./".
    const std::string forms[] = {relative, relative + "/", "./" + relative};
    for (const std::string& form : forms) {
        FileUtils& files = FileUtils::instance();
        files.setSearchPaths({form});
        std::string found = files.fullPath("anim/a.json");
        EXPECT_TRUE(fs::path(found).is_absolute()) << form << " -> " << found;
        std::error_code ec;
        // Compares the files themselves, so differently spelled paths to the same file are
        // accepted.
        EXPECT_TRUE(fs::equivalent(found, dir_ / "anim" / "a.json", ec)) << form;
        EXPECT_EQ(files.readText(found), std::optional<std::string>("{}")) << form;
    }
}

}  // namespace
}  // namespace engine
