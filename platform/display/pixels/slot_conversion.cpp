/*
 * Chooses and runs one of several loops that turn palette slots into 32-bit pixels. Runs asks the
 * processor which loops it can execute, AvailableSlotPaths lists those, and FastestSlotPath keeps
 * the first. ConvertSlots does not check the path it is given, so a caller making its own choice
 * must take it from that list.
 */
#include "display/pixels/slot_conversion.h"

#include "display/pixels/slot_conversion_paths.h"

namespace glimra {

namespace {

bool Runs(SlotPath path) {
#if defined(__x86_64__) || defined(__i386__)
    switch (path) {
    case SlotPath::Plain: return true;
    case SlotPath::Sse2: return __builtin_cpu_supports("sse2");
    case SlotPath::Avx2: return __builtin_cpu_supports("avx2");
    case SlotPath::Avx512Vbmi:
        // The loop is compiled for all three extensions, so one missing rules it out.
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi");
    }
    return false;
#else
    return path == SlotPath::Plain;
#endif
}

void ConvertPlain(const SlotRows& from, std::uint8_t* to, std::ptrdiff_t toPitch,
                  const SlotColours& colours) {
    // Pitches are in bytes: with a toPitch of 1280, row 3 starts at byte 3840 whatever the width.
    for (int y = 0; y < from.height; ++y)
        slot_paths::PlainRow(from.slots + y * from.pitch, to + y * toPitch,
                             static_cast<std::size_t>(from.width), colours);
}

}  // namespace

std::string_view NameOf(SlotPath path) {
    switch (path) {
    case SlotPath::Plain: return "plain";
    case SlotPath::Sse2: return "sse2";
    case SlotPath::Avx2: return "avx2";
    case SlotPath::Avx512Vbmi: return "avx512vbmi";
    }
    return "unknown";
}

std::vector<SlotPath> AvailableSlotPaths() {
    std::vector<SlotPath> paths;
    for (SlotPath path : {SlotPath::Avx512Vbmi, SlotPath::Avx2, SlotPath::Sse2, SlotPath::Plain})
        if (Runs(path)) paths.push_back(path);
    return paths;
}

SlotPath FastestSlotPath() {
    // front() needs a non-empty list, which holds because Runs accepts Plain on every processor.
    static const SlotPath fastest = AvailableSlotPaths().front();
    return fastest;
}

void ConvertSlots(SlotPath path, const SlotRows& from, std::uint8_t* to, std::ptrdiff_t toPitch,
                  const SlotColours& colours) {
    // The loops cast the width to std::size_t, where a negative one would become a huge count.
    if (from.width <= 0 || from.height <= 0) return;
    switch (path) {
#if defined(__x86_64__) || defined(__i386__)
    case SlotPath::Sse2: slot_paths::ConvertSse2(from, to, toPitch, colours); return;
    case SlotPath::Avx2: slot_paths::ConvertAvx2(from, to, toPitch, colours); return;
    case SlotPath::Avx512Vbmi: slot_paths::ConvertAvx512Vbmi(from, to, toPitch, colours); return;
#endif
    // Takes Plain, and off x86 every path.
    default: ConvertPlain(from, to, toPitch, colours); return;
    }
}

}  // namespace glimra
