// Which of some shared libraries this test process has mapped, read from /proc/self/maps:
// what a test checks to tell that a part was never loaded.
#pragma once

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace glimra::testing {

// The names of `libraries` (parts of a file name) that some mapping of the process has.
inline std::vector<std::string> MappedLibraries(std::initializer_list<const char*> libraries) {
    std::ifstream maps("/proc/self/maps");
    std::vector<std::string> found;
    for (std::string line; std::getline(maps, line);)
        for (const char* library : libraries)
            if (line.find(library) != std::string::npos &&
                std::find(found.begin(), found.end(), library) == found.end())
                found.push_back(library);
    return found;
}

}  // namespace glimra::testing
