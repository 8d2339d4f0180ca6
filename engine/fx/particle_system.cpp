/*
 * Simulates the particles of one effect and draws them as textured quads. Each update ages the
 * living particles first and emits afterwards, so a new particle is first drawn where it was
 * spawned and starts moving on the next update. Emission turns frame time into fractional credit
 * and spends it one particle at a time. Every particle gets its rates of change at birth, so
 * ageing needs no look back at the config except for gravity. A file that fails to load still
 * gives a working node, only one with no room for particles.
 */
#include "engine/fx/particle_system.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

#include "engine/core/json_reader.h"
#include "engine/core/scene_dump.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

// Sums of float frame times land a hair off; this keeps 1/60 s steps exact.
constexpr double kTimeSlack = 1e-5;

// Clamped before the conversion, which would otherwise wrap: 254.6 becomes 255 and -3 becomes 0.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& file) { return makeObject<ParticleSystem>(file); }

Node* ParticleSystem::createFromLayout(const std::string& nodeJson) {
    rapidjson::Document doc;
    // `parseJson` returns the reason for a failure, so a value here means the text did not parse.
    // The object check must pass before FindMember is used.
    if (parseJson(doc, nodeJson) || !doc.IsObject()) return nullptr;
    const rapidjson::Value& node = doc;
    auto file = node.FindMember("file");
    return create(file != node.MemberEnd() && file->value.IsString() ? file->value.GetString() : "");
}

bool ParticleSystem::init(const std::string& file) {
    file_ = file;
    active_ = load();
    // With no room for particles, a later `resetSystem` can turn emission back on and still spawn
    // nothing.
    if (!active_) config_.maxParticles = 0;
    scheduleUpdate();
    return true;
}

bool ParticleSystem::load() {
    auto text = FileUtils::instance().readText(file_);
    if (!text) {
        log("ParticleSystem: cannot read %s", file_.c_str());
        return false;
    }
    std::string error;
    auto config = ParticleConfig::parse(*text, error);
    if (!config) {
        log("ParticleSystem: %s: %s", file_.c_str(), error.c_str());
        return false;
    }
    config_ = *config;
    // Copied out of the config so that `setAutoRemoveOnFinish` can override the file's choice
    // afterwards.
    autoRemove_ = config_.autoRemove;
    if (!config_.texture.empty())
        texture_ = TextureCache::instance().load(FileUtils::directoryOf(file_) + config_.texture);
    return true;
}

void ParticleSystem::stopSystem() { active_ = false; }

// The random source is not reseeded, so a restarted effect carries on the sequence and differs
// from its first run; call `setSeed` as well for an exact repeat.
void ParticleSystem::resetSystem() {
    particles_.clear();
    emitCredit_ = 0;
    elapsed_ = 0;
    active_ = true;
}

void ParticleSystem::update(float dt) {
    age(dt);
    if (active_) emit(dt);
    if (active_ || !particles_.empty() || !autoRemove_ || !parent()) return;
    // Leaving the parent may drop the last reference; keep this alive until we return.
    RefPtr<ParticleSystem> keep(this);
    removeFromParent();
}

void ParticleSystem::age(float dt) {
    for (Particle& p : particles_) {
        p.life -= dt;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest, with gravity -200 and dt 0.1, y velocity becomes -20 and the particle moves by -2.
        p.velocity += config_.gravity * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.spin * dt;
        for (std::size_t i = 0; i < p.color.size(); ++i) p.color[i] += p.colorDelta[i] * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.life <= kTimeSlack; });
}

void ParticleSystem::emit(float dt) {
    // At 30 a second and 1/60 s frames each update adds 0.5, so one particle is due every second
    // frame; the remainder carries over.
    emitCredit_ += double(dt) * config_.emissionRate;
    // A full system drops the particles it has no room for rather than saving them up.
    for (; emitCredit_ >= 1 - kTimeSlack; emitCredit_ -= 1)
        if (particles_.size() < static_cast<std::size_t>(config_.maxParticles)) spawn();
    elapsed_ += dt;
    // Checked after spawning, so the frame that reaches the end still emits its full share, and a
    // duration of 0 emits for one update.
    if (config_.duration >= 0 && elapsed_ >= config_.duration - kTimeSlack) stopSystem();
}

void ParticleSystem::spawn() {
    const ParticleConfig& c = config_;
    Particle p;
    // Values in braces are evaluated left to right, so x draws before y. The order of all draws in
    // this method is part of what a seed reproduces; moving one changes every later value.
    p.position = {random_.around(0, c.positionVar.x), random_.around(0, c.positionVar.y)};
    float angle = degToRad(random_.around(c.angle.mean, c.angle.variance));
    float speed = random_.around(c.speed.mean, c.speed.variance);
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.life = std::max(0.0f, random_.around(c.life.mean, c.life.variance));
    // Spreads the change over the lifetime so that size and colour arrive at their end values as
    // the particle dies: size 40 to 8 over 0.8 s gives (8 - 40) * 1.25 = -40 a second. A zero life
    // gets no change instead of a division by zero, and the next `age` removes it.
    float perSecond = p.life > 0 ? 1 / p.life : 0;
    p.size = std::max(0.0f, random_.around(c.startSize.mean, c.startSize.variance));
    float endSize = std::max(0.0f, random_.around(c.endSize.mean, c.endSize.variance));
    p.sizeDelta = (endSize - p.size) * perSecond;
    p.spin = random_.around(c.spin.mean, c.spin.variance);
    for (std::size_t i = 0; i < p.color.size(); ++i) {
        p.color[i] = std::clamp(random_.around(c.startColor[i], c.startColorVar[i]), 0.0f, 255.0f);
        float end = std::clamp(random_.around(c.endColor[i], c.endColorVar[i]), 0.0f, 255.0f);
        p.colorDelta[i] = (end - p.color[i]) * perSecond;
    }
    particles_.push_back(p);
}

void ParticleSystem::draw(Renderer& renderer) {
    if (particles_.empty() || !texture_ || !texture_->handle()) return;
    const Affine world = nodeToWorld();
    const float opacity = static_cast<float>(displayedOpacity()) / 255.0f;
    for (const Particle& p : particles_) {
        const float r = degToRad(p.rotation), c = std::cos(r), s = std::sin(r);
        // Turned clockwise about the particle's centre.
        const Affine local{c, -s, s, c, p.position.x, p.position.y};
        // The node's opacity scales alpha alone; red, green and blue go through unchanged.
        const Color4 color{channel(p.color[0]), channel(p.color[1]), channel(p.color[2]),
                           channel(p.color[3] * opacity)};
        // The quad is centred on the origin, -20 to 20 for size 40, so the rotation in `local`
        // turns it about its middle.
        batch_.add(world * local, Rect(-p.size / 2, -p.size / 2, p.size, p.size), Rect(0, 0, 1, 1), color);
    }
    batch_.draw(renderer, texture_->handle(), config_.blend);
}

void ParticleSystem::dumpFields(DumpWriter& out) const {
    out.add("particles", static_cast<int>(particles_.size()));
}

}  // namespace engine
