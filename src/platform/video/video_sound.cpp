// The sound: decoded a frame at a time and resampled to 16-bit stereo at the
// output's rate, handed out in pieces as the player has room for them.
#include <algorithm>
#include <cstring>

#include "platform/video/video_decoder.h"
#include "platform/video/video_parts.h"

namespace plat::video {
namespace {

constexpr int most_frames_looked_at = 16;

bool acceptable(const AVFrame& f) {
    return f.ch_layout.nb_channels >= 1 && f.ch_layout.nb_channels <= most_channels &&
           f.sample_rate >= lowest_sound_rate && f.sample_rate <= highest_sound_rate && f.nb_samples >= 1 &&
           f.nb_samples <= most_samples_in_a_frame && f.format >= 0 &&
           av_get_bytes_per_sample(static_cast<AVSampleFormat>(f.format)) > 0;
}

// The frame's channel layout, or the usual one for its channel count when
// the file names none.
AVChannelLayout layout_of(const AVFrame& f) {
    AVChannelLayout layout{};
    if (f.ch_layout.order != AV_CHANNEL_ORDER_NATIVE || av_channel_layout_copy(&layout, &f.ch_layout) < 0)
        av_channel_layout_default(&layout, f.ch_layout.nb_channels);
    return layout;
}

// Makes the resampler anew when a frame's layout, format or rate differ
// from what it was made for.
bool ready_resampler(decoder::parts& p, const AVFrame& f) {
    AVChannelLayout in = layout_of(f);
    if (p.resampler && f.sample_rate == p.resampler_rate && f.format == p.resampler_format &&
        av_channel_layout_compare(&in, &p.resampler_layout) == 0) {
        av_channel_layout_uninit(&in);
        return true;
    }
    swr_free(&p.resampler);
    av_channel_layout_uninit(&p.resampler_layout);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    int code = swr_alloc_set_opts2(&p.resampler, &stereo, AV_SAMPLE_FMT_S16, p.format.sound_rate, &in,
                                   static_cast<AVSampleFormat>(f.format), f.sample_rate, 0, nullptr);
    // Mono sound is heard at its own level on both sides, as the game's own
    // mono buffers are, not 3 dB down as a centre channel would be.
    const double both_sides_whole[2] = {1.0, 1.0};
    if (code >= 0 && in.nb_channels == 1) code = swr_set_matrix(p.resampler, both_sides_whole, 1);
    if (code >= 0) code = swr_init(p.resampler);
    p.resampler_layout = in;  // kept, and freed with the parts
    p.resampler_rate = f.sample_rate;
    p.resampler_format = f.format;
    if (code < 0) swr_free(&p.resampler);
    return p.resampler != nullptr;
}

// Resamples `count` frames of `input` (null: what the resampler still
// holds) into the waiting sound; false when nothing came out.
bool resample(decoder::parts& p, const std::uint8_t** input, int count) {
    const int room = swr_get_out_samples(p.resampler, count);
    if (room <= 0) return false;
    p.resampled.resize(static_cast<std::size_t>(room) * 2);
    std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(p.resampled.data())};
    const int got = swr_convert(p.resampler, out, room, input, count);
    p.resampled.resize(static_cast<std::size_t>(std::max(got, 0)) * 2);
    p.resampled_taken = 0;
    return got > 0;
}

double seconds_taken(const decoder::parts& p) {
    return static_cast<double>(p.resampled_taken) / p.format.sound_rate;
}

// Once the stream has ended, what the resampler holds back comes out.
bool flush_resampler(decoder::parts& p) {
    if (p.resampler_flushed || !p.resampler) {
        p.resampler_flushed = true;
        return false;
    }
    p.resampler_flushed = true;
    const double time = p.resampled_time + static_cast<double>(p.resampled.size() / 2) / p.format.sound_rate;
    const bool got = resample(p, nullptr, 0);
    p.resampled_time = time;
    return got;
}

// Fills the waiting sound from the next frame; false when none can come now.
bool resample_next(decoder::parts& p) {
    AVFrame* f = p.sound_frame;
    for (int looked = 0; looked < most_frames_looked_at; ++looked) {
        const received r = receive_frame(p, p.sound, f);
        if (r == received::ended) return flush_resampler(p);
        if (r == received::needs_packets) return false;
        const double time =
            f->best_effort_timestamp != AV_NOPTS_VALUE
                ? seconds_of(p.sound, f->best_effort_timestamp)
                : p.resampled_time + static_cast<double>(p.resampled.size() / 2) / p.format.sound_rate;
        // A frame beyond the bounds, or one the resampler cannot take, is skipped.
        const bool got = acceptable(*f) && ready_resampler(p, *f) &&
                         resample(p, const_cast<const std::uint8_t**>(f->extended_data), f->nb_samples);
        av_frame_unref(f);
        if (got) {
            p.resampled_time = time;
            return true;
        }
    }
    return false;
}

}  // namespace

int decoder::take_sound(std::int16_t* out, int most_frames, double* time) {
    parts& p = *p_;
    if (!p.sound.codec || !out) return 0;
    int written = 0;
    while (written < most_frames) {
        const std::size_t left = p.resampled.size() / 2 - p.resampled_taken;
        if (left == 0) {
            if (!resample_next(p)) break;
            continue;
        }
        if (written == 0 && time) *time = p.resampled_time + seconds_taken(p);
        const std::size_t count = std::min(left, static_cast<std::size_t>(most_frames - written));
        std::memcpy(out + static_cast<std::ptrdiff_t>(written) * 2, p.resampled.data() + p.resampled_taken * 2,
                    count * 2 * sizeof(std::int16_t));
        written += static_cast<int>(count);
        p.resampled_taken += count;
    }
    return written;
}

bool decoder::sound_ended() const {
    const parts& p = *p_;
    if (!p.sound.codec) return true;
    return p.sound.ended && p.resampler_flushed && p.resampled_taken >= p.resampled.size() / 2;
}

}  // namespace plat::video
