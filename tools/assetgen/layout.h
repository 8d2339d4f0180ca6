/*
 * Describes a layout as a node tree plus a timeline, whose tracks address nodes by name and hold
 * keyed values.
 */
#pragma once

#include <string>
#include <vector>

#include "json_field.h"
#include "layout_node.h"

struct LayoutKey {
    int frame = 0;
    JsonField value;
    bool step = false;
};

struct LayoutTrack {
    std::string node;
    std::string property;
    std::vector<LayoutKey> keys;
};

struct Layout {
    LayoutNode root{"Node", "root"};
    int duration = 0;
    std::vector<LayoutTrack> tracks;
};
