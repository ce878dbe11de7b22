// Another program on an X display, to try a clipboard against: it reads the CLIPBOARD
// selection, or owns it with a text of its own and hands that out from a thread while
// the test goes on.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace glimra::testing {

class ClipboardPeer {
public:
    explicit ClipboardPeer(std::string display) : display_(std::move(display)) {}
    ~ClipboardPeer();
    ClipboardPeer(const ClipboardPeer&) = delete;
    ClipboardPeer& operator=(const ClipboardPeer&) = delete;

    // The selection as UTF-8 text; `pump` keeps the owner (in this process) answering.
    std::optional<std::string> read(const std::function<void()>& pump);
    // Owns the selection with `utf8` from now on, until the peer goes.
    void own(std::string utf8);

private:
    std::string display_;
    std::thread owner_;
    std::atomic<bool> stop_{false};
};

}  // namespace glimra::testing
