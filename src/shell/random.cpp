/*
 * Steps one shared seed, so equal seeds replay equal number sequences.
 */
#include "shell/random.h"

#include "shell/shell_state.h"

void SeedRandom(DWORD seed) { RandomSeed = seed; }

int Random() {
    RandomSeed = NextRandomSeed(RandomSeed);
    return RandomFromSeed(RandomSeed);
}
