// The encoders of moving pictures. They live in a library of their own, loaded by the
// first recording: FFmpeg's libraries and libwebp, with everything they pull in, would
// else be loaded and relocated by every run, some 35 ms and 20 MB at each start.
#pragma once

#include <memory>

#include "runtime/recording/pending_file.h"
#include "runtime/recording/video_encoder.h"
#include "runtime/recording/video_format.h"

namespace glimra {

// The file name of the encoders' library.
inline constexpr const char* VideoEncoderLibraryName = "glimra-video.so";

// The entry point of the encoders' library, with C linkage so that it is found by name.
// It makes an encoder writing into `file`, or throws as VideoRecorder's constructor says.
extern "C" using MakeVideoEncoderEntry =
    VideoEncoder * (const PendingFile& file, VideoFormat format, int width, int height, int fps);
inline constexpr const char* MakeVideoEncoderEntryName = "glimra_make_video_encoder";

// An encoder of `format` writing into `file`. Loads the encoders' library the first time,
// from beside the binary, the library folder the program was configured for, or the build
// that made it; throws VideoError when none of them has it.
std::unique_ptr<VideoEncoder> MakeVideoEncoder(const PendingFile& file, VideoFormat format,
                                               int width, int height, int fps);

}  // namespace glimra
