#pragma once
// While a video plays it lies over the window, as the video's own window
// would: mouse messages go to it, not to the window procedure. A button
// press ends it, and the release of that press goes to it too, also when it
// comes after the end. Both backends pass their messages through this.
#include <cstdint>

#include "platform/platform.h"

namespace plat {

class video_mouse_filter {
public:
    // Whether `msg` goes to the video instead of the window procedure;
    // `ends_video` is set for a press that ends the video `playing`.
    bool takes(const message& msg, bool playing, bool& ends_video);

private:
    std::uint32_t release_owed_ = 0;  // the button-up a video's press still owes it, or 0
};

}  // namespace plat
