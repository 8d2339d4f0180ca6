/*
 * Writes one particle design as a single JSON object in a fixed field order. The two lambdas turn
 * the design's fixed arrays into lists of doubles for the JSON writer.
 */
#include "particle_writer.h"

#include "json_out.h"

std::string ParticleWriter::write(const Particles& s) {
    // pair reads exactly two elements and rgba four, so the arrays in Particles must keep at least
    // those lengths.
    auto pair = [](const double v[2]) { return std::vector<double>{v[0], v[1]}; };
    auto rgba = [](const int c[4]) {
        return std::vector<double>{double(c[0]), double(c[1]), double(c[2]), double(c[3])};
    };
    JsonOut out;
    out.beginObject().field("format", "particles").field("texture", s.texture);
    out.field("blend", s.additive ? "additive" : "normal").field("maxParticles", s.maxParticles);
    out.field("duration", s.duration).field("emissionRate", s.emissionRate);
    out.field("life", pair(s.life)).field("angle", pair(s.angle)).field("speed", pair(s.speed));
    out.field("gravity", pair(s.gravity)).field("positionVar", pair(s.positionVar));
    out.field("startSize", pair(s.startSize)).field("endSize", pair(s.endSize)).field("spin", pair(s.spin));
    // Particles carries no colour variance, so both variance fields are written as zeros.
    out.field("startColor", rgba(s.startColor)).field("startColorVar", std::vector<double>{0, 0, 0, 0});
    out.field("endColor", rgba(s.endColor)).field("endColorVar", std::vector<double>{0, 0, 0, 0});
    out.endObject();
    return out.str();
}
