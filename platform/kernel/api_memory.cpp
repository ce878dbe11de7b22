// Global and local memory. The failure switches make an allocation or a lock fail
// as if memory had run out.
#include "kernel/kernel.h"
#include "platform.h"
#include "win31/kernel.h"

namespace {

glimra::Kernel& TheKernel() { return glimra::Platform::current().kernel(); }

bool MustFail(glimra::Service service) {
    return glimra::Platform::current().failures().shouldFail(service);
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    if (MustFail(glimra::Service::GlobalAlloc)) return 0;
    return TheKernel().globalHeap().allocate(flags, bytes);
}

void* GlobalLock(HGLOBAL block) {
    if (MustFail(glimra::Service::GlobalLock)) return nullptr;
    return TheKernel().globalHeap().lock(block);
}

BOOL GlobalUnlock(HGLOBAL block) { return TheKernel().globalHeap().unlock(block); }

HGLOBAL GlobalFree(HGLOBAL block) { return TheKernel().globalHeap().free(block); }

DWORD GlobalSize(HGLOBAL block) { return TheKernel().globalHeap().size(block); }

// Nothing moves or is discarded here; the answer is the largest block one may ask for.
DWORD GlobalCompact(DWORD) { return glimra::GlobalHeap::kLargestBlock; }

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
    if (MustFail(glimra::Service::LocalAlloc)) return nullptr;
    return TheKernel().localHeap().allocate(flags, bytes);
}

HLOCAL LocalFree(HLOCAL block) { return TheKernel().localHeap().free(block); }
