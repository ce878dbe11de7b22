#pragma once

namespace glimra {

class Platform;

// Placeholder until its owner fills it in.
class Gdi {
public:
    explicit Gdi(Platform& platform) : platform_(platform) {}

private:
    Platform& platform_;
};

}  // namespace glimra
