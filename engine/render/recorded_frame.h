#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/pixel_placement.h"

namespace engine {

class SdlTexture;

// A frame as the SDL renderer records it before drawing: triangles batched by
// texture and blend in output pixels, and the clip commands between them.
struct RecordedFrame {
    // Triangles of one texture and blend mode.
    struct Batch {
        SDL_Texture* texture = nullptr;
        const SdlTexture* picture = nullptr;  // while the frame is recorded
        // Pointers may be reused by a later texture; serials are not.
        unsigned long long serial = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
        int firstPiece = 0, pieceCount = 0;
        SDL_Rect box{};       // around its triangles, inside the clip in force
        double pixels = 0;    // area of its triangles inside that clip
        bool copies = false;  // some pieces are drawn from stretched copies
        bool operator==(const Batch& o) const {
            return serial == o.serial && blend == o.blend && vertexCount == o.vertexCount &&
                   indexCount == o.indexCount && pieceCount == o.pieceCount;
        }
    };
    // What one drawTriangles call added to its batch.
    struct Piece {
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
        SDL_Rect box{};
        SDL_Texture* copy = nullptr;  // drawn from this stretched copy instead
        Placement placement;
        SDL_Color tint{0, 0, 0, 0};  // laid over the copy; alpha 0 for none
        double pixels = 0;           // area of its triangles inside its box
    };
    enum class Op { Draw, ClipRect, EndClipRect, Stencil, Clipped, EndClip };
    struct Command {
        Op op = Op::Draw;
        int batch = -1;
        SDL_Rect rect{};  // ClipRect: the rectangle, already cut to the one in force
        bool inverted = false;
        float threshold = 0;
        bool operator==(const Command& o) const;
    };

    int width = 0, height = 0;
    Color4 clear;
    std::vector<Command> commands;
    std::vector<Batch> batches;
    std::vector<Piece> pieces;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void reset();
};

}  // namespace engine
