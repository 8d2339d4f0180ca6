#pragma once

#include <filesystem>
#include <string>

// Writes generated files under one output folder, creating folders on the way; given a zlib
// level, PNGs are packed again at it (the same pixels, smaller).
class FileSink {
public:
    static constexpr int kCairoPng = -1;

    explicit FileSink(std::filesystem::path root, int pngLevel = kCairoPng);

    bool write(const std::string& relative, const std::string& bytes);
    bool copy(const std::filesystem::path& source, const std::string& relative);
    const std::string& error() const { return error_; }

private:
    bool prepare(const std::filesystem::path& target);

    std::filesystem::path root_;
    int pngLevel_;
    std::string error_;
};
