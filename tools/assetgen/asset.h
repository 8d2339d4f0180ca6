#pragma once

#include <string>
#include <variant>

#include "armature.h"
#include "layout.h"
#include "particles.h"
#include "picture.h"
#include "sound.h"

// Copies a file of the --fonts folder.
struct FontCopy {
    std::string source;
};

// The kind of an asset is the kind of its look.
using Look = std::variant<Picture, Layout, Armature, Particles, Sound, FontCopy>;

// One line of the asset table. A picture with a frame name goes into the atlas at path.
struct Asset {
    std::string path;
    std::string frame;
    Look look;
};
