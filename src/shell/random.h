// The module's one random generator.
#pragma once

#include <win31.h>

void SeedRandom(DWORD seed);
// The next number 0..32767.
int Random();

// The generator's step on a seed held elsewhere, for a loop that keeps RandomSeed in a
// local while it draws and writes it back: Random() is exactly these two.
inline DWORD NextRandomSeed(DWORD seed) { return seed * 214013UL + 2531011UL; }
inline int RandomFromSeed(DWORD seed) { return static_cast<int>((seed >> 16) & 0x7FFF); }
