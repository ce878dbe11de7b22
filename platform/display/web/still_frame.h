// A snapshot file put on the page's canvas as it is: the page of a virtual-clock run stops
// showing exactly the headless snapshot of its last time.
#pragma once

#include <filesystem>
#include <string>

namespace glimra {

// False, with the reason in `error`, when the file cannot be read as a PNG.
bool ShowStillFrame(const std::filesystem::path& file, std::string& error);

}  // namespace glimra
