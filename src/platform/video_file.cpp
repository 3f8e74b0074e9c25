/*
 * Opens a game-path video through the platform's file layer and wraps its handle as a byte source
 * whose functions share that handle.
 */
#include "platform/video_file.h"

#include <climits>

#include "platform/platform.h"

namespace plat {

video::byte_source open_video_file(const char* path, std::string* why) {
    const file_handle file = path ? file_open_read(path) : -1;
    if (file < 0) {
        if (why) *why = file == file_not_regular ? "the video is no regular file" : "the video is missing";
        return {};
    }
    video::byte_source source;
    source.read = [file](void* buffer, std::size_t bytes) { return file_read(file, buffer, bytes); };
    // An offset above LONG_MAX is refused rather than narrowed to long.
    source.seek = [file](std::int64_t offset) { return offset <= LONG_MAX && file_seek(file, static_cast<long>(offset)); };
    source.size = file_length(file);
    source.close = [file] { file_close(file); };
    return source;
}

}  // namespace plat
