// The desktop's clipboard through SDL, in the Windows character set.
#pragma once

#include <string>

namespace glimra {

// Lines ending in "\n"; empty when it holds no text. A character the Windows set lacks
// comes in as '?'.
std::string SdlClipboardText();
void SetSdlClipboardText(const std::string& text);

}  // namespace glimra
