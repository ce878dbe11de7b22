/*
 * Keeps drawing objects and device contexts in two tables, both keyed by handles from one
 * allocator, so a number names at most one of them. The constructor builds the screen, the stock
 * objects and then the fonts; getDC depends on that, since it fills a new DC from the stock table.
 * A DC holds handles rather than objects, which is why deletion first searches the DCs. Where a DC
 * draws is asked of the attached windows when needed and not stored in it. Drawing, window changes
 * and palette changes reach the screen through pixelsChanged, invalidateScreen and coloursChanged.
 */
#include "gdi/gdi.h"

#include "gdi/device_caps.h"
#include "gdi/raster.h"
#include "gdi/text/font_cache.h"

namespace glimra {

namespace {
// GDI handles are drawn from this range, cyclically, so that a stale handle is not given
// out again at once.
constexpr HANDLE FirstHandle = 0x0100;
// Inclusive, which makes 0xFFF0 - 0x0100 + 1 = 65265 handles. Zero lies outside the range and so
// can mean failure.
constexpr HANDLE LastHandle = 0xFFF0;
}  // namespace

Gdi::Gdi(ColourMode mode, int width, int height, FailureSwitches& failures, RateTrace& rates)
    : failures_(failures), rates_(rates), mode_(mode), nextHandle_(FirstHandle) {
    screen_ = std::make_unique<Screen>(mode_, system_, width, height);
    // The stock flag makes deleteObject leave these in place, so the handles kept in stock_ stay
    // valid for the life of the Gdi.
    auto stock = [this](int index, GdiObject object) {
        stock_[index] = addObject(std::move(object), true);
    };
    stock(WHITE_BRUSH, Brush{RGB(255, 255, 255)});
    stock(LTGRAY_BRUSH, Brush{RGB(192, 192, 192)});
    stock(GRAY_BRUSH, Brush{RGB(128, 128, 128)});
    stock(DKGRAY_BRUSH, Brush{RGB(64, 64, 64)});
    stock(BLACK_BRUSH, Brush{RGB(0, 0, 0)});
    stock(NULL_BRUSH, Brush{0, true});
    stock(WHITE_PEN, Pen{RGB(255, 255, 255)});
    stock(BLACK_PEN, Pen{RGB(0, 0, 0)});
    stock(NULL_PEN, Pen{0, true});
    // The flags are 0, so no entry has PC_RESERVED and animatePalette passes over the default
    // palette.
    std::vector<PALETTEENTRY> defaults;
    for (const Rgb& c : SystemPalette::staticColours()) defaults.push_back({c.r, c.g, c.b, 0});
    stock(DEFAULT_PALETTE, LogicalPalette(std::move(defaults)));
    // Adds SYSTEM_FONT to stock_, without which the at() calls in getDC would throw.
    initText();
}

// Defined here, where font_cache.h makes FontCache complete; the header only declares it, and the
// unique_ptr needs the full type to delete it.
Gdi::~Gdi() = default;

// Tries at most one full round, starting after the last handle given out: after 0xFFF0 comes
// 0x0100 again. Both tables are checked because they share the range. Nothing is reserved, so the
// caller must enter the handle in a table itself; 0 means that all are in use.
HANDLE Gdi::allocateHandle() {
    for (int tries = 0; tries <= LastHandle - FirstHandle; ++tries) {
        HANDLE h = nextHandle_;
        nextHandle_ = h == LastHandle ? FirstHandle : static_cast<HANDLE>(h + 1);
        if (!objects_.contains(h) && !dcs_.contains(h)) return h;
    }
    return 0;
}

// Returns 0, and drops the object, when no handle is free.
HGDIOBJ Gdi::addObject(GdiObject object, bool stock) {
    HANDLE h = allocateHandle();
    if (h != 0) objects_.emplace(h, ObjectEntry{std::move(object), stock});
    return h;
}

// The pointer survives the adding of other DCs, as the map does not move its elements, but not the
// release of this one.
DeviceContext* Gdi::findDC(HDC dc) {
    auto it = dcs_.find(dc);
    return it == dcs_.end() ? nullptr : &it->second;
}

const DeviceContext* Gdi::findDC(HDC dc) const {
    auto it = dcs_.find(dc);
    return it == dcs_.end() ? nullptr : &it->second;
}

ObjectEntry* Gdi::findObject(HGDIOBJ object) {
    auto it = objects_.find(object);
    return it == objects_.end() ? nullptr : &it->second;
}

const ObjectEntry* Gdi::findObject(HGDIOBJ object) const {
    auto it = objects_.find(object);
    return it == objects_.end() ? nullptr : &it->second;
}

const Brush* Gdi::findBrush(HBRUSH brush) const {
    const ObjectEntry* e = findObject(brush);
    return e == nullptr ? nullptr : std::get_if<Brush>(&e->object);
}

// Null for an unknown handle and for an object of another kind alike, so one check covers both.
LogicalPalette* Gdi::findPalette(HPALETTE palette) {
    ObjectEntry* e = findObject(palette);
    return e == nullptr ? nullptr : std::get_if<LogicalPalette>(&e->object);
}

const LogicalPalette* Gdi::findPalette(HPALETTE palette) const {
    const ObjectEntry* e = findObject(palette);
    return e == nullptr ? nullptr : std::get_if<LogicalPalette>(&e->object);
}

bool Gdi::selectedAnywhere(HGDIOBJ object) const {
    for (const auto& [handle, dc] : dcs_)
        if (dc.brush == object || dc.pen == object || dc.font == object || dc.palette == object)
            return true;
    return false;
}

void Gdi::attachWindows(WindowSurfaces* windows) { screen_->attachWindows(windows); }

// Window 0 is the desktop even before any windows are attached.
bool Gdi::isDesktop(HWND window) const {
    const WindowSurfaces* windows = screen_->windows();
    return window == 0 || (windows != nullptr && windows->isDesktop(window));
}

// The empty answer does not tell the desktop from a window that is gone; callers that treat them
// differently must test dc.desktop first.
std::optional<DrawTarget> Gdi::targetOf(const DeviceContext& dc) const {
    WindowSurfaces* windows = screen_->windows();
    if (dc.desktop || windows == nullptr) return std::nullopt;
    return windows->drawTarget(dc.window, dc.wholeWindow);
}

void Gdi::invalidateScreen() {
    screen_->invalidate();
    screen_->changed();
}

void Gdi::pixelsChanged(const std::optional<DrawTarget>& target) {
    // Drawing reaches no further than the target's clip.
    if (target) screen_->drawn(target->surface, DrawableBox(*target));
    else screen_->invalidate();
    screen_->changed();
}

// The stored pixels are as they were and only their colours differ, so nothing is invalidated
// here.
void Gdi::coloursChanged() { screen_->changed(); }

// ---- device contexts ----

HDC Gdi::getDC(HWND window, bool wholeWindow) {
    DeviceContext dc;
    dc.window = window;
    dc.desktop = isDesktop(window);
    dc.wholeWindow = wholeWindow;
    WindowSurfaces* windows = screen_->windows();
    // Asked only to learn whether the window can be drawn into; the target itself is not kept,
    // since the window may move or go before the DC is used.
    if (!dc.desktop && (windows == nullptr || !windows->drawTarget(window, wholeWindow))) return 0;
    dc.brush = stock_.at(WHITE_BRUSH);
    dc.pen = stock_.at(BLACK_PEN);
    dc.font = stock_.at(SYSTEM_FONT);
    dc.palette = stock_.at(DEFAULT_PALETTE);
    HANDLE h = allocateHandle();
    if (h != 0) dcs_.emplace(h, dc);
    return h;
}

int Gdi::releaseDC(HWND window, HDC dc) {
    const DeviceContext* d = findDC(dc);
    if (d == nullptr) return 0;
    // The desktop goes by 0 and by its own window handle, so a DC obtained with one may be
    // released with the other.
    bool same = d->window == window || (d->desktop && isDesktop(window));
    if (!same) return 0;
    dcs_.erase(dc);
    return 1;
}

int Gdi::deviceCaps(HDC dc, int index) const {
    if (findDC(dc) == nullptr) return 0;
    return DeviceCapability(mode_, screen_->width(), screen_->height(), index);
}

// ---- drawing objects ----

HGDIOBJ Gdi::stockObject(int index) const {
    auto it = stock_.find(index);
    return it == stock_.end() ? 0 : it->second;
}

// The object's kind picks the slot. The handle replaced is returned so that the caller can select
// it back, after which the new object can be deleted.
HGDIOBJ Gdi::selectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* d = findDC(dc);
    ObjectEntry* e = findObject(object);
    if (d == nullptr || e == nullptr) return 0;
    HGDIOBJ* slot = nullptr;
    if (std::holds_alternative<Brush>(e->object)) slot = &d->brush;
    else if (std::holds_alternative<Pen>(e->object)) slot = &d->pen;
    else if (std::holds_alternative<Font>(e->object)) slot = &d->font;
    else return 0;  // palettes go through SelectPalette
    HGDIOBJ previous = *slot;
    *slot = object;
    return previous;
}

BOOL Gdi::deleteObject(HGDIOBJ object) {
    ObjectEntry* e = findObject(object);
    if (e == nullptr) return FALSE;
    // Reported as success although nothing is deleted.
    if (e->stock) return TRUE;
    // Deleting what a DC still holds would leave the DC without it: refused.
    if (selectedAnywhere(object)) return FALSE;
    // The system palette is given palettes by handle, so it must let go before the handle is free
    // to name another object.
    if (std::holds_alternative<LogicalPalette>(e->object)) system_.release(object);
    objects_.erase(object);
    return TRUE;
}

HBRUSH Gdi::createSolidBrush(COLORREF colour) { return addObject(Brush{colour}, false); }

BOOL Gdi::unrealizeObject(HGDIOBJ object) {
    ObjectEntry* e = findObject(object);
    if (e == nullptr) return FALSE;
    if (auto* palette = std::get_if<LogicalPalette>(&e->object)) {
        // Acts on the logical palette alone; the screen is told of no change.
        palette->unrealize();
        return TRUE;
    }
    // A brush has no origin to reset here; pens and fonts cannot be unrealized.
    return std::holds_alternative<Brush>(e->object) ? TRUE : FALSE;
}

}  // namespace glimra
