// The stack of rectangles still to be split.
#include "image/generator.h"

PENDINGRECT RectStack[RectStackSize];
INT16 RectStackTop;
