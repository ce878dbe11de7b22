// Procedure instances and module look-ups.
#include "kernel/kernel.h"
#include "platform.h"
#include "win31/kernel.h"

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) {
    auto& platform = glimra::Platform::current();
    if (platform.failures().shouldFail(glimra::Service::MakeProcInstance)) return nullptr;
    return platform.kernel().procInstances().make(proc);
}

void FreeProcInstance(FARPROC proc) {
    glimra::Platform::current().kernel().procInstances().free(proc);
}

// This system loads no module but the program itself and has no pen extension, so
// no name, nor any ordinal, is found anywhere.
FARPROC GetProcAddress(HMODULE, LPCSTR) { return nullptr; }
