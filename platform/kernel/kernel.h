#pragma once

namespace glimra {

class Platform;

// Placeholder until its owner fills it in.
class Kernel {
public:
    explicit Kernel(Platform& platform) : platform_(platform) {}

private:
    Platform& platform_;
};

}  // namespace glimra
