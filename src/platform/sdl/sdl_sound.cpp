// SDL sound: our own mixer in the audio callback. Every secondary buffer
// plays at its own rate into one 16-bit stereo stream; the game learns that a
// one-shot has finished by polling its status.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/mixer.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_video.h"

namespace plat {
namespace {

constexpr int requested_rate = 44100;
constexpr Uint16 callback_frames = 1024;
constexpr std::uint32_t mix_chunk_frames = 512;
constexpr std::uint32_t largest_buffer = 0x0FFFFFFF;

struct buffer_slot {
    std::vector<std::uint8_t> data;
    mixer::voice voice;
    std::int32_t volume = 0, pan = 0;
    bool used = false, locked = false;
};

// The video's sound, drained by the callback from a ring of stereo frames.
struct sound_stream {
    std::vector<std::int16_t> ring;
    std::uint32_t capacity = 0;  // frames
    std::uint64_t written = 0, played = 0;
    bool open = false;
};

struct audio_state {
    SDL_AudioDeviceID device = 0;
    std::uint32_t output_rate = requested_rate;
    std::uint32_t device_frames = 0;
    sound_stream stream;
    bool primary = false;
    wave_format primary_format{};
    std::vector<buffer_slot> slots;  // buffer n is slot n - 1
    std::array<std::int32_t, 2 * mix_chunk_frames> sum{};
};

audio_state& audio() {
    static audio_state a;
    return a;
}

// Holds the audio device's lock, which the callback runs under, for a scope.
class device_lock {
public:
    device_lock() { SDL_LockAudioDevice(audio().device); }
    ~device_lock() { SDL_UnlockAudioDevice(audio().device); }
    device_lock(const device_lock&) = delete;
    device_lock& operator=(const device_lock&) = delete;
};

buffer_slot* find(sound_buffer buffer) {
    auto& slots = audio().slots;
    if (!audio().device || buffer < 1 || buffer > static_cast<int>(slots.size())) return nullptr;
    buffer_slot& slot = slots[static_cast<std::size_t>(buffer - 1)];
    return slot.used ? &slot : nullptr;
}

// Adds what the video's sound has waiting, up to `frames`; a ring run dry
// adds nothing and the sound clock stands still.
void mix_stream(std::int32_t* sum, std::uint32_t frames) {
    sound_stream& s = audio().stream;
    if (!s.open) return;
    const std::uint64_t waiting = s.written - s.played;
    const std::uint32_t count = static_cast<std::uint32_t>(std::min<std::uint64_t>(waiting, frames));
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>((s.played + i) % s.capacity) * 2;
        sum[2 * i] += s.ring[at];
        sum[2 * i + 1] += s.ring[at + 1];
    }
    s.played += count;
}

void SDLCALL fill_stream(void*, Uint8* stream, int length) {
    audio_state& a = audio();
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    std::uint32_t frames = static_cast<std::uint32_t>(length) / (2 * sizeof(std::int16_t));
    while (frames > 0) {
        const std::uint32_t chunk = std::min(frames, mix_chunk_frames);
        std::fill(a.sum.begin(), a.sum.end(), 0);
        for (buffer_slot& slot : a.slots)
            if (slot.used && !slot.locked) mixer::mix_into(a.sum.data(), chunk, slot.voice);
        mix_stream(a.sum.data(), chunk);
        mixer::clip_to_16(a.sum.data(), out, 2 * chunk);
        out += 2 * chunk;
        frames -= chunk;
    }
}

void apply_levels(buffer_slot& slot) {
    const mixer::channel_gains gains = mixer::gains_of(slot.volume, slot.pan);
    device_lock lock;
    slot.voice.gains = gains;
}

}  // namespace

namespace sdl {

bool sound_stream_open(std::uint32_t capacity_frames) {
    audio_state& a = audio();
    if (!a.device || capacity_frames == 0) return false;
    std::vector<std::int16_t> ring(static_cast<std::size_t>(capacity_frames) * 2);
    device_lock lock;
    a.stream.ring.swap(ring);  // the old ring, if any, is freed after the lock is let go
    a.stream.capacity = capacity_frames;
    a.stream.written = a.stream.played = 0;
    a.stream.open = true;
    return true;
}

void sound_stream_close() {
    std::vector<std::int16_t> ring;
    if (!audio().device) return;
    device_lock lock;
    audio().stream.open = false;
    audio().stream.capacity = 0;
    audio().stream.ring.swap(ring);
}

std::uint32_t sound_stream_room() {
    if (!audio().device) return 0;
    device_lock lock;
    const sound_stream& s = audio().stream;
    return s.open ? s.capacity - static_cast<std::uint32_t>(s.written - s.played) : 0;
}

std::uint32_t sound_stream_write(const std::int16_t* frames, std::uint32_t count) {
    if (!audio().device) return 0;
    device_lock lock;
    sound_stream& s = audio().stream;
    if (!s.open) return 0;
    count = std::min(count, s.capacity - static_cast<std::uint32_t>(s.written - s.played));
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>((s.written + i) % s.capacity) * 2;
        s.ring[at] = frames[2 * i];
        s.ring[at + 1] = frames[2 * i + 1];
    }
    s.written += count;
    return count;
}

sound_stream_position sound_stream_where() {
    if (!audio().device) return {};
    device_lock lock;
    return {audio().stream.written, audio().stream.played};
}

std::uint32_t sound_output_rate() { return audio().device ? audio().output_rate : 0; }
std::uint32_t sound_device_frames() { return audio().device ? audio().device_frames : 0; }

}  // namespace sdl

bool sound_create() {
    if (audio().device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = requested_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = callback_frames;
    wanted.callback = fill_stream;
    SDL_AudioSpec got{};
    // SDL converts sample format and channels; the rate is whatever the device
    // prefers, and every buffer is resampled to it.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0 || got.freq <= 0) {
        if (device) SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audio_state& a = audio();
    a.device = device;
    a.output_rate = static_cast<std::uint32_t>(got.freq);
    a.device_frames = got.samples;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void sound_release() {
    audio_state& a = audio();
    if (!a.device) return;
    sdl::stop_video_for_release();
    SDL_CloseAudioDevice(a.device);  // the callback has stopped when this returns
    a.device = 0;
    a.stream = sound_stream{};
    a.primary = false;
    a.slots.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool sound_create_primary() {
    if (!audio().device) return false;
    audio().primary = true;
    return true;
}

void sound_release_primary() { audio().primary = false; }

// The stream's own format stays what the device gave; the primary only keeps
// the last format it was told, as a check that the format is playable.
bool sound_set_primary_format(const wave_format& format) {
    if (!audio().primary || !mixer::playable_format(format)) return false;
    audio().primary_format = format;
    return true;
}

sound_buffer sound_create_buffer(const wave_format& format, std::uint32_t bytes) {
    audio_state& a = audio();
    if (!a.device || !mixer::playable_format(format)) return 0;
    if (bytes < format.block_align || bytes > largest_buffer) return 0;
    buffer_slot slot;
    slot.data.assign(bytes, format.bits_per_sample == 8 ? 0x80 : 0);
    slot.voice = mixer::make_voice(format, slot.data.data(), bytes, a.output_rate);
    slot.used = true;
    auto free_slot = std::find_if(a.slots.begin(), a.slots.end(), [](const buffer_slot& s) { return !s.used; });
    std::vector<std::uint8_t> old_data;
    device_lock lock;
    if (free_slot != a.slots.end()) {
        old_data.swap(free_slot->data);  // freed after the lock is let go
        *free_slot = std::move(slot);
        return static_cast<sound_buffer>(free_slot - a.slots.begin()) + 1;
    }
    a.slots.push_back(std::move(slot));  // moving a slot keeps its samples where they are
    return static_cast<sound_buffer>(a.slots.size());
}

void* sound_lock(sound_buffer buffer, std::uint32_t bytes) {
    buffer_slot* slot = find(buffer);
    if (!slot || bytes > slot->data.size()) return nullptr;
    device_lock lock;
    slot->locked = true;  // the callback leaves it alone while the game writes
    return slot->data.data();
}

void sound_unlock(sound_buffer buffer) {
    if (buffer_slot* slot = find(buffer)) {
        device_lock lock;
        slot->locked = false;
    }
}

void sound_set_volume(sound_buffer buffer, std::int32_t volume) {
    if (buffer_slot* slot = find(buffer)) {
        slot->volume = std::clamp(volume, mixer::level_silent, 0);
        apply_levels(*slot);
    }
}

void sound_set_pan(sound_buffer buffer, std::int32_t pan) {
    if (buffer_slot* slot = find(buffer)) {
        slot->pan = std::clamp(pan, -mixer::pan_limit, mixer::pan_limit);
        apply_levels(*slot);
    }
}

bool sound_play(sound_buffer buffer, bool looping) {
    buffer_slot* slot = find(buffer);
    if (!slot) return false;
    device_lock lock;
    slot->voice.playing = true;
    slot->voice.looping = looping;
    return true;
}

bool sound_get_status(sound_buffer buffer, std::uint32_t& status) {
    buffer_slot* slot = find(buffer);
    if (!slot) return false;
    device_lock lock;
    status = 0;
    if (slot->voice.playing) status |= SOUND_STATUS_PLAYING;
    if (slot->voice.playing && slot->voice.looping) status |= SOUND_STATUS_LOOPING;
    return true;
}

void sound_stop(sound_buffer buffer) {
    if (buffer_slot* slot = find(buffer)) {
        device_lock lock;
        slot->voice.playing = false;
    }
}

void sound_release_buffer(sound_buffer buffer) {
    buffer_slot* slot = find(buffer);
    if (!slot) return;
    std::vector<std::uint8_t> old_data;
    {
        device_lock lock;
        slot->used = false;
        slot->locked = false;
        slot->voice = mixer::voice{};
        old_data.swap(slot->data);
    }
}

}  // namespace plat
