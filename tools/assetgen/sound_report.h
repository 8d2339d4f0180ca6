#pragma once

#include <string>
#include <vector>

#include "asset.h"

// Every sound of the table as the generator renders it: its length, integrated loudness and peak.
class SoundReport {
public:
    static std::string table(const std::vector<Asset>& assets);
};
