/*
 * Decides for each message whether the video takes it: while it plays, presses end it and moves
 * and releases go to it; once it stops, only the owed release does.
 */
#include "platform/video_mouse.h"

namespace plat {

bool video_mouse_filter::takes(const message& msg, bool playing, bool& ends_video) {
    ends_video = false;
    if (!playing) {
        if (release_owed_ == 0 || msg.id != release_owed_) return false;
        release_owed_ = 0;
        return true;
    }
    switch (msg.id) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        // A double click owes WM_LBUTTONUP.
        release_owed_ = msg.id == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_LBUTTONUP;
        ends_video = true;
        return true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: return true;
    default: return false;
    }
}

}  // namespace plat
