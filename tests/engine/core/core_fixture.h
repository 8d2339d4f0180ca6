/*
 * Gives the engine tests a fixture that steps the Director by hand, a renderer that records
 * geometry instead of showing it, and a node that draws one plain quad. A test queues work, calls
 * frames() to let the Director's main loop carry it out, then reads the results back from the
 * recorded draws, from the label log that boxes write to, or from the engine's log lines. Nothing
 * advances between those calls, so positions and timings can be checked frame by frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/renderer.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"
#include "tests/support/engine_test.h"

namespace coretest {

// Sixty of these steps make one second, so a one second action is half done after frames(30).
constexpr float kFrame = 1.0f / 60.0f;

// Records what is drawn: one entry per drawTriangles call.
class RecordingRenderer : public engine::Renderer {
public:
    struct Draw {
        bool textured;
        std::vector<engine::Vertex> vertices;
    };
    std::unique_ptr<engine::TextureHandle> createTexture(int, int, const uint8_t*) override {
        return std::make_unique<engine::TextureHandle>();
    }
    void beginFrame(engine::Size, engine::Color4) override {
        // The list describes the current frame alone. When a test calls visit() directly,
        // beginFrame() does not run and the entries pile up.
        draws.clear();
        ++frames;
    }
    void drawTriangles(const engine::TextureHandle* tex, const engine::Vertex* v, int n, const uint16_t*, int,
                       engine::BlendMode) override {
        ++drawCalls_;
        // The vertices are copied because the caller's array may not outlive the call; Box::draw
        // passes one from its own stack.
        draws.push_back({tex != nullptr, std::vector<engine::Vertex>(v, v + n)});
    }
    void endFrame() override {}
    void beginStencil() override {}
    void beginClipped(bool, float) override {}
    void endClip() override {}
    void beginClipRect(const engine::Rect&) override {}
    void endClipRect() override {}

    std::vector<Draw> draws;
    int frames = 0;
};

// A node that draws one untextured quad of its content size and notes the
// opacity it was drawn with.
class Box : public engine::Node {
public:
    static Box* create(std::string label, std::vector<std::string>* log = nullptr) {
        auto* b = new Box();
        b->label_ = std::move(label);
        b->log_ = log;
        // Hands the creation reference to the release pool. A caller must add the box to a parent
        // or hold it in a RefPtr before the pool drains.
        b->releaseLater();
        return b;
    }
    void draw(engine::Renderer& r) override {
        if (log_) log_->push_back(label_);
        engine::Vertex v[4];
        engine::Size s = contentSize();
        engine::Affine m = nodeToWorld();
        v[0].pos = m.apply({0, 0});
        v[1].pos = m.apply({s.width, 0});
        v[2].pos = m.apply({s.width, s.height});
        v[3].pos = m.apply({0, s.height});
        for (auto& x : v) x.color = {255, 255, 255, displayedOpacity()};
        // Corners run round the quad from the origin, so both triangles share the diagonal from
        // corner 0 to corner 2.
        const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
        r.drawTriangles(nullptr, v, 4, idx, 6, engine::BlendMode::Normal);
    }

private:
    std::string label_;
    std::vector<std::string>* log_ = nullptr;
};

// Every test starts and ends with a clean Director.
class CoreTest : public enginetest::EngineTest {
protected:
    engine::Director& director() { return engine::Director::instance(); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) director().mainLoop(dt);
    }
    // A running scene, entered at once.
    engine::Scene* runScene() {
        engine::Scene* s = engine::Scene::create();
        director().runWithScene(s);
        // A zero step makes the queued scene the running one without moving actions or game time,
        // though it still counts as a frame.
        director().mainLoop(0);
        return s;
    }
    bool logged(const std::string& part) const {
        for (const auto& line : engine::LogSink::instance().lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace coretest
