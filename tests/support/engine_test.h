#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/lifecycle/shutdown.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace enginetest {

// Every test starts from a fresh engine: a quiet empty log, the generated
// resources on the search path and an empty temporary folder as the writable
// directory. Afterwards the program's own shutdown runs and the folder goes.
class EngineTest : public ::testing::Test {
protected:
    // Here rather than in SetUp, so that a fixture's members can already write into the folder
    // or open a store.
    EngineTest() {
        // Whatever a test outside this fixture left behind goes first.
        engine::shutdown();
        engine::LogSink::instance().setEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) tempDir_ = pattern;
        engine::FileUtils::instance().setWritablePath(tempDir_);
    }

    ~EngineTest() override {
        std::error_code ec;
        if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_, ec);
    }

    void SetUp() override {
        ASSERT_FALSE(tempDir_.empty()) << "no temporary folder";
        engine::FileUtils::instance().setSearchPaths(searchPaths());
    }

    void TearDown() override { engine::shutdown(); }

    // Where files are looked up.
    virtual std::vector<std::string> searchPaths() const { return {TEST_RESOURCE_DIR}; }

    // Ends without '/'.
    const std::string& tempDir() const { return tempDir_; }
    std::string tempFile(const std::string& name) const { return tempDir_ + "/" + name; }

private:
    std::string tempDir_;
};

// For tests that write every file they read: only the temporary folder is searched.
class TempFilesTest : public EngineTest {
protected:
    std::vector<std::string> searchPaths() const override { return {tempDir()}; }
};

// For tests that put a file of their own in front of a generated one.
class TempFilesFirstTest : public EngineTest {
protected:
    std::vector<std::string> searchPaths() const override { return {tempDir(), TEST_RESOURCE_DIR}; }
};

}  // namespace enginetest
