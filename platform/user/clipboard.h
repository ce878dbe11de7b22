// The clipboard: text in global memory blocks that it owns once they are handed over,
// open to one window at a time, and kept in step with the host's clipboard.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win31/types.h"

namespace glimra {

class Platform;

class Clipboard {
public:
    explicit Clipboard(Platform& platform) : platform_(platform) {}
    // Frees the data still held; the windows are gone by now and get no message.
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    // A null window opens it for the program as a whole. The window that has it open may
    // open it again; any other is refused until it is closed.
    bool open(HWND window);
    bool close();
    // Frees the data, tells the owner with WM_DESTROYCLIPBOARD and makes the opener the
    // owner.
    bool empty();
    // Takes `data` over, freeing what the format held before; the handle on success.
    HGLOBAL setData(UINT format, HGLOBAL data);
    HGLOBAL data(UINT format);
    bool isAvailable(UINT format);
    int countFormats();
    // The format after `format` (0 for the first); 0 after the last.
    UINT nextFormat(UINT format);
    HWND owner();
    HWND openWindow();
    // A window is going: it no longer has the clipboard open, nor owns it.
    void windowDestroyed(HWND window);

private:
    struct Entry {
        UINT format;
        HGLOBAL data;
    };

    bool isOpen();
    const Entry* find(UINT format) const;
    std::vector<UINT> formats() const;
    // Hands the entries to the caller and tells the owner that they go.
    std::vector<Entry> release();
    void freeAll(const std::vector<Entry>& entries);
    std::string textHeld() const;
    void importHostText();
    void exportHostText();

    Platform& platform_;
    std::vector<Entry> entries_;  // in the order they were set
    std::optional<HWND> opener_;  // set while open
    HWND owner_ = 0;
    bool changed_ = false;  // emptied or set since it was opened
    std::string hostSeen_;  // the host's text as last sent to or read from it
};

// CF_TEXT's line breaks against the host's.
std::string HostLinesFromWindows(const std::string& text);
std::string WindowsLinesFromHost(const std::string& text);

}  // namespace glimra
