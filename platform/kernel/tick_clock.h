// The tick counter behind GetTickCount: the host's monotonic milliseconds, or the
// deterministic clock that moves only while a message loop waits.
#pragma once

#include <chrono>
#include <cstdint>

namespace glimra {

class TickClock {
public:
    virtual ~TickClock() = default;
    virtual std::uint32_t now() const = 0;
    virtual bool isVirtual() const = 0;
};

class VirtualClock final : public TickClock {
public:
    explicit VirtualClock(std::uint32_t start) : value_(start) {}
    std::uint32_t now() const override { return value_; }
    bool isVirtual() const override { return true; }
    // Moves the counter on; it wraps as the 32-bit counter does.
    void advanceTo(std::uint32_t value) { value_ = value; }

private:
    std::uint32_t value_;
};

class RealClock final : public TickClock {
public:
    std::uint32_t now() const override {
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    bool isVirtual() const override { return false; }
};

// "Due once the counter is greater than the deadline", across the 32-bit wrap.
inline bool TickIsAfter(std::uint32_t counter, std::uint32_t deadline) {
    return static_cast<std::int32_t>(counter - deadline) > 0;
}

}  // namespace glimra
