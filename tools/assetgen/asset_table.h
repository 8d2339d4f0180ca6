#pragma once

#include <vector>

#include "asset.h"

// Every asset the game names, with its size and look. To add one, add a line to the section
// of its folder; a frame goes into one of the atlases the loading screen loads.
std::vector<Asset> assetTable();
