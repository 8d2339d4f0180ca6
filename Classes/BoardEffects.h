#pragma once

#include <functional>

#include "engine/core/geometry.h"

class FunnyNumber;
namespace engine {
class Node;
}

// The board's short-lived show: lights, words, floating points and the things
// that fly from the board to the frame. Each removes itself when it is over.
class BoardEffects {
public:
    struct Praise {
        const char* picture;
        const char* sound;
    };

    // The word a cleared group of this size earns, or null.
    static const Praise* praiseFor(int matched);
    // The word over the frame, where the group was.
    static void praise(engine::Node* frame, const char* picture, engine::Vec2 at);
    // Points rising from where they were earned.
    static void points(engine::Node* parent, int points, engine::Vec2 at, float scale);

    // The glow of a bubble settling into its cell.
    static void dockLight(engine::Node* shot);
    static void burstLight(engine::Node* bubble);
    // A glass bubble or a dragon bursting in a shot's way.
    static void bubbleBreak(engine::Node* board, engine::Vec2 at);
    static void eggLight(engine::Node* board, engine::Vec2 at);
    static void magic(engine::Node* board, engine::Vec2 at, int colour);
    static void blueStoneClear(engine::Node* board, engine::Vec2 at);

    // A charge flying from a burst bubble to the skill bar; arrived runs when it is there.
    static void skillCharge(engine::Node* frame, engine::Vec2 from, bool fromRightHalf,
                            std::function<void()> arrived);
    // A freed dragon flying to the dragon counter; arrived runs when it is there.
    static void freedDragon(engine::Node* frame, int type, engine::Vec2 from, bool fromLeftHalf,
                            engine::Vec2 counter, std::function<void()> arrived);

    // A bubble has landed in can k (1-6): the can flashes and its points rise.
    static void canFlash(engine::Node* frame, int can);
    static FunnyNumber* landedPoints(engine::Node* frame, int points, float x);
};
