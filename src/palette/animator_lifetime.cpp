/*
 * Obtains and gives back what one animator needs: the wave table, the record, the logical palette
 * and the palette object made from it. CreateAnimator takes them in that order and, when a step
 * fails, releases what it took before returning null. DestroyAnimator puts the earlier palette
 * back into the DC before deleting its own. The wave table and both palette handles are module
 * state, so two animators cannot be alive side by side.
 */
#include "palette/palette_internal.h"
#include "shell/random.h"

// LOGPALETTE itself declares one entry, so the size is counted from where the entries begin: 4 +
// 235 * 4 = 944 bytes.
static const DWORD LogPaletteBytes =
    offsetof(LOGPALETTE, palPalEntry) + AnimatedEntries * sizeof(PALETTEENTRY);

// A moveable, zero-filled block, locked until FreeLockedBlock; null when either step fails.
static void* AllocLockedBlock(DWORD bytes, HGLOBAL* handle) {
    *handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (*handle == 0) return nullptr;
    void* memory = GlobalLock(*handle);
    if (memory == nullptr) {
        GlobalFree(*handle);
        *handle = 0;
    }
    return memory;
}

static void FreeLockedBlock(HGLOBAL handle) {
    if (handle == 0) return;
    GlobalUnlock(handle);
    GlobalFree(handle);
}

static void ReleaseWaveTable() {
    FreeLockedBlock(WaveTableHandle);
    WaveTableHandle = 0;
    WaveTable = nullptr;
}

PaletteAnimator* CreateAnimator(HDC dc) {
    // Marks a table allocated by this call: a failure further down must not free one that was
    // there before.
    BOOL ownWaveTable = FALSE;
    if (WaveTable == nullptr) {
        HGLOBAL handle = 0;
        void* samples = AllocLockedBlock(WaveSamples * sizeof(INT16), &handle);
        if (samples == nullptr) return nullptr;
        WaveTableHandle = handle;
        WaveTable = static_cast<INT16*>(samples);
        ownWaveTable = TRUE;
    }

    HGLOBAL recordHandle = 0;
    void* record = AllocLockedBlock(sizeof(PaletteAnimator), &recordHandle);
    if (record == nullptr) {
        if (ownWaveTable) ReleaseWaveTable();
        return nullptr;
    }
    PaletteAnimator* animator = static_cast<PaletteAnimator*>(record);
    animator->RecordHandle = recordHandle;
    animator->Blending = 0;

    HGLOBAL logHandle = 0;
    void* logMemory = AllocLockedBlock(LogPaletteBytes, &logHandle);
    if (logMemory == nullptr) {
        FreeLockedBlock(recordHandle);
        if (ownWaveTable) ReleaseWaveTable();
        return nullptr;
    }
    animator->LogPalette = static_cast<LOGPALETTE*>(logMemory);
    animator->LogPaletteHandle = logHandle;
    PALETTEENTRY* entries = AnimatorEntries(animator);
    // AnimatePalette changes only entries that carry PC_RESERVED, so the flag must be set before
    // CreatePalette reads them.
    for (int i = 0; i < AnimatedEntries; ++i) entries[i].peFlags = PC_RESERVED;
    animator->LogPalette->palNumEntries = AnimatedEntries;
    animator->LogPalette->palVersion = 0x300;

    animator->RareEvents = static_cast<WORD>(Random() % 2);
    animator->PaletteDevice = 1;
    animator->Dc = dc;
    animator->PaletteDurationMs = 15000;
    animator->Shifted = 1;
    animator->RampOn = 0;
    animator->SpikesOn = 0;
    animator->FadeOn = 0;
    animator->TickDeadline = GetTickCount();
    animator->Rotating = 0;
    animator->PaletteDeadline = 0;
    animator->RampBase = 0.5f;
    animator->RampSpread = 0.4f;

    AnimatedPalette = CreatePalette(animator->LogPalette);
    if (AnimatedPalette == 0) {
        FreeLockedBlock(logHandle);
        FreeLockedBlock(recordHandle);
        if (ownWaveTable) ReleaseWaveTable();
        return nullptr;
    }
    PreviousPalette = SelectPalette(dc, AnimatedPalette, FALSE);
    RealizePalette(dc);
    return animator;
}

BOOL DestroyAnimator(PaletteAnimator* animator) {
    // Runs for a null animator too; FreeLockedBlock ignores a handle of 0.
    ReleaseWaveTable();
    if (animator == nullptr) return 1;

    UnrealizeObject(PreviousPalette);
    // A palette must not be deleted while a DC holds it, so the earlier one is selected first.
    SelectPalette(animator->Dc, PreviousPalette, FALSE);
    RealizePalette(animator->Dc);
    DeleteObject(AnimatedPalette);
    AnimatedPalette = 0;
    PreviousPalette = 0;

    // The record holds its own handle: read it before the block goes.
    HGLOBAL recordHandle = animator->RecordHandle;
    FreeLockedBlock(animator->LogPaletteHandle);
    FreeLockedBlock(recordHandle);
    return 1;
}
