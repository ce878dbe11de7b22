// Resource names: a number travels in the place of a name, and a name is never taken for a
// number, wherever the host put the string. WebAssembly places its data from address 1024,
// so the strings here are put on a page below 64 KiB, where a check of the address alone
// takes them for numbers.
#include <sys/mman.h>

#include <cstring>

#include "user/dialog/dialog_template.h"
#include "user_fixture.h"

namespace glimra::testing {
namespace {

// A page of strings at a fixed address below 64 KiB; 0x7F00 on it is IDC_ARROW's number.
class LowStrings {
public:
    static constexpr std::uintptr_t Page = 0x7000;
    static constexpr std::size_t Size = 0x1000;

    LowStrings() {
        void* at = mmap(reinterpret_cast<void*>(Page), Size, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (at == reinterpret_cast<void*>(Page)) page_ = static_cast<char*>(at);
        else if (at != MAP_FAILED) munmap(at, Size);
    }
    ~LowStrings() {
        if (page_ != nullptr) munmap(page_, Size);
    }
    LowStrings(const LowStrings&) = delete;
    LowStrings& operator=(const LowStrings&) = delete;

    bool mapped() const { return page_ != nullptr; }
    // `text` copied to `address`, which lies on the page.
    LPCSTR put(std::uintptr_t address, const char* text) {
        char* to = page_ + (address - Page);
        std::strcpy(to, text);
        return to;
    }

private:
    char* page_ = nullptr;
};

class ResourceNames : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        if (!low_.mapped())
            GTEST_SKIP() << "this host maps nothing at 0x7000 (vm.mmap_min_addr): no low strings";
    }
    LowStrings low_;
};

TEST(ResourceNumbers, EveryNumberTravelsAsANameAndComesBack) {
    EXPECT_EQ(MAKEINTRESOURCE(0), nullptr);  // as on Windows: no name at all
    EXPECT_TRUE(IS_INTRESOURCE(nullptr));
    for (unsigned id = 1; id <= 0xFFFF; ++id) {
        LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(id));
        ASSERT_TRUE(IS_INTRESOURCE(name)) << id;
        ASSERT_EQ(RESOURCE_NUMBER(name), id);
    }
    const char text[] = "Class";
    EXPECT_FALSE(IS_INTRESOURCE(text));
    EXPECT_EQ(RESOURCE_NUMBER(text), 0);
}

TEST_F(ResourceNames, AStringBelow64KiBIsAName) {
    LPCSTR name = low_.put(0x7010, "LowClass");
    EXPECT_FALSE(IS_INTRESOURCE(name));
    EXPECT_EQ(RESOURCE_NUMBER(name), 0);
}

TEST_F(ResourceNames, AClassNamedByALowStringRegistersAndMakesWindows) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = instance();
    wc.lpszClassName = low_.put(0x7020, "LowClass");
    ATOM atom = RegisterClass(&wc);
    ASSERT_NE(atom, 0);
    // Found by the same text anywhere else, and by its atom.
    EXPECT_NE(popup(0, 0, 10, 10, WS_POPUP, 0, 0, "LowClass"), 0);
    EXPECT_NE(popup(0, 0, 10, 10, WS_POPUP, 0, 0, MAKEINTRESOURCE(atom)), 0);
}

TEST_F(ResourceNames, ALowStringAtACursorsNumberIsNotThatCursor) {
    LPCSTR name = low_.put(0x7F00, "Arrow");
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(name), 32512u);  // IDC_ARROW's number
    EXPECT_EQ(LoadCursor(0, name), 0);
    EXPECT_NE(LoadCursor(0, IDC_ARROW()), 0);
}

TEST_F(ResourceNames, ADialogTemplateNamedByALowStringIsFoundByItsText) {
    const MODULERESOURCES* module = platform_.platform().module();
    const DIALOGRESOURCE* first = module->dialogs[0];
    std::string number = "#" + std::to_string(first->id);
    EXPECT_EQ(FindDialogTemplate(module, low_.put(0x7100, number.c_str())), first);
    EXPECT_EQ(FindDialogTemplate(module, low_.put(0x7200, "Setup")),
              nullptr);  // known by number only
    EXPECT_EQ(FindDialogTemplate(module, MAKEINTRESOURCE(static_cast<WORD>(first->id))), first);
}

}  // namespace
}  // namespace glimra::testing
