/*
 * Moves the colours in Current along the entries, for PaletteStep to show. RotatePalette keeps the
 * set of colours and carries entry 0 round to the end. ShiftChannels moves each channel by its own
 * ShiftBy and has ComputeEntry fill the gap, so the channels drift apart when their shifts differ.
 */
#include <cstring>

#include "palette/palette_animator.h"

void RotatePalette(PaletteAnimator* animator) {
    for (int channel = 0; channel < ChannelCount; ++channel) {
        BYTE* values = animator->Current[channel];
        BYTE first = values[0];
        std::memmove(values, values + 1, AnimatedEntries - 1);
        values[AnimatedEntries - 1] = first;
    }
}

void ShiftChannels(PaletteAnimator* animator) {
    for (int channel = 0; channel < ChannelCount; ++channel) ShiftChannel(animator, channel);
}

// New colours enter where the shift opens a gap, continuing the channel's wave; with a
// negative shift entry 0 gets the newest position.
void ShiftChannel(PaletteAnimator* animator, int channel) {
    BYTE* values = animator->Current[channel];
    LONG by = animator->ShiftBy[channel];
    if (by > 0) {
        // A shift of 235 or more moves nothing and computes every entry anew. With a shift of 2,
        // entries 0..232 take the values of 2..234, and 233 and 234 are new.
        int moved = by < AnimatedEntries ? static_cast<int>(by) : AnimatedEntries;
        std::memmove(values, values + moved, static_cast<std::size_t>(AnimatedEntries - moved));
        for (int entry = AnimatedEntries - moved; entry < AnimatedEntries; ++entry)
            ComputeEntry(animator, channel, entry);
    } else if (by < 0) {
        int moved = by > -AnimatedEntries ? static_cast<int>(-by) : AnimatedEntries;
        std::memmove(values + moved, values, static_cast<std::size_t>(AnimatedEntries - moved));
        for (int entry = moved - 1; entry >= 0; --entry) ComputeEntry(animator, channel, entry);
    }
}
