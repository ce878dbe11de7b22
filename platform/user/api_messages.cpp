// The Windows functions for messages, timers and hooks.
#include "platform.h"
#include "user/hook_chains.h"
#include "user/input_routing.h"
#include "user/message_queue.h"
#include "user/timer_table.h"
#include "user/user_system.h"
#include "user/window_tree.h"
#include "win31/user.h"

using glimra::User;

BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last) {
    // The window and the range of message numbers travel as one filter. A program's message loop
    // runs until this returns FALSE, which in Windows is the answer for WM_QUIT.
    return User().getMessage(msg, {window, first, last}) ? TRUE : FALSE;
}

BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove) {
    // `remove` is handed on whole instead of being reduced to a bool, because in Windows it is a
    // set of PM_ flags.
    return User().peekMessage(msg, {window, first, last}, remove) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    // Belongs to the router, which also holds the key states that GetKeyState reads.
    return User().router().translateMessage(msg) ? TRUE : FALSE;
}
LONG DispatchMessage(const MSG* msg) { return User().dispatchMessage(msg); }

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return User().postMessage(window, message, wParam, lParam) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Sending goes through the window tree and not the queue, and the result is the caller's
    // answer. SetWindowText and GetWindowText take the same path.
    return User().tree().send(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) { User().queue().postQuit(exitCode); }

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return User().defWindowProc(window, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return User().callWindowProc(proc, window, message, wParam, lParam);
}

UINT RegisterWindowMessage(LPCSTR name) { return User().registerWindowMessage(name); }
DWORD GetMessageTime() { return User().messageTime(); }

UINT SetTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC proc) {
    // For a timer without a window, Windows has the caller keep the returned id, as KillTimer
    // finds the timer by window and id.
    return User().setTimer(window, id, milliseconds, proc);
}

BOOL KillTimer(HWND window, UINT id) { return User().timers().kill(window, id) ? TRUE : FALSE; }

HOOKPROC SetWindowsHook(int hookType, HOOKPROC proc) {
    return User().setWindowsHook(hookType, proc);
}

BOOL UnhookWindowsHook(int hookType, HOOKPROC proc) {
    // There is no hook handle: the type and the procedure together name the hook, so the caller
    // must pass the same pair it installed.
    return User().hooks().remove(hookType, proc) ? TRUE : FALSE;
}

LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* nextHook) {
    return User().defHookProc(code, wParam, lParam, nextHook);
}

BOOL CallMsgFilter(MSG* msg, int code) { return User().callMsgFilter(msg, code) ? TRUE : FALSE; }
