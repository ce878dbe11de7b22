/*
 * Builds the window system's parts and ties them together by reference, then registers the system
 * classes on the finished whole. Each part lives in a unique_ptr owned by the UserSystem, and the
 * later ones hold references to the earlier ones. Class registration passes through a failure
 * switch before it reaches the registry.
 */
#include "user/user_system.h"

#include "platform.h"
#include "user/activation.h"
#include "user/class_registry.h"
#include "user/clipboard.h"
#include "user/controls/system_classes.h"
#include "user/cursor.h"
#include "user/hook_chains.h"
#include "user/input_routing.h"
#include "user/message_atoms.h"
#include "user/message_queue.h"
#include "user/painting.h"
#include "user/proc_table.h"
#include "user/timer_table.h"
#include "user/window_lifecycle.h"
#include "user/window_tree.h"

namespace glimra {

namespace {

LRESULT DesktopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// Adds the class straight to the registry, without going through registerClass, because the window
// tree needs it while the UserSystem is still being constructed. The reference returned is handed
// to the tree's constructor.
WindowClass& AddDesktopClass(ClassRegistry& classes) {
    WNDCLASS desktopClass{};
    desktopClass.lpfnWndProc = DesktopProc;
    desktopClass.hCursor = Cursor::load(0, IDC_ARROW());
    desktopClass.lpszClassName = "#32769";
    return *classes.add(desktopClass, true);
}

}  // namespace

// The initialisers depend on order: the tree takes the procedures and the desktop class, painting
// and activation take the tree, and the lifecycle takes nearly all the others. Members are built
// in the order the class declares them, whatever the order here, so a new part must be declared
// after those it uses.
UserSystem::UserSystem(Platform& platform)
    : platform_(platform),
      gdi_(platform.gdi()),
      failures_(platform.failures()),
      desktopWindows_(platform.config().desktopWindows),
      classes_(std::make_unique<ClassRegistry>()),
      procs_(std::make_unique<ProcTable>()),
      tree_(std::make_unique<WindowTree>(platform, *procs_, AddDesktopClass(*classes_))),
      painting_(std::make_unique<Painting>(*tree_)),
      activation_(std::make_unique<Activation>(*tree_)),
      queue_(std::make_unique<MessageQueue>()),
      timers_(std::make_unique<TimerTable>()),
      hooks_(std::make_unique<HookChains>()),
      atoms_(std::make_unique<MessageAtoms>()),
      cursor_(std::make_unique<Cursor>(platform.backend())),
      router_(std::make_unique<InputRouter>(platform, *tree_, *activation_, *queue_, *cursor_)),
      clipboard_(std::make_unique<Clipboard>(platform)),
      lifecycle_(std::make_unique<WindowLifecycle>(platform, *classes_, *tree_, *painting_,
                                                   *activation_, *router_, *queue_, *timers_,
                                                   *clipboard_)) {
    // Waits for the body because it takes the whole object, with every part already built.
    RegisterSystemClasses(*this);
}

// Windows still alive when the platform goes get no messages: the program that owned
// them has ended.
UserSystem::~UserSystem() = default;

bool UserSystem::isDesktop(HWND window) const { return window == tree_->desktop(); }

// Returns 0 for a switched-on failure, a null class or a class the registry refuses. The switch is
// asked first, which is why InternalCalls clears it around the platform's own registrations.
ATOM UserSystem::registerClass(const WNDCLASS* windowClass, bool system) {
    if (platform_.failures().shouldFail(Service::RegisterClass)) return 0;
    if (windowClass == nullptr) return 0;
    WindowClass* c = classes_->add(*windowClass, system);
    return c == nullptr ? 0 : c->atom;
}

}  // namespace glimra
