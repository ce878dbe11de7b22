/*
 * Shares 256 colour slots among palettes: realize hands out slots 10..245, notes the owning handle
 * in each and stores the entry-to-slot mapping in the logical palette. A later foreground
 * realization of another palette can take those slots, so intact, slotFor and animate compare the
 * stored mapping with the present owner before relying on it. After construction a changed colour
 * moves version_ on; a change of owner alone does not.
 */
#include "gdi/system_palette.h"

#include <limits>

namespace glimra {

const std::array<Rgb, SystemPalette::StaticCount>& SystemPalette::staticColours() {
    static const std::array<Rgb, StaticCount> colours{{
        {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
        {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
        {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
        {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    }};
    return colours;
}

SystemPalette::SystemPalette() {
    // Free slots start black.
    for (int i = 0; i < StaticCount; ++i)
        colours_[static_cast<std::size_t>(staticSlot(i))] =
            staticColours()[static_cast<std::size_t>(i)];
}

int SystemPalette::freeSlots() const {
    int count = 0;
    for (int s = FirstFree; s < EndFree; ++s)
        if (slots_[static_cast<std::size_t>(s)].owner == 0) ++count;
    return count;
}

void SystemPalette::setColour(int slot, Rgb c) {
    auto& current = colours_[static_cast<std::size_t>(slot)];
    if (current == c) return;
    current = c;
    ++version_;
}

bool SystemPalette::intact(HPALETTE handle, const LogicalPalette& palette) const {
    if (!palette.realized()) return false;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        BYTE flags = palette.entry(i).peFlags;
        // Explicit entries own no slot, so they cannot make the palette count as disturbed.
        if (flags & PC_EXPLICIT) continue;
        int s = palette.slot(i);
        bool own = !isStaticSlot(s) && owner(s) == handle;
        // A flagged entry that fell back to a shared colour may find a slot now.
        if ((flags & (PC_RESERVED | PC_NOCOLLAPSE)) ? !own : !(own || isStaticSlot(s)))
            return false;
    }
    return true;
}

UINT SystemPalette::realize(HPALETTE handle, LogicalPalette& palette, bool foreground) {
    if (intact(handle, palette)) return 0;
    // Entries that keep the slot they held count as mapped already.
    std::vector<int> held(palette.size(), -1);
    if (palette.hasSlots())
        for (std::size_t i = 0; i < palette.size(); ++i) {
            int s = palette.slot(i);
            if (!isStaticSlot(s) && owner(s) == handle) held[i] = s;
        }
    // `held` has to be filled before this, which clears the owners it is judged by. The palette's
    // own slots then compete as free ones below, and an entry that gets its old number back is not
    // counted in `taken`.
    release(handle);
    // Only ownership is wiped. The other palettes keep their stored mappings and find out through
    // the owner check that the slots are gone.
    if (foreground)
        for (int s = FirstFree; s < EndFree; ++s) slots_[static_cast<std::size_t>(s)] = {};

    std::vector<std::uint8_t> mapping(palette.size(), 0);
    std::vector<bool> done(palette.size(), false);
    UINT taken = 0;
    int nextFree = FirstFree;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const PALETTEENTRY& e = palette.entry(i);
        if (e.peFlags & PC_EXPLICIT) {
            mapping[i] = e.peRed;
            done[i] = true;
            continue;
        }
        if (!(e.peFlags & (PC_RESERVED | PC_NOCOLLAPSE))) continue;
        while (nextFree < EndFree && slots_[static_cast<std::size_t>(nextFree)].owner != 0)
            ++nextFree;
        // Goes on rather than stopping, because later PC_EXPLICIT entries still need their
        // mapping. This entry stays undone and is matched to a nearest colour in the second pass.
        if (nextFree == EndFree) continue;
        slots_[static_cast<std::size_t>(nextFree)] = {handle, (e.peFlags & PC_RESERVED) != 0};
        setColour(nextFree, RgbOf(e));
        mapping[i] = static_cast<std::uint8_t>(nextFree);
        done[i] = true;
        if (held[i] != nextFree) ++taken;
    }
    // Runs after the first pass is complete, so that an entry can share a slot taken by a later
    // entry of the same palette. Reserved slots are no candidates, since animation may recolour
    // them. Static slots are candidates for every entry, so `best` ends as a real slot.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (done[i]) continue;
        Rgb c = RgbOf(palette.entry(i));
        int best = -1;
        int bestDistance = std::numeric_limits<int>::max();
        for (int s = 0; s < Size; ++s) {
            const Slot& slot = slots_[static_cast<std::size_t>(s)];
            bool candidate = isStaticSlot(s) || (slot.owner == handle && !slot.reserved);
            if (!candidate) continue;
            int d = SquaredDistance(c, colour(s));
            if (d < bestDistance) {
                bestDistance = d;
                best = s;
            }
        }
        mapping[i] = static_cast<std::uint8_t>(best);
    }
    palette.setRealization(std::move(mapping));
    return taken;
}

void SystemPalette::release(HPALETTE handle) {
    // 0 is the owner value of free and static slots, so it holds nothing to give back.
    if (handle == 0) return;
    for (auto& slot : slots_)
        if (slot.owner == handle) slot = {};
}

int SystemPalette::slotFor(HPALETTE handle, const LogicalPalette& palette,
                           std::size_t index) const {
    const PALETTEENTRY& e = palette.entry(index);
    if (e.peFlags & PC_EXPLICIT) return e.peRed;
    if (palette.realized()) {
        int s = palette.slot(index);
        // Static slots have no owner and stay valid; any other slot counts only while this palette
        // still holds it.
        if (isStaticSlot(s) || owner(s) == handle) return s;
    }
    return nearestStatic(RgbOf(e));
}

int SystemPalette::animate(HPALETTE handle, const LogicalPalette& palette, std::size_t start,
                           std::size_t end) {
    if (!palette.realized()) return 0;
    int held = 0;
    bool changed = false;
    for (std::size_t i = start; i < end; ++i) {
        const PALETTEENTRY& e = palette.entry(i);
        // An entry with both flags set counts as explicit, as it does in realize, and is not
        // animated.
        if ((e.peFlags & (PC_RESERVED | PC_EXPLICIT)) != PC_RESERVED) continue;
        const int s = palette.slot(i);
        const Slot& slot = slots_[static_cast<std::size_t>(s)];
        // A reserved entry that found no slot may be mapped to a static slot or to one of the
        // palette's own unreserved slots. Writing there would recolour pixels drawn with other
        // entries.
        if (isStaticSlot(s) || slot.owner != handle || !slot.reserved) continue;
        ++held;
        Rgb& current = colours_[static_cast<std::size_t>(s)];
        const Rgb next = RgbOf(e);
        changed = changed || current != next;
        current = next;
    }
    // One step for the whole range, however many slots changed, and none if every colour was the
    // same; `held` still counts the unchanged ones.
    if (changed) ++version_;
    return held;
}

int SystemPalette::nearestStatic(Rgb c) const {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < StaticCount; ++i) {
        int d = SquaredDistance(c, staticColours()[static_cast<std::size_t>(i)]);
        if (d < bestDistance) {
            bestDistance = d;
            // For (200, 0, 0), index 1 lies 72² = 5184 away and index 13 lies 55² = 3025 away, so
            // index 13 wins and the answer is slot 249.
            best = staticSlot(i);
        }
    }
    return best;
}

int SystemPalette::nearestStable(Rgb c) const {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int s = 0; s < Size; ++s) {
        const Slot& slot = slots_[static_cast<std::size_t>(s)];
        // Free slots still have a colour, but the next realization may replace it. Unreserved
        // slots count whichever palette owns them.
        if (!isStaticSlot(s) && (slot.owner == 0 || slot.reserved)) continue;
        int d = SquaredDistance(c, colour(s));
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

}  // namespace glimra
