// The module's one random generator.
#pragma once

#include <win31.h>

void SeedRandom(DWORD seed);
// The next number 0..32767.
int Random();
