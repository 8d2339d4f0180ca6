#pragma once

#include <string>

#include "tests/engine/anim/fixture_dir.h"

namespace engine {

// Three bones: "shadow" (no picture, z -1), "body" (z 1) and its child "arm"
// (z 2, 10 to the right, half opaque). "move" slides the body 100 to the right
// over 60 frames, once; "spin" turns it 90 degrees clockwise over 60 frames,
// looping, and switches the arm's picture at frame 30.
inline const char* const kTinyArmature = R"({
  "format": "armature", "name": "tiny", "atlas": "tiny0.plist",
  "bones": [
    { "name": "body", "image": "tiny_body.png", "z": 1 },
    { "name": "arm", "parent": "body", "image": "tiny_arm.png", "position": [10, 0], "z": 2, "opacity": 128 },
    { "name": "shadow", "z": -1, "anchor": [0, 0] } ],
  "animations": [
    { "name": "move", "frames": 60, "loop": false,
      "tracks": [ { "bone": "body", "keys": [ { "frame": 0, "position": [0, 0] },
                                              { "frame": 60, "position": [100, 0] } ] } ] },
    { "name": "spin", "frames": 60,
      "tracks": [ { "bone": "body", "keys": [ { "frame": 60, "rotation": 90 }, { "frame": 0, "rotation": 0 } ] },
                  { "bone": "arm", "keys": [ { "frame": 30, "image": "tiny_arm2.png" } ] } ] } ] })";

inline const char* const kTinyAtlas = R"({ "format": "atlas", "texture": "tiny0.png",
  "frames": { "tiny_body.png": { "rect": [0, 0, 2, 2] }, "tiny_arm.png": { "rect": [2, 0, 2, 2] },
              "tiny_arm2.png": { "rect": [0, 2, 2, 2] } } })";

struct TinyArmatureFiles {
    std::string image = "animation/tiny/tiny0.png";
    std::string atlas = "animation/tiny/tiny0.plist";
    std::string exportJson = "animation/tiny/tiny.ExportJson";

    explicit TinyArmatureFiles(const FixtureDir& dir) {
        dir.writePng(image, 4, 4);
        dir.writeText(atlas, kTinyAtlas);
        dir.writeText(exportJson, kTinyArmature);
    }
};

}  // namespace engine
