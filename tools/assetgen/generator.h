#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "asset.h"
#include "file_sink.h"

// Walks the asset table and writes every asset through the writer of its kind.
class Generator {
public:
    // How the files are encoded; the defaults are the desktop's.
    struct Encoding {
        int musicKbps = 160;  // constant, stereo at 44.1 kHz whatever the rate
        int pngLevel = FileSink::kCairoPng;
    };

    Generator(const std::filesystem::path& out, std::filesystem::path fonts);
    Generator(const std::filesystem::path& out, std::filesystem::path fonts, Encoding encoding);

    bool run(const std::vector<Asset>& table);
    const std::string& error() const { return error_; }

private:
    bool uniqueFrames(const std::vector<Asset>& table);
    bool writeAtlases(const std::vector<Asset>& table);
    bool writeFile(const Asset& asset);
    bool writeSound(const std::string& path, const Sound& design);
    bool fail(const std::string& message);
    bool sinkResult(bool ok);

    FileSink sink_;
    std::filesystem::path fonts_;
    int musicKbps_;
    std::string error_;
};
