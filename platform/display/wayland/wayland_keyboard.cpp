/*
 * Turns the seat's keyboard events into HostEvents appended to the caller's vector, with xkbcommon
 * giving symbols, text and modifier state. The static callbacks get their object back from the
 * listener's data pointer. Key events, the held keys of a first focus and repeats all meet in
 * press, which reads the keymap and state that the keymap callback built and drops keys while
 * there is no state. No timer runs here: key arms a repeat, nextRepeat tells the caller when it is
 * due, and the caller must then call repeat.
 */
#include "display/wayland/wayland_keyboard.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <utility>

#include "display/wayland/evdev_keys.h"

namespace glimra {

namespace {

// The compositor numbers keys as X does: the kernel's code plus 8.
constexpr std::uint32_t XkbOffset = 8;

// Which side of a modifier a position is.
std::uint16_t SideOf(KeyPosition position) {
    switch (position) {
    case KeyPosition::LeftShift: return KeyModifier::LeftShift;
    case KeyPosition::RightShift: return KeyModifier::RightShift;
    case KeyPosition::LeftCtrl: return KeyModifier::LeftCtrl;
    case KeyPosition::RightCtrl: return KeyModifier::RightCtrl;
    case KeyPosition::LeftAlt: return KeyModifier::LeftAlt;
    case KeyPosition::RightAlt: return KeyModifier::RightAlt;
    default: return 0;
    }
}

}  // namespace

WaylandKeyboard::WaylandKeyboard(wl_seat* seat, std::vector<HostEvent>& events,
                                 std::function<std::uint32_t(wl_surface*)> windowOf, bool arrived)
    : keyboard_(wl_seat_get_keyboard(seat)),
      events_(events),
      windowOf_(std::move(windowOf)),
      context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)),
      heldKeysPressed_(arrived) {
    // libwayland keeps the listener's address, not a copy, so it has to outlive the proxy. It also
    // keeps `this`, so the object must stay where it is.
    static const wl_keyboard_listener listener{&keymap, &enter,     &leave,
                                               &key,    &modifiers, &repeatInfo};
    wl_keyboard_add_listener(keyboard_, &listener, this);
}

WaylandKeyboard::~WaylandKeyboard() {
    dropKeymap();
    if (context_ != nullptr) xkb_context_unref(context_);
    // The release request exists only from this version on, and an older compositor would take it
    // for a protocol error. A plain destroy frees just the client's side.
    if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
        wl_keyboard_release(keyboard_);
    else wl_keyboard_destroy(keyboard_);
}

void WaylandKeyboard::dropKeymap() {
    // Both end up null, so a second call does nothing, and press and modifierBits see that there
    // is no state to read.
    if (state_ != nullptr) xkb_state_unref(state_);
    if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
    state_ = nullptr;
    keymap_ = nullptr;
}

void WaylandKeyboard::keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                             std::uint32_t size) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    // The new keymap replaces the old one whole, state and all, before any key of it is
    // read; a keymap that does not compile leaves keys unread until a good one comes.
    self->dropKeymap();
    // The repeating code belonged to the old keymap, and under the new one it may be another key.
    self->repeating_.reset();
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || self->context_ == nullptr || size == 0) {
        // The descriptor is ours once the event hands it over, so each way out of this callback
        // closes it.
        close(fd);
        return;
    }
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (text == MAP_FAILED) return;
    // The text normally ends in a nul that `size` counts; strnlen stops there, or at `size` if
    // there is none, so the read stays inside the mapping. The compiled keymap keeps nothing of
    // the text, which can then be unmapped.
    self->keymap_ =
        xkb_keymap_new_from_buffer(self->context_, static_cast<const char*>(text),
                                   strnlen(static_cast<const char*>(text), size),
                                   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    // A state is made only from a keymap, so a non-null state_ means keymap_ is there too; press
    // relies on this.
    if (self->keymap_ != nullptr) self->state_ = xkb_state_new(self->keymap_);
}

void WaylandKeyboard::enter(void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface,
                            wl_array* keys) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    self->serial_ = serial;
    self->window_ = self->windowOf_(surface);
    HostEvent gained;
    gained.kind = HostEvent::Kind::FocusGained;
    gained.windowId = self->window_;
    self->events_.push_back(gained);
    // The exchange spends the flag on the first focus. Keys held at later ones are not reported,
    // as they may have been pressed in another window.
    if (!std::exchange(self->heldKeysPressed_, false) || keys == nullptr) return;
    // The array's size is in bytes: 8 bytes are two codes. The event carries no time, so the ticks
    // are 0, and going to press directly arms no repeat.
    const auto* held = static_cast<const std::uint32_t*>(keys->data);
    for (std::size_t i = 0; i < keys->size / sizeof(std::uint32_t); ++i)
        self->press(held[i], 0, true);
}

void WaylandKeyboard::leave(void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    self->serial_ = serial;
    // Keys still held get no KeyUp from here and their releases may go to another client, so the
    // repeat and the held sides are forgotten now.
    self->repeating_.reset();
    self->sides_ = 0;
    HostEvent lost;
    lost.kind = HostEvent::Kind::FocusLost;
    lost.windowId = self->windowOf_(surface);
    self->events_.push_back(lost);
}

void WaylandKeyboard::key(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t time,
                          std::uint32_t key, std::uint32_t state) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    self->serial_ = serial;
    const bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    self->press(key, time, down);
    if (!down) {
        // Only the newest repeating key repeats. With A held and then B, letting go of A leaves B
        // repeating, while letting go of B stops it and A does not resume.
        if (self->repeating_ == key) self->repeating_.reset();
        return;
    }
    // The keymap says which keys repeat. Pressing one that doesn't, as Shift usually doesn't,
    // leaves an earlier key repeating.
    if (self->keymap_ != nullptr && self->repeatRate_ > 0 &&
        xkb_keymap_key_repeats(self->keymap_, key + XkbOffset) != 0) {
        self->repeating_ = key;
        self->nextRepeat_ = Clock::now() + std::chrono::milliseconds(self->repeatDelayMs_);
    }
}

// Queues the KeyDown or KeyUp first and then, for a press that types, its Text. The xkb state is
// only read here; the modifiers callback alone changes it, from what the compositor reports.
void WaylandKeyboard::press(std::uint32_t code, std::uint32_t ticks, bool down) {
    if (state_ == nullptr) return;
    const xkb_keycode_t keycode = code + XkbOffset;
    HostEvent event;
    event.kind = down ? HostEvent::Kind::KeyDown : HostEvent::Kind::KeyUp;
    event.ticks = ticks;
    event.windowId = window_;
    event.position = KeyPositionOfEvdev(code);
    // The symbol of the key's first level in its current layout, as the layout names it.
    const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, keycode);
    const xkb_keysym_t* syms = nullptr;
    const int count = layout == XKB_LAYOUT_INVALID
                          ? 0
                          : xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, 0, &syms);
    const xkb_keysym_t keysym = count > 0 ? syms[0] : XKB_KEY_NoSymbol;
    event.symbol = KeySymbolOf(keysym, xkb_keysym_to_utf32(keysym), event.position);
    // The modifier the symbol names, wherever the keymap put its key.
    const KeyPosition named = (event.symbol & NamedKeyBit) != 0
                                  ? static_cast<KeyPosition>(event.symbol & ~NamedKeyBit)
                                  : event.position;
    // SideOf gives 0 for a key that is no modifier, which leaves sides_ as it was.
    if (const std::uint16_t side = SideOf(named))
        sides_ = down ? static_cast<std::uint16_t>(sides_ | side)
                      : static_cast<std::uint16_t>(sides_ & ~side);
    event.modifiers = modifierBits();
    events_.push_back(event);
    if (!down) return;
    // A Ctrl key held types no text, as Ctrl+V's "v" would be, though the keymap's state
    // may not know it is held (a virtual keyboard's that sends no modifiers); Ctrl with
    // Alt is AltGr, which types.
    if ((sides_ & KeyModifier::Ctrl) != 0 && (sides_ & KeyModifier::Alt) == 0) return;
    char text[64];
    // The result is the length the text needs, even when the buffer is too small. Up to 63 bytes
    // fit beside the nul; longer text is dropped whole rather than cut inside a character.
    const int length = xkb_state_key_get_utf8(state_, keycode, text, sizeof text);
    // Control characters are the key's, not text: the translator gives them.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text ||
        static_cast<unsigned char>(text[0]) < 0x20 || text[0] == 0x7F)
        return;
    HostEvent typed;
    typed.kind = HostEvent::Kind::Text;
    typed.ticks = ticks;
    typed.windowId = window_;
    typed.text.assign(text, static_cast<std::size_t>(length));
    events_.push_back(typed);
}

std::uint16_t WaylandKeyboard::modifierBits() const {
    if (state_ == nullptr) return 0;
    // The call gives 1 for active, 0 for not, and a negative value when the keymap has no such
    // modifier, so only above 0 counts.
    const auto active = [&](const char* name) {
        return xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    // The side of a held modifier from its key; a modifier without a key held (a
    // virtual keyboard's, a latch) on its left.
    const auto sided = [&](bool on, std::uint16_t both, std::uint16_t left) {
        if (!on) return std::uint16_t{0};
        // The xkb state decides whether a modifier is on, and sides_ only which side: with right
        // Shift held the result is RightShift, with both held it is both bits.
        const std::uint16_t held = sides_ & both;
        return held != 0 ? held : left;
    };
    std::uint16_t bits = 0;
    bits |= sided(active(XKB_MOD_NAME_SHIFT), KeyModifier::Shift, KeyModifier::LeftShift);
    bits |= sided(active(XKB_MOD_NAME_CTRL), KeyModifier::Ctrl, KeyModifier::LeftCtrl);
    bits |= sided(active(XKB_MOD_NAME_ALT), KeyModifier::Alt, KeyModifier::LeftAlt);
    if (active(XKB_MOD_NAME_NUM)) bits |= KeyModifier::NumLock;
    if (active(XKB_MOD_NAME_CAPS)) bits |= KeyModifier::CapsLock;
    return bits;
}

void WaylandKeyboard::modifiers(void* data, wl_keyboard*, std::uint32_t serial,
                                std::uint32_t depressed, std::uint32_t latched,
                                std::uint32_t locked, std::uint32_t group) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    self->serial_ = serial;
    // The compositor sends one layout group, already worked out, so it goes in as the locked
    // layout with the depressed and latched ones 0.
    if (self->state_ != nullptr)
        xkb_state_update_mask(self->state_, depressed, latched, locked, 0, 0, group);
}

void WaylandKeyboard::repeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    // Negative values count as 0, and a rate of 0 also stops a key that is repeating now. Another
    // rate takes effect when repeat next works out its interval.
    self->repeatRate_ = std::max(rate, 0);
    self->repeatDelayMs_ = std::max(delay, 0);
    if (self->repeatRate_ == 0) self->repeating_.reset();
}

std::optional<WaylandKeyboard::Clock::time_point> WaylandKeyboard::nextRepeat() const {
    // nextRepeat_ keeps its old time after a repeat stops, so it means something only while
    // repeating_ is set.
    if (!repeating_) return std::nullopt;
    return nextRepeat_;
}

void WaylandKeyboard::repeat(Clock::time_point now) {
    if (!repeating_ || now < nextRepeat_) return;
    press(*repeating_, 0, true);
    // Microseconds keep the rate close: 30 a second is 33333, where whole milliseconds would give
    // 33. The next time counts from the one due, not from now, so small delays don't add up.
    const auto interval = std::chrono::microseconds(1000000 / std::max(repeatRate_, 1));
    nextRepeat_ += interval;
    // A loop that slept long repeats once, not for every interval it missed.
    if (nextRepeat_ < now) nextRepeat_ = now + interval;
}

}  // namespace glimra
