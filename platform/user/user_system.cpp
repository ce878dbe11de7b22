#include "user/user_system.h"

#include "platform.h"
#include "user/controls/system_classes.h"

namespace glimra {

namespace {

LRESULT DesktopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

WindowClass& AddDesktopClass(ClassRegistry& classes) {
    WNDCLASS desktopClass{};
    desktopClass.lpfnWndProc = DesktopProc;
    desktopClass.hCursor = Cursor::load(0, IDC_ARROW());
    desktopClass.lpszClassName = "#32769";
    return *classes.add(desktopClass, true);
}

}  // namespace

UserSystem::UserSystem(Platform& platform)
    : platform_(platform),
      gdi_(platform.gdi()),
      failures_(platform.failures()),
      desktopWindows_(platform.config().desktopWindows),
      tree_(platform, procs_, AddDesktopClass(classes_)),
      cursor_(platform.backend()) {
    RegisterSystemClasses(*this);
}

// Windows still alive when the platform goes get no messages: the program that owned
// them has ended.
UserSystem::~UserSystem() = default;

ATOM UserSystem::registerClass(const WNDCLASS* windowClass, bool system) {
    if (platform_.failures().shouldFail(Service::RegisterClass)) return 0;
    if (windowClass == nullptr) return 0;
    WindowClass* c = classes_.add(*windowClass, system);
    return c == nullptr ? 0 : c->atom;
}

void UserSystem::setFrame(HWND window, const NonClientInsets& frame) {
    Window* w = tree_.find(window);
    if (w == nullptr || window == tree_.desktop()) return;
    w->frame = frame;
    painting_.invalidateArea(window, std::nullopt, true);
}

}  // namespace glimra
