#pragma once

#include <array>

#include "engine/core/object.h"

class FunnyNumber;
namespace engine {
class Node;
}

// The points of bubbles landing in the cans, one rising number a can: a landing
// while the can's number still shows adds to it instead of drawing another.
class CanPoints {
public:
    static constexpr int kCans = 6;

    // A bubble worth points has landed at x in can (1-6) of frame.
    void landed(engine::Node* frame, int can, int points, float x);

private:
    struct Shown {
        engine::WeakRef<FunnyNumber> number;
        int sum = 0;
        float x = 0;
    };
    std::array<Shown, kCans> m_cans;
};
