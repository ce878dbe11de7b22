// Test platforms of a given colour mode and screen size.
#pragma once

#include "test_platform.h"

namespace glimra::testing {

inline TestPlatformOptions Options(int colors, int width = 640, int height = 480) {
    TestPlatformOptions o;
    o.colors = colors;
    o.width = width;
    o.height = height;
    return o;
}

}  // namespace glimra::testing
