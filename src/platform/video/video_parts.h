#pragma once
// The decoder's insides, shared by its files: the container and its reader,
// one packet queue and codec per stream, the picture ready to be shown with
// its converter, and the resampled sound waiting to be taken.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/video/video_decoder.h"

namespace plat::video {

// Where the file's bytes come from: a source, or memory.
struct byte_reader {
    byte_source source;  // used when it can read
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::int64_t at = 0;
};

// One stream of the file: its packets read ahead and its codec.
struct stream_decoder {
    int index = -1;  // in the container; -1: not decoded
    AVCodecContext* codec = nullptr;
    AVRational time_base{1, 1};
    std::int64_t start = 0;  // the stream's first time stamp
    std::deque<AVPacket*> queue;
    std::size_t queued_bytes = 0;
    bool flushed = false;  // the codec was told the stream ended
    bool ended = false;    // nothing more comes out of the codec
};

struct decoder::parts {
    output_format format;
    byte_reader reader;
    AVIOContext* io = nullptr;
    AVFormatContext* container = nullptr;
    AVPacket* packet = nullptr;
    bool file_ended = false;

    stream_decoder pictures;
    AVFrame* picture = nullptr;  // the picture ready to be shown, when `picture_ready`
    bool picture_ready = false;
    double picture_time = 0, frame_time = 1.0 / 15, next_time = 0;
    int decoded = 0;
    SwsContext* scaler = nullptr;

    stream_decoder sound;
    AVFrame* sound_frame = nullptr;
    SwrContext* resampler = nullptr;
    AVChannelLayout resampler_layout{};  // what the resampler was made for
    int resampler_rate = 0, resampler_format = -1;
    bool resampler_flushed = false;
    std::vector<std::int16_t> resampled;  // stereo frames waiting to be taken
    std::size_t resampled_taken = 0;      // frames of it already taken
    double resampled_time = 0;            // the time of its first frame

    parts() = default;
    ~parts();
    parts(const parts&) = delete;
    parts& operator=(const parts&) = delete;
};

// What taking a frame out of a stream's codec came to.
enum class received { frame, needs_packets, ended };

// Takes the next frame out of the stream's codec into `frame`, feeding it
// the queued packets, reading more on demand and telling it the end once the
// file has ended. A packet the codec refuses is skipped. Bounded: it may
// answer `needs_packets` while the file still holds some.
received receive_frame(decoder::parts& p, stream_decoder& s, AVFrame* frame);
// Decodes the next picture when none is ready; true with its time when one is.
bool ready_picture(decoder::parts& p, double& time);
// The time in seconds of a frame's time stamp in its stream.
double seconds_of(const stream_decoder& s, std::int64_t stamp);
// Frees a stream's queued packets and codec.
void close_stream(stream_decoder& s);

}  // namespace plat::video
