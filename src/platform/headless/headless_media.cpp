// Headless sound and video: deterministic, recorded for tests. A buffer plays
// for its length of fake time unless it loops or a test ends it.
#include <algorithm>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/headless/headless_state.h"
#include "platform/video_mouse.h"

namespace plat {
namespace headless {
namespace {

// One static media_data holds sound and video. Buffer records are appended with ids that keep
// rising and stay after release, marked released, until forget_released_sounds drops them. At most
// one video counts as playing, and its end message may be scheduled ahead of time.
struct media_data {
    sound_state state;
    std::vector<sound_buffer_state> buffers;  // by id, rising
    // Ids start at 1, because sound_create_buffer returns 0 for failure. Erasing records never
    // reuses an id, so buffers stays sorted for find.
    int next_id = 1;
    bool fail_create = false, fail_primary = false, fail_format = false, fail_buffer = false,
         fail_lock = false, fail_play = false, fail_status = false;
    // Zero means no rate is refused.
    std::uint32_t refused_rate = 0;
    bool video_playable = false, video_service_fails = false;
    int videos_playing = 0;
    std::uint32_t video_length = 0;
    bool end_scheduled = false;
    std::uint32_t end_at = 0;
    video_mouse_filter mouse;
    int frees = 0;
    std::vector<std::string> videos;
};

media_data& data() {
    static media_data d;
    return d;
}

// The binary search relies on ids rising along the vector. Released or unknown ids give null, so
// every buffer call on them does nothing or fails.
sound_buffer_state* find(sound_buffer buffer) {
    auto& buffers = data().buffers;
    const auto b = std::lower_bound(buffers.begin(), buffers.end(), buffer,
                                    [](const sound_buffer_state& s, sound_buffer id) { return s.id < id; });
    return b == buffers.end() || b->id != buffer || b->released ? nullptr : &*b;
}

std::uint32_t length_ms(const sound_buffer_state& b) {
    // The length is bytes times 1000 over bytes per second, worked in 64 bits, with a zero rate
    // taken as 1. For example, 88200 bytes at 44100 bytes per second is 2000 ms.
    const std::uint32_t rate = b.format.average_bytes_per_second ? b.format.average_bytes_per_second : 1;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(b.data.size()) * 1000 / rate);
}

// A video stopped before its own end sends no end message.
void cancel_scheduled_end() {
    // Only the first scripted message that matches the recorded time, id and lparam 2 is erased. A
    // message already moved into the queue is left alone.
    media_data& d = data();
    if (!d.end_scheduled) return;
    d.end_scheduled = false;
    auto& scripted = window_data().scripted;
    for (auto it = scripted.begin(); it != scripted.end(); ++it)
        if (it->at == d.end_at && it->msg.id == WM_VIDEO_NOTIFY && it->msg.lparam == 2) {
            scripted.erase(it);
            return;
        }
}

void finish_video() {
    // The pending scheduled end is cancelled first, so the video ends with only this one immediate
    // message.
    cancel_scheduled_end();
    data().videos_playing = 0;
    post(WM_VIDEO_NOTIFY, 0, 2);
}

}  // namespace

bool video_takes(const message& msg) {
    bool ends_video = false;
    // The filter decides from the message and from whether a video plays. peek_message asks this
    // for each queued message and drops the ones taken.
    const bool taken = data().mouse.takes(msg, data().videos_playing != 0, ends_video);
    if (ends_video) finish_video();
    return taken;
}

// This also clears the recorded video paths, the free count and the mouse filter.
void reset_sound() { data() = media_data{}; }
void fail_sound_create(bool fail) { data().fail_create = fail; }
void fail_sound_primary(bool fail) { data().fail_primary = fail; }
void fail_primary_format(bool fail) { data().fail_format = fail; }
void fail_buffer_create(bool fail) { data().fail_buffer = fail; }
void fail_buffer_lock(bool fail) { data().fail_lock = fail; }
void fail_buffer_play(bool fail) { data().fail_play = fail; }
void fail_status(bool fail) { data().fail_status = fail; }
void refuse_primary_rate(std::uint32_t rate) { data().refused_rate = rate; }

void finish_sound(int buffer) {
    // This ends playback at once, whatever the fake time is. Released and unknown ids are ignored.
    if (sound_buffer_state* b = find(buffer)) b->playing = false;
}

const sound_state& sound() { return data().state; }
const std::vector<sound_buffer_state>& sound_buffers() { return data().buffers; }

void forget_released_sounds() {
    // Only released records go, and next_id stays as it is, so the ids that remain keep their
    // order and are never handed out twice.
    std::erase_if(data().buffers, [](const sound_buffer_state& b) { return b.released; });
    data().buffers.shrink_to_fit();
}

int live_sound_buffers() {
    return static_cast<int>(std::count_if(data().buffers.begin(), data().buffers.end(),
                                          [](const sound_buffer_state& b) { return !b.released; }));
}
void fail_video_service(bool fail) { data().video_service_fails = fail; }
void set_video_playable(bool playable) { data().video_playable = playable; }

void set_video_length(std::uint32_t ms) { data().video_length = ms; }

void end_video() {
    // When nothing plays this posts nothing. Otherwise it behaves like the video reaching its own
    // end.
    if (data().videos_playing == 0) return;
    finish_video();
}

const std::vector<std::string>& videos_started() { return data().videos; }
void forget_videos_started() { data().videos.clear(); }
int video_frees() { return data().frees; }

void reset() {
    reset_window();
    reset_display();
    reset_sound();
    reset_files();
}

}  // namespace headless

using headless::data;
using headless::find;

bool sound_create() {
    if (data().fail_create) return false;
    data().state.created = true;
    return true;
}

void sound_release() { data().state.created = false; }

bool sound_create_primary() {
    if (data().fail_primary || !data().state.created) return false;
    data().state.primary = true;
    return true;
}

void sound_release_primary() { data().state.primary = false; }

bool sound_set_primary_format(const wave_format& format) {
    if (!data().state.primary || data().fail_format) return false;
    // This needs a primary buffer. Accepted formats are appended in call order so tests can check
    // every attempt, and a refused rate leaves no record.
    if (data().refused_rate != 0 && format.samples_per_second == data().refused_rate) return false;
    data().state.primary_formats.push_back(format);
    return true;
}

sound_buffer sound_create_buffer(const wave_format& format, std::uint32_t bytes) {
    // This needs the device but not the primary buffer. The data starts zeroed, and the id is read
    // back from the vector because b was moved into it.
    if (data().fail_buffer || !data().state.created) return 0;
    headless::sound_buffer_state b;
    b.id = data().next_id++;
    b.format = format;
    b.data.assign(bytes, 0);
    data().buffers.push_back(std::move(b));
    return data().buffers.back().id;
}

void* sound_lock(sound_buffer buffer, std::uint32_t bytes) {
    headless::sound_buffer_state* b = find(buffer);
    // The lock fails when more bytes are asked for than the buffer holds. It always returns the
    // start of the buffer, so writes land in data directly.
    if (!b || data().fail_lock || bytes > b->data.size()) return nullptr;
    return b->data.data();
}

// There is nothing to do, since sound_lock hands out the buffer's own storage.
void sound_unlock(sound_buffer) {}

void sound_set_volume(sound_buffer buffer, std::int32_t volume) {
    if (auto* b = find(buffer)) b->volume = volume;
}

void sound_set_pan(sound_buffer buffer, std::int32_t pan) {
    if (auto* b = find(buffer)) b->pan = pan;
}

bool sound_play(sound_buffer buffer, bool looping) {
    headless::sound_buffer_state* b = find(buffer);
    if (!b || data().fail_play) return false;
    b->playing = true;
    b->looping = looping;
    // Playing again restarts the timer from the current fake time.
    b->started_at = time_ms();
    return true;
}

bool sound_get_status(sound_buffer buffer, std::uint32_t& status) {
    headless::sound_buffer_state* b = find(buffer);
    if (!b || data().fail_status) return false;
    // A one-shot buffer stops here, lazily, once fake time passes its length; the unsigned
    // subtraction keeps this right across a clock wrap. For example, a buffer started at 1000 with
    // a length of 2000 reports stopped from 3000 on. A looping buffer never stops here.
    if (b->playing && !b->looping && time_ms() - b->started_at >= headless::length_ms(*b)) b->playing = false;
    status = 0;
    if (b->playing) status |= SOUND_STATUS_PLAYING;
    if (b->playing && b->looping) status |= SOUND_STATUS_LOOPING;
    return true;
}

void sound_stop(sound_buffer buffer) {
    if (auto* b = find(buffer)) b->playing = false;
}

void sound_release_buffer(sound_buffer buffer) {
    // The record stays, marked released, so tests can still read it until forget_released_sounds.
    if (auto* b = find(buffer)) {
        b->playing = false;
        b->released = true;
    }
}

bool video_service_ready() {
    if (!data().video_service_fails) return true;
    // The failure text is stored where last_error reads it.
    headless::window_data().error = "the video service is not usable";
    return false;
}

bool video_start(window_handle, const char* path, int, int, int, int, video_handle& out) {
    headless::media_data& d = data();
    // Each call records its path, failed ones too, with a null path recorded as an empty string.
    d.videos.emplace_back(path ? path : "");
    out = 0;
    if (!d.video_playable) return false;
    // Only the newest video's end may fire. With a length of 0 no end is scheduled, and the video
    // plays until end_video, video_free or the mouse filter ends it.
    headless::cancel_scheduled_end();
    d.videos_playing = 1;
    if (d.video_length > 0) {
        d.end_scheduled = true;
        d.end_at = time_ms() + d.video_length;
        headless::post_at(d.end_at, WM_VIDEO_NOTIFY, 0, 2);
    }
    // The handle is the count of recorded starts, so it is never 0, which means failure.
    out = static_cast<video_handle>(d.videos.size());
    return true;
}

void video_free(video_handle& video) {
    // Freeing cancels a pending end and posts none, unlike finish_video.
    headless::cancel_scheduled_end();
    ++data().frees;
    data().videos_playing = 0;
    video = 0;
}

bool video_is_playing(video_handle video) { return video != 0 && data().videos_playing != 0; }

}  // namespace plat
