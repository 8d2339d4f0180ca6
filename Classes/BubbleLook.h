#pragma once

#include <string>

#include "engine/core/node.h"

namespace engine {
class Sprite;
}

// The nodes that show bubbles: in a cell of the board, in flight, and after a
// cell has changed colour. Each node is tagged with its bubble code, except the
// trapped dragon, which carries its type.
class BubbleLook {
public:
    // The picture inside a converted cell's container.
    static constexpr int kPictureTag = 10;
    // The dragon's animation inside its bubble.
    static constexpr int kDragonPictureTag = 1;

    // Any code a level file puts on the board, except the trapped dragon.
    static engine::Node* create(int code);
    static engine::Node* createTrappedDragon(int type, bool mirrored);
    // The bubble the cannon fired.
    static engine::Node* createShot(int code);
    // An empty container holding the picture of a colour; *picture is that picture.
    static engine::Node* createConverted(int code, engine::Sprite** picture);

    // "ball%02d.png" of the code.
    static std::string pictureName(int code);
    // The animation of a dragon type; every type above 2 is pink.
    static const char* dragonAnimation(int type);
};
