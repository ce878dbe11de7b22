/*
 * Lays out a module definition as text: a labelled line for each value, then an indented line for
 * each export.
 */
#include "module_info.h"

namespace glimra {

std::string DescribeModule(const MODULEDEFINITION& definition) {
    // The minor version is the low byte, the major is in the bits above it. The minor is padded to
    // two digits, so 0x030A reads "3.10" and 0x0300 reads "3.00".
    unsigned version = definition.expectedWindowsVersion;
    std::string minor = std::to_string(version & 0xFF);
    if (minor.size() < 2) minor.insert(0, "0");
    std::string text;
    text += "Module name:      " + std::string(definition.name) + "\n";
    text += "Description:      " + std::string(definition.description) + "\n";
    text += "Windows version:  " + std::to_string(version >> 8) + "." + minor + "\n";
    text += "Local heap:       " + std::to_string(definition.localHeapBytes) + " bytes\n";
    text += "Stack:            " + std::to_string(definition.stackBytes) + " bytes\n";
    text += "Exports:\n";
    for (int i = 0; i < definition.exportCount; ++i)
        text += "  " + std::string(definition.exports[i]) + "\n";
    return text;
}

}  // namespace glimra
