/*
 * Takes the tick count from the current platform object's now().
 */
#include "platform.h"
#include "win31/kernel.h"

DWORD GetTickCount() { return glimra::Platform::current().now(); }
