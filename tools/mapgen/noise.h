#pragma once
// Hashing and smooth value noise for the generators: integer hashing only, so a seed always gives the
// same map.
#include <cstdint>

namespace mapgen {

uint32_t mix(uint32_t a, uint32_t b, uint32_t c);
// A lattice value in [0, 1).
float lattice(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1), one lattice step per unit.
float valueNoise(float x, float y, uint32_t seed);
// Octaves of value noise, each half the size and weight of the last; the result stays in [0, 1).
float fbm(float x, float y, uint32_t seed, int octaves);

}  // namespace mapgen
