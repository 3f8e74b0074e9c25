#pragma once
// Full-screen videos: the poster at start, game over, a taken village and the
// victory. The platform's video service plays them over the whole screen;
// while one plays the game stands still (no tick, no frame), and when it ends,
// is cut short or cannot start, the game goes on in `return_mode`.
#include "base/types.h"
#include "platform/platform.h"

// Where the videos lie, under the data folder.
constexpr char video_folder[] = "VIDEO\\";
constexpr i32 video_name_limit = 64;

extern plat::video_handle video_handle;

// 1 when `name` is a plain file name of the video folder: not empty, shorter
// than `video_name_limit`, printable, with no folder separator, drive colon,
// comma or "..". A name that is not is never played.
i32 is_plain_video_name(const char* name);
