/*
 * Turns a particle design into the text of its JSON file.
 */
#pragma once

#include <string>

#include "particles.h"

class ParticleWriter {
public:
    static std::string write(const Particles& design);
};
