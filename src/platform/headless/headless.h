#pragma once
// Test control of the headless backend: a settable fake clock, scripted
// messages, frames kept in memory, sound calls recorded, and every failure the
// game handles can be injected. Only tests include this header.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat::headless {

// Everything back to a fresh machine: no window, clock 0, empty queues, no
// injected failures, 5:6:5 display.
void reset();

// ---------------------------------------------------------------- clock
void set_time(std::uint32_t ms);
void advance_time(std::uint32_t ms);
void set_local_time(const local_time& time);

// ---------------------------------------------------------------- messages
// Queues a message now (as the window system would post it).
void post(std::uint32_t id, std::uint32_t wparam = 0, std::uint32_t lparam = 0);
// Queues a message to arrive when the fake clock reaches `at_ms`.
void post_at(std::uint32_t at_ms, std::uint32_t id, std::uint32_t wparam = 0, std::uint32_t lparam = 0);
// Mouse and key input, made into messages as the SDL backend makes them
// (left presses go through the double-click detector at the current time).
std::uint32_t mouse_lparam(int x, int y);
void mouse_move(int x, int y);
void left_press(int x, int y);
void left_release(int x, int y);
void right_press(int x, int y);
void right_release(int x, int y);
void key_down(std::uint32_t virtual_key);
void key_up(std::uint32_t virtual_key);
// When the queue is empty and the clock has reached `ms`, the backend posts
// WM_QUIT, so a message loop under test ends by itself.
void quit_when_idle_at(std::uint32_t ms);
std::size_t queued_messages();
// Every message the window procedure was given, with the fake time, in order.
struct delivered_message {
    std::uint32_t at;
    std::uint32_t id, wparam, lparam;
    friend bool operator==(const delivered_message&, const delivered_message&) = default;
};
const std::vector<delivered_message>& delivered();
// Called after the window procedure has handled each delivered message, so a
// test can look at the game between two messages of a whole run; an empty
// function stops the watching (as does `reset`). The watcher keeps its state
// from call to call; it may post messages but not replace itself.
void watch_deliveries(std::function<void(const delivered_message&)> watcher);
// A second watcher, called after the first, that a test's own watching does
// not replace: a trace of whole runs kept beside their checks.
void trace_deliveries(std::function<void(const delivered_message&)> tracer);
// For long runs: forgets the messages delivered so far and the sound buffers
// already released (with their samples), so that the records stay small;
// `delivered` and `sound_buffers` then hold only what came after, and the
// buffers still in use keep their ids.
void forget_history();
// The window procedure of the window, for tests that call it directly.
window_procedure procedure();
int destroy_count();

// ---------------------------------------------------------------- start-up
// The window, or the pool's memory, cannot be had.
void fail_window_create(bool fail);
void fail_memory(bool fail);

// ---------------------------------------------------------------- files
// The disk takes only this many more bytes: a write that would pass them puts
// what fits and fails, as on a full disk.
void set_disk_space(std::size_t bytes);
// No file may grow beyond this many bytes: a write past it puts what fits
// and fails.
void set_file_size_limit(std::size_t bytes);
// Syncing a written file to the disk, or renaming a file, fails.
void fail_file_sync(bool fail);
void fail_file_rename(bool fail);

// ---------------------------------------------------------------- cursor
bool system_cursor_visible();
int system_cursor_x();
int system_cursor_y();

// ---------------------------------------------------------------- display
struct display_state {
    bool created = false, primary = false, back = false;
    int mode_width = 0, mode_height = 0, mode_bits = 0;
    int back_width = 0, back_height = 0;
    int locks = 0, unlocks = 0, copies = 0, restores = 0;
    rect last_copy{};
    int last_copy_x = 0, last_copy_y = 0;
};
// 0x07E0 (5:6:5, the default) or 0x03E0 (5:5:5).
void set_green_mask(std::uint32_t mask);
void fail_display_create(bool fail);
void fail_display_mode(bool fail);
void fail_primary(bool fail);
void fail_back(bool fail);
// Results the next locks and copies give, in order; `ok` once the list is used up.
void script_lock_results(std::deque<surface_result> results);
void script_copy_results(std::deque<surface_result> results);
const display_state& display();
// The back buffer and the visible screen, row by row (`back_width` pixels a row).
std::vector<std::uint16_t>& back_pixels();
const std::vector<std::uint16_t>& screen_pixels();

// ---------------------------------------------------------------- sound
struct sound_buffer_state {
    int id = 0;
    wave_format format{};
    std::vector<std::uint8_t> data;
    std::int32_t volume = 0, pan = 0;
    bool playing = false, looping = false, released = false;
    std::uint32_t started_at = 0;
};
struct sound_state {
    bool created = false, primary = false;
    std::vector<wave_format> primary_formats;  // every format set on the primary, in order
};
void fail_sound_create(bool fail);
void fail_sound_primary(bool fail);
// The primary buffer exists but refuses every format it is given.
void fail_primary_format(bool fail);
// The primary refuses only formats of this sample rate (0: none).
void refuse_primary_rate(std::uint32_t rate);
void fail_buffer_create(bool fail);
void fail_buffer_lock(bool fail);
void fail_buffer_play(bool fail);
void fail_status(bool fail);
// Ends a playing buffer now (otherwise it ends after its length of fake time,
// unless it loops).
void finish_sound(int buffer);
const sound_state& sound();
// Every buffer ever created, released ones included, by id order (since
// the last forget_history).
const std::vector<sound_buffer_state>& sound_buffers();
// The buffers created and not yet released.
int live_sound_buffers();

// ---------------------------------------------------------------- video
// The video service is not usable, as without a decoder: the start-up fails.
void fail_video_service(bool fail);
// Whether video_start succeeds (default: it fails, as without a decoder).
void set_video_playable(bool playable);
// How long a started video plays, in fake time, before it ends by itself and
// posts WM_VIDEO_NOTIFY with lParam 2; 0 (the default): until a test ends it.
void set_video_length(std::uint32_t ms);
// Ends the playing video: posts WM_VIDEO_NOTIFY with lParam 2.
void end_video();
// The path of every video_start, played or not, in order.
const std::vector<std::string>& videos_started();
// Empties that list, keeping the room it took: a fuzz target that plays
// videos gives back at the end of each input what the input took.
void forget_videos_started();
// How many times video_free was called.
int video_frees();
// While a video plays it lies over the window, as the video's own window
// would: mouse messages go to it, not to the window procedure, and a button
// press ends it (its release, when it comes, goes to the video too).

}  // namespace plat::headless
