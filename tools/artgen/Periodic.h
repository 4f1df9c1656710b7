#pragma once

// Tileable noise for the background patterns. Every function here repeats every 60 pixels across and
// down, because the playing field lays each pattern out in a grid of 60 x 60 squares: the lattices have
// a whole number of cells per 60 px and wrap their indices, distances are measured across the wrap.

#include <cstdint>

namespace artgen {

constexpr int Tile = 60;

// A small, fast integer hash; the same inputs give the same bits on every machine.
std::uint32_t hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

// A hash mapped to [0, 1).
double unit(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

// Gradient noise, roughly in [-1, 1], repeating every 60 px. The lattice has px cells across the tile
// and py cells down, so it may be stretched in one direction.
double gradientNoise(double x, double y, int px, int py, std::uint32_t seed);

// Fractal sum of gradient noise: octave k has period * 2^k cells per tile and weight gain^k. The sum is
// scaled back to roughly [-1, 1].
double fbm(double x, double y, int period, int octaves, std::uint32_t seed, double gain = 0.5);

// The same, with a lattice stretched by the ratio px : py.
double fbm2(double x, double y, int px, int py, int octaves, std::uint32_t seed, double gain = 0.5);

// The difference a - b folded into [-30, 30): the shortest way across the wrap.
double wrapDelta(double a, double b);

// Scattered points, one in each cell of an n x n grid over the tile (jittered by the hash); distances
// to them wrap. f1 is the distance to the nearest point, f2 to the second nearest, id names the nearest.
struct Cells {
    double f1 = 0;
    double f2 = 0;
    double dx = 0; // from the nearest point to the sample, wrapped
    double dy = 0;
    std::uint32_t id = 0;
};
Cells cellNoise(double x, double y, int n, std::uint32_t seed, double jitter = 0.8);

double smoothstep(double e0, double e1, double x);
double clamp01(double v);

} // namespace artgen
