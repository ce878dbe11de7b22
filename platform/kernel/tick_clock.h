// The tick counter behind GetTickCount. It moves only while a message loop waits: the
// deterministic clock jumps to whatever is due next; the paced real clock follows the
// host's monotonic milliseconds, but reads, for each message it hands out, the time that
// message was due. Both move in whole steps: 1 ms, or Windows 3.1's 55 ms tick.
#pragma once

#include <chrono>
#include <cstdint>

namespace glimra {

// "Due once the counter is greater than the deadline", across the 32-bit wrap.
inline bool TickIsAfter(std::uint32_t counter, std::uint32_t deadline) {
    return static_cast<std::int32_t>(counter - deadline) > 0;
}

// The earlier of two counter values, both seen from `now` across the wrap.
inline std::uint32_t EarlierTick(std::uint32_t now, std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - now) <= static_cast<std::int32_t>(b - now) ? a : b;
}

// The host's monotonic milliseconds, as a 32-bit counter that wraps.
class HostClock {
public:
    virtual ~HostClock() = default;
    virtual std::uint32_t now() const = 0;
};

class SteadyHostClock final : public HostClock {
public:
    std::uint32_t now() const override {
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
};

class TickClock {
public:
    virtual ~TickClock() = default;
    std::uint32_t now() const { return value_; }
    virtual bool isVirtual() const = 0;
    // What time it really is: the host's clock, or on the virtual clock the counter.
    virtual std::uint32_t hostNow() const = 0;

    std::uint32_t step() const { return step_; }
    // The first value the counter can take at or after `t`; `t` itself when not ahead.
    std::uint32_t stepAtOrAfter(std::uint32_t t) const {
        auto ahead = static_cast<std::int32_t>(t - value_);
        if (ahead <= 0) return t;
        std::uint32_t steps = (static_cast<std::uint32_t>(ahead) + step_ - 1) / step_;
        return value_ + steps * step_;
    }
    // The last value the counter can take at or before `t`; the counter when not ahead.
    std::uint32_t stepAtOrBefore(std::uint32_t t) const {
        auto ahead = static_cast<std::int32_t>(t - value_);
        if (ahead <= 0) return value_;
        return value_ + static_cast<std::uint32_t>(ahead) / step_ * step_;
    }
    // Moves the counter on; it wraps as the 32-bit counter does.
    void advanceTo(std::uint32_t value) { value_ = value; }

protected:
    TickClock(std::uint32_t start, std::uint32_t step)
        : value_(start), step_(step == 0 ? 1 : step) {}

private:
    std::uint32_t value_;
    std::uint32_t step_;
};

class VirtualClock final : public TickClock {
public:
    explicit VirtualClock(std::uint32_t start, std::uint32_t step = 1) : TickClock(start, step) {}
    bool isVirtual() const override { return true; }
    std::uint32_t hostNow() const override { return now(); }
};

class PacedClock final : public TickClock {
public:
    PacedClock(const HostClock& host, std::uint32_t step)
        : TickClock(host.now(), step), host_(host) {}
    bool isVirtual() const override { return false; }
    std::uint32_t hostNow() const override { return host_.now(); }

private:
    const HostClock& host_;
};

}  // namespace glimra
