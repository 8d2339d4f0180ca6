#pragma once

#include <filesystem>
#include <string>

// Writes generated files under one output folder, creating folders on the way.
class FileSink {
public:
    explicit FileSink(std::filesystem::path root);

    bool write(const std::string& relative, const std::string& bytes);
    bool copy(const std::filesystem::path& source, const std::string& relative);
    const std::string& error() const { return error_; }

private:
    bool prepare(const std::filesystem::path& target);

    std::filesystem::path root_;
    std::string error_;
};
