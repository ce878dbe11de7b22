// What --module-info prints: the module definition, as the linker's .def file had it.
#pragma once

#include <string>

#include <win31.h>

namespace glimra {

std::string DescribeModule(const MODULEDEFINITION& definition);

}  // namespace glimra
