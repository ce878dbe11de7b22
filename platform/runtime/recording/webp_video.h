// Animated WebP, lossless: every frame decodes to the very pixels it was given, and the
// same frames always give the same bytes.
#pragma once

#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>

#include "runtime/recording/pending_file.h"
#include "runtime/recording/video_encoder.h"

namespace glimra {

class WebpVideo final : public VideoEncoder {
public:
    // Writes into `file` when finished (the encoder keeps the frames until then).
    WebpVideo(const PendingFile& file, int width, int height, int fps);
    ~WebpVideo() override;
    WebpVideo(const WebpVideo&) = delete;
    WebpVideo& operator=(const WebpVideo&) = delete;

    void addFrame(const std::vector<std::uint8_t>& rgb) override;
    void finish() override;

private:
    struct EncoderDelete {
        void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
    };

    const PendingFile& file_;
    int fps_;
    WebPConfig config_;
    WebPPicture picture_;
    std::unique_ptr<WebPAnimEncoder, EncoderDelete> encoder_;
    std::uint64_t frames_ = 0;
};

}  // namespace glimra
