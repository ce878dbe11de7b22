// The Windows functions of the clipboard.
#include "user/clipboard.h"
#include "user/user_system.h"
#include "win31/user.h"

namespace {
glimra::Clipboard& TheClipboard() { return glimra::User().clipboard(); }
BOOL Bool(bool value) { return value ? TRUE : FALSE; }
}  // namespace

BOOL OpenClipboard(HWND window) { return Bool(TheClipboard().open(window)); }
BOOL CloseClipboard() { return Bool(TheClipboard().close()); }
BOOL EmptyClipboard() { return Bool(TheClipboard().empty()); }
// On success the clipboard owns the block and frees it itself, so the caller must not. 0 means
// that this call took nothing over.
HANDLE SetClipboardData(UINT format, HANDLE data) { return TheClipboard().setData(format, data); }
// The handle stays the clipboard's and must not be freed by the caller; it is 0 unless the
// clipboard is open.
HANDLE GetClipboardData(UINT format) { return TheClipboard().data(format); }
BOOL IsClipboardFormatAvailable(UINT format) { return Bool(TheClipboard().isAvailable(format)); }
int CountClipboardFormats() { return TheClipboard().countFormats(); }
// Start with 0 and pass each result back in until 0 comes back.
UINT EnumClipboardFormats(UINT format) { return TheClipboard().nextFormat(format); }
HWND GetClipboardOwner() { return TheClipboard().owner(); }
HWND GetOpenClipboardWindow() { return TheClipboard().openWindow(); }
