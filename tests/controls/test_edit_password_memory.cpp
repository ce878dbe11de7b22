// A password box leaves no copy of its text in memory: not in a block it frees, not in the
// room its text no longer fills, not after the box is gone.
#include <cstring>

#include "edit_fixture.h"
#include "heap_watch.h"

namespace glimra::testing {
namespace {

class PasswordBoxMemory : public EditTest {
protected:
    void TearDown() override { HeapWatch::get().stop(); }

    // Key by key, so that the test itself makes no copy of the text on the heap.
    void typeKeys(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) {
            auto ch = static_cast<unsigned char>(*c);
            WPARAM vk = (ch >= 'a' && ch <= 'z') ? ch - 'a' + 'A' : ch;
            keyDown(vk, ch);
            keyUp(vk);
        }
    }
    // Reads the box into a buffer on the stack, compares and zeroes it.
    static bool boxHolds(HWND box, const char* text) {
        char buffer[64] = {};
        GetWindowText(box, buffer, sizeof buffer);
        bool same = std::strcmp(buffer, text) == 0;
        volatile char* bytes = buffer;
        for (std::size_t i = 0; i < sizeof buffer; ++i) bytes[i] = 0;
        return same;
    }
    static void expectNoCopy(const char* when) {
        EXPECT_EQ(HeapWatch::get().liveHolding(), 0) << "a live block holds the text " << when;
        EXPECT_EQ(HeapWatch::get().freedHolding(), 0) << "a freed block held the text " << when;
    }
};

TEST_F(PasswordBoxMemory, NoCopyOutlivesTheTextItWasReplacedByNorTheBox) {
    struct Case {
        const char* why;
        DWORD style;
        const char* secret;
    };
    const Case cases[] = {
        // Short enough for the string's own buffer; long enough to grow into new blocks.
        {"short, scrolling", WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, "Kq7Zx4Wp"},
        {"twenty, scrolling", WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, "Kq7Zx4WpRt9Ym2Vb6Nc3"},
        // As the password dialogs make it: each keystroke is measured against the width.
        {"twenty, fixed width", WS_BORDER | ES_PASSWORD, "Kq7Zx4WpRt9Ym2Vb6Nc3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        HWND box = edit("", c.style, 300);
        SetFocus(box);
        HeapWatch::get().watch(c.secret);

        typeKeys(c.secret);
        ASSERT_TRUE(boxHolds(box, c.secret));
        SetWindowText(box, "");
        expectNoCopy("after WM_SETTEXT");

        typeKeys(c.secret);
        select(box, 0, -1);
        typeKeys("x");
        ASSERT_TRUE(boxHolds(box, "x"));
        expectNoCopy("after typing over the selection");

        SetWindowText(box, "");
        typeKeys(c.secret);
        select(box, 2, -1);
        press(VK_DELETE);
        expectNoCopy("after deleting the selection");

        SetWindowText(box, "");
        typeKeys(c.secret);
        ASSERT_TRUE(boxHolds(box, c.secret));
        DestroyWindow(box);
        drain();
        expectNoCopy("after the box was destroyed");
    }
}

}  // namespace
}  // namespace glimra::testing
