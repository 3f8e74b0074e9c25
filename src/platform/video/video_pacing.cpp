/*
 * Keeps the video's time on the sound while it flows, and otherwise on milliseconds counted from
 * the last sound time, then decides whether a due picture waits, shows or is skipped.
 */
#include "platform/video/video_pacing.h"

namespace plat::video {

void presentation_clock::start(std::uint32_t now_ms) {
    anchor_ms_ = now_ms;
    anchor_time_ = 0;
}

double presentation_clock::at(std::uint32_t now_ms, bool sound_flowing, double sound_time) {
    if (sound_flowing) {
        anchor_ms_ = now_ms;
        anchor_time_ = sound_time;
        return sound_time;
    }
    // The unsigned difference survives the millisecond counter wrapping: an anchor of 4294967000
    // and now of 704 give 1000 ms.
    return anchor_time_ + static_cast<std::uint32_t>(now_ms - anchor_ms_) / 1000.0;
}

picture_call call_for(double picture_time, double clock, double frame_time, std::uint32_t ms_since_shown) {
    if (picture_time > clock) return picture_call::wait;
    const bool a_frame_late = picture_time + frame_time <= clock;
    return a_frame_late && ms_since_shown < longest_without_a_picture_ms ? picture_call::skip : picture_call::show;
}

}  // namespace plat::video
