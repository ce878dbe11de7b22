// A logical palette: a table of colours, and where the 256-colour device last realized it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "win31/gdi.h"

namespace glimra {

class LogicalPalette {
public:
    explicit LogicalPalette(std::vector<PALETTEENTRY> entries) : entries_(std::move(entries)) {}

    std::size_t size() const { return entries_.size(); }
    const PALETTEENTRY& entry(std::size_t index) const { return entries_[index]; }
    PALETTEENTRY& entry(std::size_t index) { return entries_[index]; }

    // The system slot of each entry from the last realization (valid while realized();
    // kept after unrealize() until the next realization).
    bool realized() const { return realized_; }
    bool hasSlots() const { return !slots_.empty(); }
    std::uint8_t slot(std::size_t index) const { return slots_[index]; }
    void setRealization(std::vector<std::uint8_t> slots) {
        slots_ = std::move(slots);
        realized_ = true;
    }
    // The next realization maps every entry afresh.
    void unrealize() { realized_ = false; }

private:
    std::vector<PALETTEENTRY> entries_;
    std::vector<std::uint8_t> slots_;
    bool realized_ = false;
};

}  // namespace glimra
