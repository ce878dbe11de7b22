// Writing out the initialisation files' pending edits, and asking the user what to do
// when a file cannot be written.
#include <string>
#include <string_view>

#include "kernel/kernel.h"

namespace glimra {

namespace {

// The box runs a message loop of its own, whose waits would flush again.
class FlushGuard {
public:
    explicit FlushGuard(bool& flushing) : flushing_(flushing), entered_(!flushing) {
        flushing_ = true;
    }
    ~FlushGuard() {
        if (entered_) flushing_ = false;
    }
    FlushGuard(const FlushGuard&) = delete;
    FlushGuard& operator=(const FlushGuard&) = delete;
    bool entered() const { return entered_; }

private:
    bool& flushing_;
    bool entered_;
};

}  // namespace

bool Kernel::flushFile(const std::string& file, Ask ask, bool& asked) {
    for (;;) {
        auto failure = profiles_.flush(file);
        if (!failure) return true;
        bool retry = false;
        if (ask == Ask::User && failure->kind == ProfileWriteFailure::Kind::Host &&
            !gaveUpJustNow(*failure, clock_.now())) {
            asked = box_ != nullptr;
            retry = box_ != nullptr && box_->retry(*failure);
        }
        if (!retry) {
            profiles_.discard(file);
            markNotSaved(*failure, clock_.now());
            return false;
        }
    }
}

bool Kernel::flushProfiles() {
    FlushGuard guard(flushing_);
    bool asked = false;
    if (!guard.entered()) return asked;
    for (const auto& file : profiles_.pendingFiles()) flushFile(file, Ask::User, asked);
    return asked;
}

bool Kernel::flushProfile(std::string_view file) {
    FlushGuard guard(flushing_);
    bool asked = false;
    return guard.entered() && flushFile(std::string(file), Ask::User, asked);
}

void Kernel::flushProfilesWithoutAsking() {
    FlushGuard guard(flushing_);
    bool asked = false;
    if (!guard.entered()) return;
    for (const auto& file : profiles_.pendingFiles()) flushFile(file, Ask::Nobody, asked);
}

}  // namespace glimra
