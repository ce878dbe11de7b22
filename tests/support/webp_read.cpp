/*
 * Decodes an animated WebP into RGB canvases with their times, using libwebp's animation decoder.
 * ReadAnimatedWebp loads the file, checks each decoder step and throws when one fails, then copies
 * the frames in order. Each frame starts where the previous one ended, and WebpAnimation::at
 * relies on those intervals to find the frame for a given time.
 */
#include "webp_read.h"

#include <webp/demux.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "png_read.h"

namespace glimra::testing {

const WebpFrame& WebpAnimation::at(int ms) const {
    // The end is exclusive: with frames 0 to 40 and 40 to 100, 40 ms gives the second. A negative
    // time throws too.
    for (const auto& frame : frames)
        if (frame.start <= ms && ms < frame.end) return frame;
    throw std::out_of_range("no frame at " + std::to_string(ms) + " ms");
}

WebpAnimation ReadAnimatedWebp(const std::filesystem::path& file) {
    // The decoder reads from these bytes without copying them, so they must outlive it; being
    // declared first, they are destroyed last.
    std::string bytes = ReadFileBytes(file);
    WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) throw std::runtime_error("libwebpdemux mismatch");
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(
        WebPAnimDecoderNew(&data, &options), WebPAnimDecoderDelete);
    if (!decoder) throw std::runtime_error(file.string() + ": not an animated WebP");
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info))
        throw std::runtime_error(file.string() + ": no animation info");

    WebpAnimation animation;
    animation.width = static_cast<int>(info.canvas_width);
    animation.height = static_cast<int>(info.canvas_height);
    animation.loopCount = static_cast<int>(info.loop_count);
    int start = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        // Points to the decoder's own canvas, which the next call overwrites, hence the copy
        // below.
        std::uint8_t* rgba = nullptr;
        int end = 0;  // libwebp gives each frame's end
        if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &end))
            throw std::runtime_error(file.string() + ": a frame does not decode");
        WebpFrame frame;
        frame.start = start;
        frame.end = end;
        std::size_t pixels = static_cast<std::size_t>(animation.width) * animation.height;
        frame.rgb.resize(pixels * 3);
        for (std::size_t i = 0; i < pixels; ++i) {
            frame.rgb[i * 3] = rgba[i * 4];
            frame.rgb[i * 3 + 1] = rgba[i * 4 + 1];
            frame.rgb[i * 3 + 2] = rgba[i * 4 + 2];
            // One pixel with alpha below 255 makes the whole frame not opaque; its colour is still
            // copied unblended.
            frame.opaque = frame.opaque && rgba[i * 4 + 3] == 255;
        }
        animation.frames.push_back(std::move(frame));
        start = end;
    }
    return animation;
}

}  // namespace glimra::testing
