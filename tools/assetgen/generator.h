#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "asset.h"
#include "file_sink.h"

// Walks the asset table and writes every asset through the writer of its kind.
class Generator {
public:
    Generator(const std::filesystem::path& out, std::filesystem::path fonts);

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
    std::string error_;
};
