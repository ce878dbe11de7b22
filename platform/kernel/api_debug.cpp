// Debug output goes where a developer looks today: standard error, and only when
// asked for with GLIMRA_DEBUG, so that a user's terminal stays quiet.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win31/kernel.h"

void OutputDebugString(LPCSTR text) {
    const char* wanted = std::getenv("GLIMRA_DEBUG");
    if (wanted == nullptr || *wanted == '\0' || text == nullptr) return;
    std::size_t length = std::strlen(text);
    if (length == 0) return;
    std::fwrite(text, 1, length, stderr);
    // A debugger showed each message as it came; a terminal needs the line end.
    if (text[length - 1] != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
}
