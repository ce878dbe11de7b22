// Failure switches: tests make any platform service fail to check the module's
// failure rules.
#pragma once

#include <array>
#include <cstddef>

namespace glimra {

enum class Service : std::size_t {
    GlobalAlloc,
    GlobalLock,
    LocalAlloc,
    RegisterClass,
    CreateWindow,
    RegisterWindowMessage,
    SetTimer,
    MakeProcInstance,
    DialogBox,
    WinHelp,
    CreatePalette,
    GetDC,
    SetWindowsHook,
    LoadString,
    Count
};

class FailureSwitches {
public:
    // The next `times` calls of `service` fail (after `skip` that succeed).
    void failNext(Service service, int times = 1, int skip = 0) {
        auto& s = slot(service);
        s.skip = skip;
        s.fail = times;
    }
    // Every call of `service` fails until cleared.
    void failAlways(Service service) { slot(service).fail = -1; }
    void clear(Service service) { slot(service) = {}; }
    void clearAll() { slots_ = {}; }

    // Called by the service itself: true when this call must fail.
    bool shouldFail(Service service) {
        auto& s = slot(service);
        if (s.fail == 0) return false;
        if (s.skip > 0) {
            --s.skip;
            return false;
        }
        if (s.fail > 0) --s.fail;
        return true;
    }

private:
    struct Slot {
        int skip = 0;
        int fail = 0;  // -1: always
    };
    Slot& slot(Service service) { return slots_[static_cast<std::size_t>(service)]; }
    std::array<Slot, static_cast<std::size_t>(Service::Count)> slots_{};
};

}  // namespace glimra
