// The box that asks what to do about an initialisation file that cannot be written.
#pragma once

#include "kernel/kernel.h"

namespace glimra {

class WriteErrorMessageBox final : public WriteErrorBox {
public:
    // As the system told of a disk that could not be written: the file, the reason, and the
    // choice to try again. False when the user cancels (or no box can be shown).
    bool retry(const ProfileWriteFailure& failure) override;
};

}  // namespace glimra
