#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/renderer.h"
#include "engine/fx/particle_config.h"
#include "engine/fx/random_source.h"
#include "engine/render/quad_batch.h"

namespace engine {

class Texture;

// Particles from a particle file, living in the node's own space so they move
// with it. Its random source is its own and seeded the same every time, so a
// headless run repeats exactly.
class ParticleSystem : public Node {
public:
    // A missing or malformed file logs and gives a system that emits nothing.
    static ParticleSystem* create(const std::string& file);
    // For layout files: a node object with "file". Null when the text is not an object.
    static Node* createFromLayout(const std::string& nodeJson);
    ~ParticleSystem() override;
    bool init(const std::string& file);

    const char* typeName() const override { return "Particle"; }
    std::string resourceName() const override { return file_; }
    void dumpFields(DumpWriter& out) const override;

    // Stops emitting; live particles run out their lives.
    void stopSystem();
    // Drops every particle and starts emitting from the beginning.
    void resetSystem();
    bool isActive() const { return active_; }
    // Once emission has stopped and the last particle has died, leave the parent.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    std::size_t particleCount() const { return particles_.size(); }
    void setSeed(uint32_t seed) { random_.reseed(seed); }

    void update(float dt) override;
    void draw(Renderer& renderer) override;

protected:
    ParticleSystem();
    template <class T, class... Args>
    friend T* makeObject(Args&&... args);

private:
    struct Particle {
        Vec2 position, velocity;
        float life = 0, size = 0, sizeDelta = 0, rotation = 0, spin = 0;
        ParticleConfig::Rgba color{}, colorDelta{};
    };

    bool load();
    void age(float dt);
    void emit(float dt);
    void spawn();

    std::string file_;
    ParticleConfig config_;
    RefPtr<Texture> texture_;
    RandomSource random_;
    std::vector<Particle> particles_;
    QuadBatch batch_;
    double emitCredit_ = 0;
    double elapsed_ = 0;
    bool active_ = false;
    bool autoRemove_ = false;
};

}  // namespace engine
