#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/recorded_frame.h"

namespace engine {

// Records a frame for the SDL renderer: pieces of triangles batched by texture
// and blend, each cut to the clip in force, and the clip and stencil commands
// between them; keeps the frame before for the damage. Draws nothing itself.
class FrameRecorder {
public:
    // What one draw adds, in output pixels.
    struct Draw {
        SDL_Texture* texture = nullptr;
        const SdlTexture* picture = nullptr;
        unsigned long long serial = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        const SDL_Vertex* vertices = nullptr;
        int vertexCount = 0;
        const uint16_t* indices = nullptr;
        int indexCount = 0;
        SDL_Rect box{};  // around its vertices
        SDL_Texture* copy = nullptr;
        Placement placement;
    };

    // Starts a frame of `width` x `height` pixels; the one recorded so far becomes the one before.
    void begin(int width, int height, Color4 clear);
    // False while a stencil that cannot be made is recorded: its draws are dropped.
    bool recording() const { return !dropping_ && !clips_.empty(); }
    const SDL_Rect& clip() const { return clips_.back(); }
    // Adds the draw unless nothing of it lands inside the clip in force.
    void add(const Draw& draw);
    // The batch the next draw of the same texture and blend joins; -1 for none.
    int openBatch() const { return openBatch_; }
    // Only the output's own clip is in force.
    bool unclipped() const { return clips_.size() == 1; }

    void clipRect(const SDL_Rect& rect);
    void endClipRect();
    // The stencil commands; with `canClip` false the stencil's own draws are dropped.
    void stencil(bool canClip);
    void clipped(bool canClip, bool inverted, float alphaThreshold);
    void endClip(bool canClip);
    // Closes what the frame left open.
    void finish(bool canClip);

    RecordedFrame& frame() { return frame_; }
    const RecordedFrame& frame() const { return frame_; }
    const RecordedFrame& previous() const { return previous_; }

private:
    void command(RecordedFrame::Op op);
    RecordedFrame::Batch& batchFor(const Draw& draw);

    RecordedFrame frame_;
    RecordedFrame previous_;
    int openBatch_ = -1;
    std::vector<SDL_Rect> clips_;
    std::vector<bool> droppingBefore_;
    bool dropping_ = false;
};

}  // namespace engine
