#pragma once
// What one of the sample world's videos shows: a painted backdrop the
// camera moves over, a caption that fades in over it, fades from and to
// black, and the tune of its sound track (sample_world_videos.cpp turns it
// into frames).
#include "sample/sample_world_canvas.h"
#include "sample/sample_world_tunes.h"

namespace sample_world::videos {

// A part of the backdrop, 4:3 like the video.
struct view_rect {
    int x, y, w, h;
};

struct scene {
    canvas backdrop{1, 1};
    view_rect first{}, last{};  // the camera at the first and the last frame
    canvas caption{1, 1};       // the video's size; clear where it shows nothing
    int caption_from = 0;       // the frame the caption starts to fade in at
    int fade_in = 0, fade_out = 0;  // frames from and to black
    tune music{};
};

// The scenes, by the order of `all` in sample_world_videos.h.
scene poster();
scene game_over();
scene village_taken(bool first_nation);
// The victory of the hero classes that play it: 1 the hunter, the vagabond
// and the sellsword together (classes 0 and 2, "WINM"), 3 the prince's
// warrior.
scene victory(int hero_class);

}  // namespace sample_world::videos
