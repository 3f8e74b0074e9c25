// VIDEO\*.AVI: a video read from memory through the video service's decoding
// core, every picture decoded and converted, the sound resampled, as the SDL
// backend plays it (the screen made small, so that each input runs fast). A
// refusal at the start and a clean end are clean results; a crash, a
// sanitizer report, an allocation past the fuzzer's limit, or a video that
// stops giving anything without ending is a failure.
#include <vector>

#include "harness.h"
#include "platform/video/video_decoder.h"
#include "support/video_samples.h"

namespace {

namespace video = plat::video;

constexpr int out_width = 96, out_height = 72;
// Larger than every seed's pictures by far; a damaged size beyond it is
// refused as the game refuses one beyond the file bound, without building
// the decoder's tables for it on every packet.
constexpr std::int64_t most_pixels = 320 * 240;
constexpr int most_steps = 20000;
constexpr int most_idle_steps = 64;

fuzz::input avi_bytes(const fixture::avi_video& v) {
    fuzz::input bytes;
    if (!fixture::write_avi_bytes(bytes, v)) fuzz::fail("cannot write a seed");
    return bytes;
}

std::vector<fuzz::input> video_seeds() {
    fixture::avi_video with_mono = fixture::block_video(32, 24, 3, 15);
    with_mono.sound = fixture::steady_sound(22050, 1, 0.2, 5000);
    fixture::avi_video with_stereo = fixture::block_video(48, 32, 5, 10);
    with_stereo.sound = fixture::steady_sound(11025, 2, 0.5, -3000, 7000);
    with_stereo.quantizer = 12;
    fixture::avi_video silent = fixture::block_video(16, 16, 2, 25);
    fixture::avi_video sound_only;
    sound_only.sound = fixture::steady_sound(8000, 1, 0.1, 100);
    return {avi_bytes(with_mono), avi_bytes(with_stereo), avi_bytes(silent), avi_bytes(sound_only)};
}

u64 checksum(const std::vector<u16>& pixels) {
    u64 sum = 0;
    for (const u16 p : pixels) sum = sum * 31 + p;
    return sum;
}

}  // namespace

HEDRAN_FUZZ_TARGET(video_file, video_seeds) {
    fuzz::begin(0);
    video::output_format format;
    format.width = out_width;
    format.height = out_height;
    format.rgb555 = fuzz::pixel_format_for(size) == 15;
    format.sound_rate = 22050;
    format.most_pixels = most_pixels;
    std::unique_ptr<video::decoder> d = video::decoder::open_memory(data, size, format);
    u64 pictures = 0, sound_frames = 0, pixels_seen = 0;
    if (d) {
        std::vector<u16> pixels(static_cast<std::size_t>(out_width) * out_height);
        std::vector<i16> sound(2 * 1024);
        int idle = 0;
        for (int step = 0; step < most_steps && !(d->pictures_ended() && d->sound_ended()); ++step) {
            double time = 0;
            const bool picture = d->next_picture(time);
            if (picture) {
                d->take_picture(pixels.data(), out_width);
                ++pictures;
                pixels_seen = pixels_seen * 7 + checksum(pixels);
            }
            const int frames = d->take_sound(sound.data(), 1024);
            if (frames < 0 || frames > 1024) fuzz::fail("more sound than there was room for");
            sound_frames += static_cast<u64>(frames);
            idle = picture || frames > 0 ? 0 : idle + 1;
            if (idle > most_idle_steps) fuzz::fail("the video stopped giving anything without ending");
        }
    }
    fuzz::note(d ? 1 : 0);
    fuzz::note(pictures);
    fuzz::note(sound_frames);
    fuzz::note(pixels_seen);
    fuzz::end(1);
}
