/*
 * Steps a linear congruential seed modulo 2^32 and returns its bits 16 to 30.
 */
#include "shell/random.h"

#include "shell/shell_state.h"

void SeedRandom(DWORD seed) { RandomSeed = seed; }

int Random() {
    RandomSeed = RandomSeed * 214013UL + 2531011UL;
    return static_cast<int>((RandomSeed >> 16) & 0x7FFF);
}
