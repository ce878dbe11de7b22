// The initialisation-file service. Files live in the platform's config folder,
// which plays the Windows directory; every call sees a file as it stands now, also
// one edited by hand or by another process, with this process's unwritten edits on top.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/kernel.h"
#include "platform.h"
#include "win31/kernel.h"

namespace {

glimra::ProfileStore& Profiles() { return glimra::Platform::current().kernel().profiles(); }

std::shared_ptr<const glimra::IniDocument> ReadFile(LPCSTR file) {
    if (file == nullptr) return nullptr;
    return Profiles().read(file);
}

int CopyText(std::string_view text, LPSTR buffer, int bufferSize) {
    std::size_t count = std::min(text.size(), static_cast<std::size_t>(bufferSize - 1));
    std::copy_n(text.data(), count, buffer);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

// Each name ends in a zero and the list in one more. When the list does not fit,
// it is cut to bufferSize - 2 bytes and closed with two zeros, so a reader walking
// it never runs off the end; the count is then bufferSize - 2.
int CopyList(const std::vector<std::string>& names, LPSTR buffer, int bufferSize) {
    std::string list;
    for (const auto& name : names) {
        list += name;
        list += '\0';
    }
    auto size = static_cast<std::size_t>(bufferSize);
    if (list.size() + 1 <= size) {
        std::copy_n(list.data(), list.size(), buffer);
        buffer[list.size()] = '\0';
        // An empty list still gets both zeros where they fit.
        if (list.empty() && size >= 2) buffer[1] = '\0';
        return static_cast<int>(list.size());
    }
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    std::copy_n(list.data(), size - 2, buffer);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return static_cast<int>(size - 2);
}

// Optional blanks, an optional sign, decimal digits up to the first other character;
// the number modulo 65536.
UINT ReadProfileNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint16_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(text[i] - '0'));
    return negative ? static_cast<UINT>(0u - value) : value;
}

}  // namespace

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file) {
    auto fallback = static_cast<UINT>(defaultValue);
    if (section == nullptr || key == nullptr) return fallback;
    auto document = ReadFile(file);
    if (!document) return fallback;
    auto value = document->value(section, key);
    return value ? ReadProfileNumber(*value) : fallback;
}

// With a null key the buffer receives the section's keys, with a null section the
// file's section names, each as a list (see CopyList); the default is not used then.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer,
                            int bufferSize, LPCSTR file) {
    if (buffer == nullptr || bufferSize <= 0) return 0;
    auto document = ReadFile(file);
    if (section == nullptr || key == nullptr) {
        if (!document) return CopyList({}, buffer, bufferSize);
        return CopyList(section == nullptr ? document->sections() : document->keys(section), buffer,
                        bufferSize);
    }
    std::optional<std::string> value;
    if (document) value = document->value(section, key);
    if (value) return CopyText(*value, buffer, bufferSize);
    return CopyText(defaultText == nullptr ? std::string_view() : defaultText, buffer, bufferSize);
}

BOOL GetPrivateProfileQuoted(LPCSTR section, LPCSTR key, LPCSTR file) {
    if (section == nullptr || key == nullptr) return FALSE;
    auto document = ReadFile(file);
    return document && document->valueQuoted(section, key) ? TRUE : FALSE;
}

// A null value removes the key; a null key removes the whole section, whatever the
// value, as on Windows. The edit is seen by every later read at once and written out
// when the message loop next waits, at the end of the run, or when all three are null:
// the documented way to have the cache written now.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (file == nullptr) return FALSE;
    glimra::Kernel& kernel = glimra::Platform::current().kernel();
    if (section == nullptr) {
        if (key != nullptr || value != nullptr) return FALSE;
        return kernel.flushProfile(file) ? TRUE : FALSE;
    }
    using Kind = glimra::ProfileEdit::Kind;
    glimra::ProfileEdit edit{Kind::Set, section, "", ""};
    if (key == nullptr) {
        edit.kind = Kind::RemoveSection;
    } else if (value == nullptr) {
        edit.kind = Kind::RemoveKey;
        edit.key = key;
    } else {
        edit.key = key;
        edit.value = value;
    }
    return kernel.profiles().edit(file, std::move(edit)) ? TRUE : FALSE;
}
