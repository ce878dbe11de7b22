// wsprintf: the formats the module uses and the 16-bit meaning of the short forms.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "win31.h"

namespace {

// LONG and DWORD are int and unsigned on this host.
using Argument = std::variant<int, unsigned, const char*>;

// Formats one argument and returns the text up to the first zero, with wsprintf's own count
// through `count` if wanted. A variant cannot stand in for a variadic argument, so std::visit
// unpacks it and the call is made with the plain int, unsigned or pointer. The buffer is larger
// than the 1024 bytes wsprintf may fill.
std::string Format(const char* format, const Argument& argument, int* count = nullptr) {
    char buffer[1100];
    int n = std::visit([&](auto value) { return wsprintf(buffer, format, value); }, argument);
    if (count != nullptr) *count = n;
    return buffer;
}

TEST(WsprintfTest, FormatsEachConversion) {
    struct Case {
        const char* format;
        Argument argument;
        const char* expected;
    };
    // Short forms keep the low 16 bits: 40000 - 65536 gives -25536, and 0x1BEEF leaves 0xBEEF. In
    // "%6.3d" the precision makes 007, the sign -007, and the width adds two blanks. The "0x"
    // prefix counts towards the width and is left off for zero. A zero given to %c is left out,
    // since writing it would end the text after "[". Formats without a conversion ignore the
    // argument.
    const Case cases[] = {
        {"%d", 42, "42"},
        {"%d", -5, "-5"},
        {"%d", 40000, "-25536"},  // a short %d is signed 16-bit
        {"%d", -32768, "-32768"},
        {"%i", 65535, "-1"},
        {"%hd", 40000, "-25536"},
        {"%u", 600, "600"},
        {"%u", -1, "65535"},  // a short %u of a negative int, modulo 65536
        {"%u", -32768, "32768"},
        {"%u", 65536 + 7, "7"},
        {"%ld", -70000, "-70000"},
        {"%ld", INT32_MIN, "-2147483648"},
        {"%lu", 4294967295u, "4294967295"},
        {"%lu", -1, "4294967295"},
        {"%x", 0xBEEF, "beef"},
        {"%X", 0x1BEEF, "BEEF"},  // short hex is 16-bit too
        {"%lx", 0x1BEEFu, "1beef"},
        {"%lX", 0xDEADBEEFu, "DEADBEEF"},
        {"%x", 0, "0"},
        {"%5d", 42, "   42"},
        {"%-5d|", 42, "42   |"},
        {"%05d", -42, "-0042"},
        {"%-05d|", 42, "42   |"},
        {"%05u", 600, "00600"},
        {"%04X", 0xAB, "00AB"},
        {"%#x", 255, "0xff"},
        {"%#X", 255, "0XFF"},
        {"%#x", 0, "0"},
        {"%#06x", 255, "0x00ff"},
        {"%.3d", 7, "007"},
        {"%6.3d", -7, "  -007"},
        {"%2d", 12345, "12345"},  // a width never cuts
        {"%s", "abc", "abc"},
        {"%5s", "abc", "  abc"},
        {"%-5s|", "abc", "abc  |"},
        {"%.2s", "abc", "ab"},
        {"%s", static_cast<const char*>(nullptr), "(null)"},
        {"SAVED_%d", 12, "SAVED_12"},
        {"%c", 'x', "x"},
        {"%3c", 'x', "  x"},
        {"[%c]", 0, "[]"},
        {"100%%", 0, "100%"},
        {"%y", 0, "y"},  // no conversion: the character stands
        {"end%", 0, "end"},
        {"\xE9t\xE9 %u", 1, "\xE9t\xE9 1"},
    };
    for (const auto& c : cases) {
        // Starts at a value no successful call returns, so a count that was never set cannot pass.
        int count = -1;
        std::string out = Format(c.format, c.argument, &count);
        EXPECT_EQ(out, c.expected) << c.format;
        // The count leaves out the closing zero, and matching it with the text also rules out a
        // zero written in the middle.
        EXPECT_EQ(count, static_cast<int>(out.size())) << c.format;
    }
}

TEST(WsprintfTest, TakesArgumentsInOrder) {
    char buffer[256];
    // Mixes text, short, long and character arguments, so a conversion that took the wrong amount
    // would spoil those after it. The pieces add up as 5 + 8 + 3 + 3 + 3 + 7 + 2 = 31.
    EXPECT_EQ(
        wsprintf(buffer, "%s ..... [%u,%u,%d,%lu,%c]", "Pulse", 24, 70, -6, DWORD{100000}, 'z'),
        31);
    EXPECT_STREQ(buffer, "Pulse ..... [24,70,-6,100000,z]");
    EXPECT_EQ(wsprintf(buffer, "plain"), 5);
    EXPECT_STREQ(buffer, "plain");
}

TEST(WsprintfTest, CapsTheOutputAt1024BytesWithTheZero) {
    struct Case {
        std::string format;
        Argument argument;
    };
    // Overruns the limit by plain text, by padding on either side, and inside an argument: after
    // 1020 characters only "bcd" of the seven still fits.
    const std::vector<Case> cases = {
        {std::string(2000, 'a'), 0},
        {"%2000d", 5},
        {std::string(1020, 'a') + "%s", "bcdefgh"},
        {"%-3000s", "x"},
    };
    for (const auto& c : cases) {
        char buffer[1100];
        // The filler shows where writing stopped, as the checks on indexes 1023 and 1024 need.
        std::memset(buffer, '#', sizeof buffer);
        int count = std::visit(
            [&](auto value) { return wsprintf(buffer, c.format.c_str(), value); }, c.argument);
        // Counts what was written, not the full length the format asked for, which snprintf would
        // return.
        EXPECT_EQ(count, 1023) << c.format.substr(0, 12);
        EXPECT_EQ(buffer[1023], '\0');
        EXPECT_EQ(buffer[1024], '#');
        EXPECT_EQ(std::strlen(buffer), 1023u);
    }
}

}  // namespace
