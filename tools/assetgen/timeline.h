#pragma once

#include <string>
#include <vector>

#include "layout.h"

// Tracks for layout timelines.
class Timeline {
public:
    static LayoutTrack track(std::string node, std::string property, std::vector<LayoutKey> keys);
    static LayoutTrack xy(std::string node, std::string property, std::vector<std::vector<double>> framed);
    static LayoutTrack number(std::string node, std::string property,
                              std::vector<std::vector<double>> framed);
    // Falls from top to bottom, fading, once per period; starts `phase` frames into its fall.
    static std::vector<LayoutTrack> rain(const std::string& node, double x, double top, double bottom,
                                         int period, int phase);
};
