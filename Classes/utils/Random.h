#pragma once

// The game's one random generator, shared by every random choice. It starts
// from the clock; a fixed seed (the driver's) makes every run the same.
void seedRandom(unsigned seed);
// Reseeds from the clock, or from the fixed seed when one was given, so a
// reproducible run stays reproducible wherever the game reseeds.
void seedRandomFromClock();
// A non-negative pseudo-random integer.
int randomInt();
