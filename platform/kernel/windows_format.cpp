/*
 * Expands a printf-style format into a buffer of fixed size. A single pass copies literal
 * characters and, at each '%', gathers flags, width, precision and size into a Field, then fetches
 * the argument and lays it out as prefix, padding and body. All output goes through Output, which
 * drops what lies beyond the cap while the pass goes on to the end of the format. finish() has to
 * come last, since it writes the terminating zero.
 */
#include "kernel/windows_format.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace glimra {

namespace {

class Output {
public:
    explicit Output(char* out) : out_(out) {}
    void put(char c) {
        // `count_` stops at the cap less one, which leaves finish() room for its zero.
        if (count_ < kWindowsFormatCap - 1) out_[count_++] = c;
    }
    void put(std::string_view text) {
        for (char c : text) put(c);
    }
    void pad(char c, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) put(c);
    }
    int finish() {
        out_[count_] = '\0';
        return static_cast<int>(count_);
    }

private:
    char* out_;
    std::size_t count_ = 0;
};

struct Field {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    std::size_t width = 0;
    // Kept apart from `precision` because a precision of 0 has a meaning: %.0s prints nothing, %s
    // the whole text.
    bool hasPrecision = false;
    std::size_t precision = 0;
    bool isLong = false;
};

std::string Digits(std::uint32_t value, unsigned base, bool upper) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string digits;
    // The body runs at least once, so 0 gives "0" and not an empty string.
    do {
        digits.insert(digits.begin(), set[value % base]);
        value /= base;
    } while (value != 0);
    return digits;
}

// Zeros go between prefix and body, spaces outside both: width 6 with "-" and "42" gives "-00042"
// with the zero flag and "   -42" without. Left alignment wins over the zero flag.
void EmitField(Output& out, const Field& field, std::string_view prefix, std::string_view body) {
    std::size_t length = prefix.size() + body.size();
    std::size_t fill = field.width > length ? field.width - length : 0;
    if (field.left) {
        out.put(prefix);
        out.put(body);
        out.pad(' ', fill);
    } else if (field.zero) {
        out.put(prefix);
        out.pad('0', fill);
        out.put(body);
    } else {
        out.pad(' ', fill);
        out.put(prefix);
        out.put(body);
    }
}

void EmitNumber(Output& out, Field field, std::string_view prefix, std::string digits) {
    if (field.hasPrecision) {
        // The precision counts digits without the prefix, so %.4d of -7 gives "-0007". Any
        // remaining width is then filled with spaces.
        if (digits.size() < field.precision) digits.insert(0, field.precision - digits.size(), '0');
        field.zero = false;  // a precision decides the zeros, as in C
    }
    EmitField(out, field, prefix, digits);
}

// Leaves `p` at the first character that is no digit, and gives 0 when there are none, so "%.d"
// has precision 0. Long runs are consumed whole, but `n` stops growing once it reaches the cap and
// can't overflow.
std::size_t ReadNumber(const char*& p) {
    std::size_t n = 0;
    while (*p >= '0' && *p <= '9') {
        // Anything wider than the cap pads to the cap all the same.
        if (n < kWindowsFormatCap) n = n * 10 + static_cast<std::size_t>(*p - '0');
        ++p;
    }
    return n;
}

}  // namespace

int FormatWindows(char* out, const char* format, std::va_list args) {
    Output output(out);
    if (format == nullptr) return output.finish();
    for (const char* p = format; *p != '\0';) {
        if (*p != '%') {
            output.put(*p++);
            continue;
        }
        ++p;
        Field field;
        // Zeros are flags until another character ends the loop, so %08x reads as the zero flag
        // and width 8.
        for (;; ++p) {
            if (*p == '-') field.left = true;
            else if (*p == '0') field.zero = true;
            else if (*p == '#') field.alternate = true;
            else break;
        }
        field.width = ReadNumber(p);
        if (*p == '.') {
            ++p;
            field.hasPrecision = true;
            field.precision = ReadNumber(p);
        }
        if (*p == 'l' || *p == 'L') {
            field.isLong = true;
            ++p;
        } else if (*p == 'h') {
            ++p;
        }
        char type = *p;
        // The format ended inside a conversion; stepping on would pass its terminating zero.
        if (type == '\0') break;
        ++p;
        switch (type) {
        case 'd':
        case 'i': {
            // Fetched as an int with or without `l`, so the caller must pass an int-sized argument
            // for %ld too.
            int raw = va_arg(args, int);
            std::int32_t value =
                field.isLong ? static_cast<std::int32_t>(raw) : static_cast<std::int16_t>(raw);
            // The magnitude as unsigned 32-bit, so that the most negative value works too.
            auto magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                       : static_cast<std::uint32_t>(value);
            EmitNumber(output, field, value < 0 ? "-" : "", Digits(magnitude, 10, false));
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned raw = va_arg(args, unsigned);
            std::uint32_t value =
                field.isLong ? static_cast<std::uint32_t>(raw) : static_cast<std::uint16_t>(raw);
            if (type == 'u') {
                EmitNumber(output, field, "", Digits(value, 10, false));
            } else {
                bool upper = type == 'X';
                std::string_view prefix;
                // Tested after the cut to 16 bits: %#x of 0x10000 prints a plain "0".
                if (field.alternate && value != 0) prefix = upper ? "0X" : "0x";
                EmitNumber(output, field, prefix, Digits(value, 16, upper));
            }
            break;
        }
        case 's': {
            const char* text = va_arg(args, const char*);
            // The length is measured up to the terminating zero before the precision cuts it, so
            // the text must be terminated even for %.3s.
            std::string_view body = text == nullptr ? "(null)" : text;
            if (field.hasPrecision && body.size() > field.precision)
                body = body.substr(0, field.precision);
            field.zero = false;
            EmitField(output, field, "", body);
            break;
        }
        case 'c': {
            char c = static_cast<char>(va_arg(args, int));
            field.zero = false;
            // A zero character leaves the body empty, but the width still pads: %3c then gives
            // three spaces.
            EmitField(output, field, "", c == '\0' ? std::string_view() : std::string_view(&c, 1));
            break;
        }
        // No argument is fetched, so later conversions still meet their own; flags and width
        // already read have no effect.
        default:
            // %% and every character that names no conversion stand for themselves.
            output.put(type);
            break;
        }
    }
    return output.finish();
}

}  // namespace glimra
