#pragma once
// A video file of the data folder as the video service's decoding core reads
// it: through the platform's file layer, so that only regular files are read
// and names are found without regard to case.
#include <string>

#include "platform/video/video_decoder.h"

namespace plat {

// A source on the video at the game path `path`; one that cannot read (its
// `read` empty), with the reason in `why`, when the file cannot be opened.
video::byte_source open_video_file(const char* path, std::string* why = nullptr);

}  // namespace plat
