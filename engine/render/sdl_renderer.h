#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/renderer.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/scaled_copies.h"
#include "engine/render/triangle_raster.h"

namespace engine {

// Draws through an SDL renderer the host made (and presents through present()).
// The visible design rectangle fills the renderer's whole output, y flipped;
// the host sets no logical size or scale of its own.
//
// A frame is recorded first and drawn at endFrame, so that its cost follows
// what changed: a frame equal to the last one draws nothing and present()
// skips it; where the output keeps its pixels between frames (the software
// renderer), a frame of the same shape redraws only the rectangles around
// what moved. Draws that fall outside the output or the clip rectangle are dropped
// before batching; consecutive triangles of one texture and blend go out as
// one geometry call, each counted as a draw call; opaque pictures are drawn
// without blending. Rectangles clip with a scissor; other stencils render the
// mask and the clipped children into offscreen targets and combine them with
// custom blend modes.
class SdlRenderer : public Renderer {
public:
    // `output`: the surface a software renderer draws into, where it was made
    // on one; a window's is found by itself. Turned pictures are then drawn
    // into it directly.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* output = nullptr);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    std::unique_ptr<TextureHandle> createTexture(int width, int height, const uint8_t* rgba) override;
    void beginFrame(Size visibleSize, Color4 clear) override;
    void drawTriangles(const TextureHandle* tex, const Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount, BlendMode mode) override;
    void endFrame() override;
    void beginStencil() override;
    void beginClipped(bool inverted, float alphaThreshold) override;
    void endClip() override;
    void beginClipRect(const Rect& area) override;
    void endClipRect() override;

    // Shows the frame when it differs from the one on screen; false when
    // there was nothing new to show.
    bool present();
    // Where the host puts a software output on screen itself (a page's canvas): present()
    // then only finishes the drawing and hands over what was redrawn since the last
    // present, the whole output when that is one rectangle of its size.
    using ShowOutput = std::function<void(const std::vector<SDL_Rect>& redrawn)>;
    void setShowOutput(ShowOutput show) { showOutput_ = std::move(show); }
    SDL_Renderer* output() const { return renderer_; }
    // The GL output keeps its pixels between presents too (a page's canvas that preserves
    // its drawing buffer): frames of the same shape then redraw only what moved there as well.
    void setOutputKeepsPixels(bool keeps) { keepsPixels_ = keeps; }
    // The window lost or replaced its pixels (exposed, resized): the next
    // frame is drawn whole.
    void invalidate() { history_ = History::None; }
    // Writes the frame just drawn as a PNG; call after endFrame, before presenting.
    bool saveScreenshot(const std::string& path);
    // False where the back end lacks custom blending (software rendering):
    // stencils are then skipped and clipped children drawn whole.
    bool canClip() const { return canClip_; }

    // What the last frame cost: output pixels covered by its triangles (the
    // overdraw factor is this over the output's area), the share of them
    // blended, and whether anything was drawn at all.
    struct FrameCost {
        double pixels = 0;
        double blendedPixels = 0;
        bool drawn = false;
        bool partial = false;  // only damaged rectangles were redrawn
    };
    const FrameCost& lastFrameCost() const { return cost_; }

private:
    using Batch = RecordedFrame::Batch;
    using Piece = RecordedFrame::Piece;
    using Command = RecordedFrame::Command;
    using Op = RecordedFrame::Op;
    struct Clip {
        SDL_Texture* previous = nullptr;
        SDL_Texture* mask = nullptr;
        SDL_Texture* content = nullptr;
        bool inverted = false;
        bool wasDropping = false;
    };
    // What the output holds: nothing known, the last frame, or the last frame
    // already presented.
    enum class History { None, Drawn, Shown };

    // The frame being recorded, then the one on the output.
    const RecordedFrame& frame() const { return recorder_.frame(); }
    bool placeOnPixels(const SdlTexture* texture, Placement& placement, SDL_Texture*& copy);
    bool foldTint();
    void execute(const std::vector<SDL_Rect>* damaged);
    void executePass(const SDL_Rect& area, bool whole);
    void clearPass(const SDL_Rect& area, bool whole);
    void executeBatch(const Batch& batch, const SDL_Rect& scissor);
    double drawPieces(const Batch& batch, const SDL_Rect& scissor, bool cut);
    void flushPieces(SDL_Texture* texture, SDL_BlendMode blend);
    bool hasTurnedPiece(const Batch& batch) const;
    bool isTurned(const Piece& piece) const;
    bool drawTurned(const Batch& batch, const Piece& piece, const SDL_Rect& scissor);
    bool findOutput();
    void applyScissor();
    void execStencil();
    void execClipped(bool inverted, float alphaThreshold);
    void execEndClip();
    bool probeClipping();
    SDL_Texture* takeTarget();
    void giveBack(SDL_Texture* target);
    void renderTo(SDL_Texture* target);
    void applyThreshold(float threshold);
    void fillTarget(SDL_BlendMode mode, uint8_t alpha);

    SDL_Renderer* renderer_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float visibleHeight_ = 0;

    FrameRecorder recorder_;
    std::vector<SDL_Vertex> scratch_;
    History history_ = History::None;
    // SDL's software renderer: its output keeps its pixels across presents,
    // and it needs rectangles put on whole pixels.
    bool software_ = false;
    bool keepsPixels_ = false;
    SDL_Surface* givenOutput_ = nullptr;
    // While a frame is executed: the software output's pixels, when known.
    RasterPixels output_;
    bool rasterOn_ = false;
    bool executed_ = false;
    FrameCost cost_;
    ShowOutput showOutput_;
    // Redrawn since the last present, for showOutput_.
    std::vector<SDL_Rect> redrawn_;
    ScaledCopies copies_;

    // Drawing state while a frame is executed.
    std::vector<SDL_Rect> scissors_;
    std::vector<SDL_Vertex> cutVertices_;
    std::vector<int> cutIndices_;
    std::vector<Clip> clips_;
    std::vector<SDL_Texture*> spareTargets_;
    int targetWidth_ = 0, targetHeight_ = 0;
    // While a stencil that cannot be made is being drawn.
    bool dropping_ = false;
    bool canClip_ = false;
};

}  // namespace engine
