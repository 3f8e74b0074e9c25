// SDL video: the decoding core's pictures shown through the display's own
// texture and renderer (so the window's scaling and letterbox apply), its
// sound played through a stream of the mixer, the pictures following the
// sound's clock (the wall clock where there is no sound). The work is done
// while the backend waits for messages; there is no thread.
#include "platform/sdl/sdl_video.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_state.h"
#include "platform/video/video_decoder.h"
#include "platform/video/video_pacing.h"
#include "platform/video_file.h"
#include "platform/video_mouse.h"

namespace plat {
namespace sdl {
namespace {

constexpr int packets_per_pump = 32;
constexpr int pictures_per_pump = 8;
constexpr std::uint32_t longest_wait_ms = 10;  // the sound's ring is fed at least this often
constexpr std::uint32_t sound_ring_ms = 500;
constexpr std::uint32_t sound_piece_frames = 2048;
constexpr std::uint32_t no_work_ms = 24 * 60 * 60 * 1000;

struct playing_video {
    std::unique_ptr<video::decoder> decoder;
    SDL_Rect area{};                     // on the screen
    std::vector<std::uint16_t> pixels;   // the picture shown last, area.w x area.h
    video::presentation_clock clock;
    video::stall_watch watch;
    bool sound = false;                  // the sound plays through the mixer's stream
    double first_sound_time = -1;        // the time of the stream's first frame
    std::uint64_t last_played = 0;
    std::vector<std::int16_t> piece = std::vector<std::int16_t>(2 * sound_piece_frames);
    bool shown_any = false, broken = false;
    double last_shown_time = 0;
    std::uint32_t last_shown_ms = 0;
};

struct video_service {
    std::unique_ptr<playing_video> playing;
    video_handle current = 0;  // the video started last, until it is freed
    video_handle last_handle = 0;
    bool exposed = false;
    video_mouse_filter mouse;
    video_statistics stats;
    picture_watcher watcher;
};

video_service& service() {
    static video_service v;
    return v;
}

// Ends the playing video: its decoder, sound stream and pictures go at
// once. The texture keeps the last picture, so the next copy of the display
// sends the whole back buffer.
void end_playback(bool tell_the_window) {
    video_service& v = service();
    if (!v.playing) return;
    if (v.playing->sound) {
        v.stats.sound_frames_played = sound_stream_where().played;
        sound_stream_close();
    }
    v.playing.reset();
    state().copy_whole_next = true;
    if (tell_the_window && state().window) {
        state().queue.push_back({WM_VIDEO_NOTIFY, 0, 2});
        ++v.stats.end_messages;
    }
}

// An end already posted is not delivered once the video has been let go.
void drop_posted_ends() {
    auto& queue = state().queue;
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [](const message& m) { return m.id == WM_VIDEO_NOTIFY && m.lparam == 2; }),
                queue.end());
}

SDL_Rect on_screen(int x, int y, int width, int height) {
    const sdl_state& s = state();
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + std::max(width, 0), s.logical_width);
    const int bottom = std::min(y + std::max(height, 0), s.logical_height);
    return {left, top, right - left, bottom - top};
}

// Moves what the decoder has of the sound into the stream's ring, as much
// as it has room for. True when sound was written or heard since the last
// time.
bool feed_sound(playing_video& p) {
    if (!p.sound) return false;
    bool progress = false;
    const std::uint64_t played = sound_stream_where().played;
    if (played != p.last_played) {
        p.last_played = played;
        progress = true;
    }
    for (std::uint32_t room = sound_stream_room(); room > 0;) {
        double time = 0;
        const int frames = p.decoder->take_sound(p.piece.data(), static_cast<int>(std::min(room, sound_piece_frames)), &time);
        if (frames <= 0) break;
        if (p.first_sound_time < 0) p.first_sound_time = time;
        const std::uint32_t put = sound_stream_write(p.piece.data(), static_cast<std::uint32_t>(frames));
        service().stats.sound_frames_written += put;
        room -= std::min(room, put);
        progress = true;
    }
    return progress;
}

// Where the sound heard now lies; false while none is heard (not started,
// run dry, or ended). The device's own buffer is still to be heard.
bool sound_heard(const playing_video& p, double& time) {
    if (!p.sound || p.first_sound_time < 0) return false;
    const sound_stream_position at = sound_stream_where();
    if (at.written == at.played) return false;
    const std::uint64_t ahead = sound_device_frames();
    const std::uint64_t heard = at.played > ahead ? at.played - ahead : 0;
    time = p.first_sound_time + static_cast<double>(heard) / sound_output_rate();
    return true;
}

void show_picture(playing_video& p, double time, std::uint32_t now) {
    video_service& v = service();
    const int index = p.decoder->pictures_decoded() - 1;
    p.decoder->take_picture(p.pixels.data(), p.area.w);
    sdl_state& s = state();
    if (s.texture && !s.display_lost) {
        SDL_UpdateTexture(s.texture, &p.area, p.pixels.data(), p.area.w * static_cast<int>(sizeof(std::uint16_t)));
        present();
    }
    p.shown_any = true;
    p.last_shown_time = time;
    p.last_shown_ms = now;
    ++v.stats.pictures_shown;
    if (v.watcher) v.watcher(index, time, p.pixels.data(), p.area.w, p.area.h);
}

// Shows the pictures whose time has come (skipping those a whole frame
// late); returns the milliseconds until the next one is due.
std::uint32_t show_due_pictures(playing_video& p, std::uint32_t now, bool& progress) {
    double sound_time = 0;
    const bool sound_flowing = sound_heard(p, sound_time);
    const double clock = p.clock.at(now, sound_flowing, sound_time);
    for (int n = 0; n < pictures_per_pump; ++n) {
        double time = 0;
        const int decoded = p.decoder->pictures_decoded();
        if (!p.decoder->next_picture(time)) return longest_wait_ms;
        if (p.decoder->pictures_decoded() != decoded) progress = true;
        if (time - (p.shown_any ? p.last_shown_time : 0.0) > video::longest_picture_gap) {
            p.broken = true;  // time stamps that leap far ahead: the stream cannot go on
            return 0;
        }
        const std::uint32_t since = p.shown_any ? now - p.last_shown_ms : no_work_ms;
        const video::picture_call call = video::call_for(time, clock, p.decoder->frame_time(), since);
        if (call == video::picture_call::wait) {
            progress = true;  // waiting for a picture that is on its way
            const double wait_ms = (time - clock) * 1000.0;
            return wait_ms < 1 ? 1 : static_cast<std::uint32_t>(std::min<double>(wait_ms, longest_wait_ms));
        }
        if (call == video::picture_call::skip) {
            p.decoder->skip_picture();
            ++service().stats.pictures_skipped;
        } else {
            show_picture(p, time, now);
        }
        progress = true;
    }
    return 1;
}

bool finished(const playing_video& p) {
    if (!p.decoder->pictures_ended()) return false;
    if (!p.sound) return true;
    const sound_stream_position at = sound_stream_where();
    return p.decoder->sound_ended() && at.written == at.played;
}

// Opens the mixer's stream for the video's sound when there is an audio
// device; the rate the decoder is to resample to, 0 for none.
int open_sound_stream() {
    const std::uint32_t rate = sound_output_rate();
    if (rate == 0 || !sound_stream_open(rate * sound_ring_ms / 1000)) return 0;
    return static_cast<int>(rate);
}

std::unique_ptr<playing_video> open_video(const char* path, const SDL_Rect& area) {
    video::output_format format;
    format.width = area.w;
    format.height = area.h;
    format.rgb555 = state().texture_format == SDL_PIXELFORMAT_RGB555;
    format.sound_rate = open_sound_stream();
    std::string why;
    auto decoder = video::decoder::open_source(open_video_file(path, &why), format, &why);
    if (!decoder || !decoder->has_sound()) sound_stream_close();
    if (!decoder) return nullptr;
    auto p = std::make_unique<playing_video>();
    p->sound = decoder->has_sound();
    p->decoder = std::move(decoder);
    p->area = area;
    p->pixels.assign(static_cast<std::size_t>(area.w) * area.h, 0);
    const std::uint32_t now = time_ms();
    p->clock.start(now);
    p->watch.progressed(now);
    return p;
}

}  // namespace

std::uint32_t pump_video() {
    video_service& v = service();
    if (!v.playing) return no_work_ms;
    playing_video& p = *v.playing;
    if (state().display_lost) display_restore();
    const std::uint32_t now = time_ms();
    bool progress = p.decoder->read_ahead(packets_per_pump) > 0;
    progress |= feed_sound(p);
    const std::uint32_t wait = show_due_pictures(p, now, progress);
    v.stats.pictures_decoded = p.decoder->pictures_decoded();
    if (v.exposed && state().texture && !state().display_lost) present();
    v.exposed = false;
    if (progress) p.watch.progressed(now);
    // A stream that ends, cannot go on, or makes no progress any more ends
    // the video as if it had come to its end.
    if (finished(p) || p.broken || p.watch.stalled(now)) {
        end_playback(true);
        return 0;
    }
    return std::min(wait, longest_wait_ms);
}

bool video_playing_now() { return service().playing != nullptr; }

bool video_takes(const message& msg) {
    bool ends_video = false;
    const bool taken = service().mouse.takes(msg, video_playing_now(), ends_video);
    if (ends_video) end_playback(true);
    return taken;
}

void video_exposed() { service().exposed = true; }
void stop_video_for_release() { end_playback(true); }
const video_statistics& video_stats() { return service().stats; }
void watch_video_pictures(picture_watcher watcher) { service().watcher = std::move(watcher); }

}  // namespace sdl

using sdl::service;

bool video_service_ready() {
    std::string why;
    if (video::libraries_ready(&why)) return true;
    sdl::note_error(("videos cannot be played: " + why).c_str());
    return false;
}

bool video_start(window_handle window, const char* path, int x, int y, int width, int height, video_handle& out) {
    out = 0;
    sdl::video_service& v = service();
    sdl::end_playback(false);  // a video started over another replaces it
    v.current = 0;
    const sdl::sdl_state& s = sdl::state();
    const SDL_Rect area = sdl::on_screen(x, y, width, height);
    if (!window_exists(window) || !s.texture || area.w <= 0 || area.h <= 0) return false;
    std::unique_ptr<sdl::playing_video> playing = sdl::open_video(path, area);
    if (!playing) return false;
    v.stats = {};
    v.playing = std::move(playing);
    v.current = ++v.last_handle;
    out = v.current;
    return true;
}

void video_free(video_handle& video) {
    sdl::video_service& v = service();
    if (video != 0 && video == v.current) {
        sdl::end_playback(false);
        sdl::drop_posted_ends();
        v.current = 0;
    }
    video = 0;
}

bool video_is_playing(video_handle video) { return video != 0 && video == service().current && service().playing; }

}  // namespace plat
