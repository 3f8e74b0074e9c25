#pragma once
// State shared by the SDL backend's files.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/double_click.h"
#include "platform/platform.h"

namespace plat::sdl {

struct sdl_state {
    SDL_Window* window = nullptr;
    window_procedure proc = nullptr;
    std::deque<message> queue;
    double_click_detector clicks;
    int logical_width = 1024, logical_height = 768;

    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::uint32_t texture_format = SDL_PIXELFORMAT_RGB565;
    bool display_created = false, primary = false;
    bool display_lost = false;       // the renderer was reset: copies fail until restored
    bool copy_whole_next = false;    // the texture lost its contents: next copy sends all
    std::vector<std::uint16_t> back;
    int back_width = 0, back_height = 0;

    char error[256] = "";  // what last_error reports
};

sdl_state& state();
// The Windows virtual-key code for an SDL scancode; 0 for keys the game does not know.
std::uint32_t virtual_key_of(SDL_Scancode code);
// Integer scaling where the window holds a whole multiple of the logical size,
// letterboxing otherwise.
void update_scaling();
void destroy_renderer();
// Shows the texture in the window: letterbox black, the texture scaled.
void present();
// Keeps the text for last_error (SDL's own error text when given null).
void note_error(const char* text = nullptr);

// The video's sound (sdl_sound.cpp): one stream of 16-bit stereo frames at
// the device's rate, which the audio callback drains from a ring and mixes
// over the buffers. The frames it has drained are the video's sound clock.
// False without an audio device.
bool sound_stream_open(std::uint32_t capacity_frames);
void sound_stream_close();
// Frames the ring has room for now; writes at most that many, returns how many.
std::uint32_t sound_stream_room();
std::uint32_t sound_stream_write(const std::int16_t* frames, std::uint32_t count);
struct sound_stream_position {
    std::uint64_t written = 0, played = 0;  // frames, since the stream was opened
};
sound_stream_position sound_stream_where();
// The device's rate, 0 without a device; and the frames its own buffer holds
// ahead of what is heard.
std::uint32_t sound_output_rate();
std::uint32_t sound_device_frames();

}  // namespace plat::sdl
