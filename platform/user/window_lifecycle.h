// Making and ending windows, and the changes of a window's state that every other part
// hears of: showing and hiding, enabling and disabling, moving and sizing.
//
// A window is made with WM_NCCREATE, WM_CREATE (−1 ends it again), WM_SIZE and WM_MOVE, and
// shown when its style says so. It ends after its owned windows, with the activation, the
// focus and the capture gone from it first, WM_DESTROY to it and then its children, and
// WM_NCDESTROY last; its timers, posted messages and clipboard ties go with it. A window
// appearing is drawn (frame, then background) before it is activated.
#pragma once

#include "user/activation.h"
#include "user/class_registry.h"
#include "user/clipboard.h"
#include "user/input_routing.h"
#include "user/message_queue.h"
#include "user/painting.h"
#include "user/timer_table.h"
#include "user/window_tree.h"

namespace glimra {

class Platform;

class WindowLifecycle {
public:
    WindowLifecycle(Platform& platform, ClassRegistry& classes, WindowTree& tree,
                    Painting& painting, Activation& activation, InputRouter& router,
                    MessageQueue& queue, TimerTable& timers, Clipboard& clipboard);

    HWND createWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                      int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                      void* param);
    bool destroyWindow(HWND window);
    bool showWindow(HWND window, int command);
    bool enableWindow(HWND window, bool enable);
    void moveWindow(HWND window, int x, int y, int width, int height, bool repaint);
    // The desktop moved a top-level window there: the module hears of it as of a move.
    void movedByHost(HWND window, int x, int y);

private:
    void destroyTree(HWND window);
    void freeWindow(HWND window);
    void hideWindow(HWND window);

    Platform& platform_;
    ClassRegistry& classes_;
    WindowTree& tree_;
    Painting& painting_;
    Activation& activation_;
    InputRouter& router_;
    MessageQueue& queue_;
    TimerTable& timers_;
    Clipboard& clipboard_;
};

}  // namespace glimra
