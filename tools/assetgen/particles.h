#pragma once

#include <string>

// Pairs are mean and variance.
struct Particles {
    std::string texture;  // relative to the particle file's folder
    bool additive = true;
    int maxParticles = 60;
    double duration = -1;
    double emissionRate = 30;
    double life[2] = {0.8, 0.2};
    double angle[2] = {90, 180};
    double speed[2] = {120, 40};
    double gravity[2] = {0, 0};
    double positionVar[2] = {0, 0};
    double startSize[2] = {40, 10};
    double endSize[2] = {8, 4};
    double spin[2] = {0, 0};
    int startColor[4] = {255, 255, 255, 255};
    int endColor[4] = {255, 255, 255, 0};
};
