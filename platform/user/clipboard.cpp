#include "user/clipboard.h"

#include <algorithm>
#include <cstring>

#include "display/backend.h"
#include "kernel/kernel.h"
#include "platform.h"
#include "user/user_system.h"
#include "user/window_tree.h"
#include "win31/kernel.h"
#include "win31/user.h"

namespace glimra {

namespace {

// The platform has one character set for both kinds of text: OEM text is served as the
// very bytes of the ANSI text, and the other way round.
bool IsText(UINT format) { return format == CF_TEXT || format == CF_OEMTEXT; }
UINT OtherText(UINT format) { return format == CF_TEXT ? CF_OEMTEXT : CF_TEXT; }

}  // namespace

std::string HostLinesFromWindows(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

std::string WindowsLinesFromHost(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') break;  // a C string ends there, and so does CF_TEXT
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

Clipboard::~Clipboard() {
    GlobalHeap& heap = platform_.kernel().globalHeap();
    for (const Entry& e : entries_) {
        while (heap.lockCount(e.data) > 0) heap.unlock(e.data);
        heap.free(e.data);
    }
}

bool Clipboard::isOpen() { return opener_.has_value(); }

// The window that opened the clipboard and is destroyed without closing it leaves it
// closed, as if it had closed it then; the owner's data outlives the owner. Told at once:
// a handle may name another window later.
void Clipboard::windowDestroyed(HWND window) {
    if (window == 0) return;
    if (opener_ == window) {
        if (changed_) exportHostText();
        opener_.reset();
    }
    if (owner_ == window) owner_ = 0;
}

bool Clipboard::open(HWND window) {
    if (window != 0 && !platform_.user().tree().exists(window)) return false;
    if (isOpen()) return *opener_ == window;
    opener_ = window;
    changed_ = false;
    importHostText();
    return true;
}

bool Clipboard::close() {
    if (!isOpen()) return false;
    if (changed_) exportHostText();
    opener_.reset();
    changed_ = false;
    return true;
}

bool Clipboard::empty() {
    if (!isOpen()) return false;
    HWND opener = *opener_;
    freeAll(release());
    owner_ = opener;
    changed_ = true;
    return true;
}

HGLOBAL Clipboard::setData(UINT format, HGLOBAL data) {
    if (!isOpen()) return 0;
    // Only text is kept, and only as data at hand: a null handle would promise the data
    // later, through WM_RENDERFORMAT, which nothing here asks for.
    if (!IsText(format) || data == 0) return 0;
    GlobalHeap& heap = platform_.kernel().globalHeap();
    if (heap.size(data) == 0) return 0;
    // One block is one format's: two entries of one block would free it twice.
    if (std::any_of(entries_.begin(), entries_.end(),
                    [&](const Entry& e) { return e.data == data && e.format != format; }))
        return 0;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.format == format; });
    if (it == entries_.end()) {
        entries_.push_back({format, data});
    } else if (it->data != data) {
        HGLOBAL old = it->data;
        it->data = data;
        heap.free(old);
    }
    changed_ = true;
    return data;
}

HGLOBAL Clipboard::data(UINT format) {
    if (!isOpen()) return 0;
    if (const Entry* e = find(format)) return e->data;
    if (IsText(format))
        if (const Entry* e = find(OtherText(format))) return e->data;
    return 0;
}

bool Clipboard::isAvailable(UINT format) {
    if (!isOpen()) importHostText();
    std::vector<UINT> all = formats();
    return std::find(all.begin(), all.end(), format) != all.end();
}

int Clipboard::countFormats() {
    if (!isOpen()) importHostText();
    return static_cast<int>(formats().size());
}

UINT Clipboard::nextFormat(UINT format) {
    if (!isOpen()) return 0;
    std::vector<UINT> all = formats();
    if (format == 0) return all.empty() ? 0 : all.front();
    auto it = std::find(all.begin(), all.end(), format);
    if (it == all.end() || ++it == all.end()) return 0;
    return *it;
}

HWND Clipboard::owner() { return owner_; }

HWND Clipboard::openWindow() { return isOpen() ? *opener_ : 0; }

const Clipboard::Entry* Clipboard::find(UINT format) const {
    for (const Entry& e : entries_)
        if (e.format == format) return &e;
    return nullptr;
}

// The formats held, in the order they were set, then the text format made from the other.
std::vector<UINT> Clipboard::formats() const {
    std::vector<UINT> all;
    for (const Entry& e : entries_) all.push_back(e.format);
    for (const Entry& e : entries_)
        if (IsText(e.format) && find(OtherText(e.format)) == nullptr)
            all.push_back(OtherText(e.format));
    return all;
}

std::vector<Clipboard::Entry> Clipboard::release() {
    std::vector<Entry> gone = std::move(entries_);
    entries_.clear();
    HWND previous = owner();
    owner_ = 0;
    // The entries are out of the clipboard first, so that whatever the owner does in
    // answer finds it empty.
    if (previous != 0) platform_.user().tree().send(previous, WM_DESTROYCLIPBOARD, 0, 0);
    return gone;
}

void Clipboard::freeAll(const std::vector<Entry>& entries) {
    GlobalHeap& heap = platform_.kernel().globalHeap();
    for (const Entry& e : entries) heap.free(e.data);
}

std::string Clipboard::textHeld() const {
    const Entry* e = find(CF_TEXT);
    if (e == nullptr) e = find(CF_OEMTEXT);
    if (e == nullptr) return {};
    GlobalHeap& heap = platform_.kernel().globalHeap();
    DWORD size = heap.size(e->data);
    const auto* bytes = static_cast<const char*>(heap.lock(e->data));
    if (bytes == nullptr) return {};
    std::string text(bytes, static_cast<std::size_t>(std::find(bytes, bytes + size, '\0') - bytes));
    heap.unlock(e->data);
    return text;
}

// What another program put on the host's clipboard since takes the place of what this
// one held, as another program's copy would on Windows.
void Clipboard::importHostText() {
    std::string host = platform_.backend().hostClipboardText();
    if (host == hostSeen_) return;
    std::string text = WindowsLinesFromHost(host);
    HGLOBAL block = 0;
    GlobalHeap& heap = platform_.kernel().globalHeap();
    if (!text.empty()) {
        // The system's own block, so the module's failure switches do not reach it.
        block = heap.allocate(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
        if (block == 0) return;  // tried again at the next look
        auto* bytes = static_cast<char*>(heap.lock(block));
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        heap.unlock(block);
    }
    hostSeen_ = std::move(host);
    freeAll(release());
    if (block != 0) entries_.push_back({CF_TEXT, block});
}

// What the host gives back counts as seen: a host that cannot hold every byte (a
// desktop has no character for the five bytes that code page 1252 leaves undefined)
// must not make the clipboard take its own text back changed.
void Clipboard::exportHostText() {
    Backend& host = platform_.backend();
    host.setHostClipboardText(HostLinesFromWindows(textHeld()));
    hostSeen_ = host.hostClipboardText();
}

}  // namespace glimra
