/*
 * Exchanges text with other clients through the seat's selection. Coming in, dataOffer records a
 * new offer, OfferedType notes its best text type, and selection moves the record to where text()
 * reads it through a pipe. Going out, offer() keeps the text and announces a source, and send
 * writes that text whenever a client asks. A source that is not null means the selection is our
 * own, until cancelled drops it.
 */
#include "display/wayland/wayland_clipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>

#include "display/wayland/wayland_display.h"

namespace glimra {

namespace {

// The text types offered, the first most wanted when read.
constexpr const char* TextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                     "TEXT", "STRING"};
// How long another client may take to send its text.
constexpr int SendTimeoutMs = 1000;

// The place in TextTypes, lower being better: "STRING" gives 4, and an unknown type gives 5, the
// length of the list.
int Rank(std::string_view type) {
    int rank = 0;
    for (const char* known : TextTypes) {
        if (type == known) return rank;
        ++rank;
    }
    return rank;
}

// Called once for each type, in the sender's order. Of "TEXT", "UTF8_STRING" and "text/plain", the
// second replaces the first and the third, ranked lower, changes nothing.
void OfferedType(void* data, wl_data_offer*, const char* type) {
    auto* offer = static_cast<WaylandClipboard::Offer*>(data);
    const int rank = Rank(type);
    if (rank < static_cast<int>(std::size(TextTypes)) &&
        (offer->textType.empty() || rank < Rank(offer->textType)))
        offer->textType = type;
}
// The drags' events of version 3 do not come: the manager is bound at version 1.
const wl_data_offer_listener OfferListener{&OfferedType, nullptr, nullptr};

// The record may outlive its wl_data_offer: enter sets the pointer to null when it destroys the
// offer itself.
void Destroy(std::unique_ptr<WaylandClipboard::Offer>& offer) {
    if (offer && offer->offer != nullptr) wl_data_offer_destroy(offer->offer);
    offer.reset();
}

// Writes `text` to `fd` and closes it. A reader that goes early raises SIGPIPE, held
// blocked here and taken back, so that it does not end the run; one that reads nothing
// for a while is given up on.
void WriteAll(int fd, std::string_view text) {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
    while (!text.empty()) {
        pollfd writable{fd, POLLOUT, 0};
        // The time starts anew for each piece, so a slow reader that keeps reading is not cut off.
        if (::poll(&writable, 1, SendTimeoutMs) <= 0) break;
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    ::close(fd);
    // A SIGPIPE still pending would strike as soon as the old mask returns, so it is taken out
    // first, with no waiting.
    const timespec none{0, 0};
    while (sigtimedwait(&pipe, nullptr, &none) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

WaylandClipboard::WaylandClipboard(WaylandDisplay& display)
    : display_(display),
      device_(wl_data_device_manager_get_data_device(display.dataDevices(), display.seat())) {
    // Static because libwayland keeps the pointer to the table rather than a copy.
    static const wl_data_device_listener listener{
        &dataOffer,
        &enter,
        [](void*, wl_data_device*) {},
        [](void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {},
        [](void*, wl_data_device*) {},
        &selection};
    wl_data_device_add_listener(device_, &listener, this);
}

WaylandClipboard::~WaylandClipboard() {
    dropSource();
    Destroy(announced_);
    Destroy(selection_);
    wl_data_device_destroy(device_);
}

// The listener must be added here, since the types arrive right after this event. It is given the
// record on the heap, whose address holds when selection moves its owner.
void WaylandClipboard::dataOffer(void* data, wl_data_device*, wl_data_offer* offer) {
    auto* self = static_cast<WaylandClipboard*>(data);
    Destroy(self->announced_);
    self->announced_ = std::make_unique<Offer>();
    self->announced_->offer = offer;
    wl_data_offer_add_listener(offer, &OfferListener, self->announced_.get());
}

// A drag is nothing the run takes: its offer goes at once.
void WaylandClipboard::enter(void* data, wl_data_device*, std::uint32_t, wl_surface*, std::int32_t,
                             std::int32_t, wl_data_offer* offer) {
    auto* self = static_cast<WaylandClipboard*>(data);
    // Forgotten before it is destroyed, or the next Destroy would destroy the same offer again.
    if (self->announced_ && self->announced_->offer == offer) self->announced_->offer = nullptr;
    if (offer != nullptr) wl_data_offer_destroy(offer);
}

// A null offer means the selection is empty: the old one is dropped and text() then returns
// nothing.
void WaylandClipboard::selection(void* data, wl_data_device*, wl_data_offer* offer) {
    auto* self = static_cast<WaylandClipboard*>(data);
    Destroy(self->selection_);
    if (offer != nullptr && self->announced_ && self->announced_->offer == offer)
        self->selection_ = std::move(self->announced_);
}

std::string WaylandClipboard::text() {
    // Our own selection is read here: asking the compositor would have us answer ourselves.
    if (source_ != nullptr) return ownText_;
    if (!selection_ || selection_->textType.empty()) return {};
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {};
    // The sender gets its own copy of the write end. Ours must be closed, or the read below would
    // never see the end of the text.
    wl_data_offer_receive(selection_->offer, selection_->textType.c_str(), ends[1]);
    ::close(ends[1]);
    // The request must leave now: the loop below waits on the pipe alone and sends nothing.
    wl_display_flush(display_.display());
    std::string text;
    // One limit for the whole transfer: after 400 ms of reading, the next poll waits at most 600.
    // What has come by then is returned, even if cut short.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(SendTimeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{ends[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) break;
        char chunk[4096];
        const ssize_t got = ::read(ends[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    return text;
}

// `serial` is that of the input event that lets the client set the selection. The text is stored
// before the source is announced, as send reads it later.
void WaylandClipboard::offer(std::string utf8, std::uint32_t serial) {
    dropSource();
    ownText_ = std::move(utf8);
    source_ = wl_data_device_manager_create_data_source(display_.dataDevices());
    static const wl_data_source_listener listener{
        [](void*, wl_data_source*, const char*) {}, &send, &cancelled, nullptr, nullptr, nullptr};
    wl_data_source_add_listener(source_, &listener, this);
    for (const char* type : TextTypes) wl_data_source_offer(source_, type);
    wl_data_device_set_selection(device_, source_, serial);
    wl_display_flush(display_.display());
}

// The same UTF-8 bytes go out whichever type was asked for, and WriteAll closes `fd`.
void WaylandClipboard::send(void* data, wl_data_source*, const char*, std::int32_t fd) {
    WriteAll(fd, static_cast<WaylandClipboard*>(data)->ownText_);
}

// Another client took the selection.
void WaylandClipboard::cancelled(void* data, wl_data_source*) {
    static_cast<WaylandClipboard*>(data)->dropSource();
}

// With the source null, text() turns to the other clients' selection again; ownText_ stays but is
// no longer read.
void WaylandClipboard::dropSource() {
    if (source_ != nullptr) wl_data_source_destroy(source_);
    source_ = nullptr;
}

}  // namespace glimra
