/*
 * Hands the variable arguments on as a va_list; a null buffer gives 0 unwritten.
 */
#include <cstdarg>

#include "kernel/windows_format.h"
#include "win31/kernel.h"

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
    if (buffer == nullptr) return 0;
    std::va_list args;
    va_start(args, format);
    int count = glimra::FormatWindows(buffer, format, args);
    va_end(args);
    return count;
}
