// The system palette of the 256-colour device: the 20 static colours at slots 0..9 and
// 246..255, and 236 slots that realized palettes take for their own entries.
#pragma once

#include <array>
#include <cstdint>

#include "gdi/colour.h"
#include "gdi/logical_palette.h"
#include "win31/gdi.h"

namespace glimra {

class SystemPalette {
public:
    static constexpr int Size = 256;
    static constexpr int StaticCount = 20;
    static constexpr int FirstFree = 10;
    static constexpr int EndFree = 246;  // one past the last free slot

    SystemPalette();

    // The static colours in the order of the default palette: the ten low slots, then
    // the ten high ones.
    static const std::array<Rgb, StaticCount>& staticColours();
    static int staticSlot(int index) { return index < 10 ? index : index + (EndFree - 10); }
    static bool isStaticSlot(int slot) { return slot < FirstFree || slot >= EndFree; }

    Rgb colour(int slot) const { return colours_[static_cast<std::size_t>(slot)]; }
    const std::array<Rgb, Size>& colours() const { return colours_; }
    // The palette that holds a slot for one of its entries; 0 for static and free slots.
    HPALETTE owner(int slot) const { return slots_[static_cast<std::size_t>(slot)].owner; }
    int freeSlots() const;

    // Maps `palette` into the system palette and returns how many of its entries took a
    // slot of their own that they did not hold before. PC_RESERVED and PC_NOCOLLAPSE
    // entries take free slots (a foreground realization first reclaims the slots of every
    // other palette); PC_EXPLICIT entries name their slot; the rest, and flagged entries for
    // which no slot is left, map to the nearest colour among the static slots and this
    // palette's own unreserved slots. A palette still realized with all its slots in hand,
    // and none of its flagged entries short of a slot, maps nothing and returns 0.
    UINT realize(HPALETTE handle, LogicalPalette& palette, bool foreground);
    // Gives back every slot that `handle` holds; their colours stay until taken again.
    void release(HPALETTE handle);

    // The slot an entry draws with: its realized slot while that is still the palette's,
    // else the nearest static colour.
    int slotFor(HPALETTE handle, const LogicalPalette& palette, std::size_t index) const;
    // Sets the colours of the slots that the realized PC_RESERVED entries [start, end)
    // hold, and answers how many entries held one (none: not realized, or their slots
    // were reclaimed). One pass for a whole step: a palette animates hundreds of times
    // a second.
    int animate(HPALETTE handle, const LogicalPalette& palette, std::size_t start, std::size_t end);
    bool animate(HPALETTE handle, const LogicalPalette& palette, std::size_t index) {
        return animate(handle, palette, index, index + 1) == 1;
    }

    // Nearest by squared RGB distance, first of equals.
    int nearestStatic(Rgb c) const;
    // Nearest among the colours that do not change under animation: the static slots and
    // the slots held by unreserved entries.
    int nearestStable(Rgb c) const;

    // Changes whenever a slot's colour changes.
    std::uint64_t version() const { return version_; }

private:
    struct Slot {
        HPALETTE owner = 0;
        bool reserved = false;
    };

    bool intact(HPALETTE handle, const LogicalPalette& palette) const;
    void setColour(int slot, Rgb c);

    std::array<Rgb, Size> colours_{};
    std::array<Slot, Size> slots_{};
    std::uint64_t version_ = 0;
};

}  // namespace glimra
