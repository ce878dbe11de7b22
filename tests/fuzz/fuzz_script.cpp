// The script parser on any text: it gives well-formed events, or a ScriptError for one
// line of the text with a one-line message; nothing else escapes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "display/headless/script.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimra;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScriptScreen screen{640, 480, 320, 240};
    try {
        std::uint32_t last = 0;
        for (const auto& [time, event] : ParseScript(text, screen)) {
            FuzzCheck(time >= last && time <= 0x7FFFFFFF, "times never go back nor past 2^31-1");
            last = time;
            if (event.kind == InputEvent::Kind::MouseMove)
                FuzzCheck(event.x >= 0 && event.x < screen.width && event.y >= 0 &&
                              event.y < screen.height,
                          "moves stay on the screen");
        }
    } catch (const ScriptError& error) {
        auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        FuzzCheck(error.line() >= 1 && error.line() <= lines, "an error names a line of the text",
                  error.what());
        FuzzCheck(IsOneLine(error.what()), "an error is one line", error.what());
    }
    return 0;
}
