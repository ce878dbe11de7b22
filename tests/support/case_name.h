// Names the instances of a parameterised test after the `name` field of their case.
#pragma once

#include <string>

namespace glimra::testing {

struct CaseName {
    template <typename Info>
    std::string operator()(const Info& test) const {
        return test.param.name;
    }
};

}  // namespace glimra::testing
