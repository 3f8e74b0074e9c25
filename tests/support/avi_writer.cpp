/*
 * Checks an avi_video, then encodes it entirely in memory: an AVI muxer writes through custom
 * write and seek callbacks into a byte vector, an MPEG-4 encoder takes RGB565 pictures converted
 * to YUV 4:2:0, and a PCM encoder takes the interleaved samples. One encoding object owns every
 * FFmpeg handle and the failure reason, so any step can simply return false and the destructor
 * frees whatever was made. The steps run in a fixed order: container, encoders, header,
 * interleaved pictures and sound pieces, encoder drains, trailer. write_avi_bytes leaves the
 * output empty on failure, and write_avi opens the file only after a complete encode.
 */
#include "support/avi_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace fixture {
namespace {

// largest_side bounds width and height in problem_with; io_buffer_bytes sizes the AVIO buffer the
// muxer fills before calling sink_write.
constexpr int largest_side = 4096;
constexpr int io_buffer_bytes = 1 << 16;

// The muxer writes, and goes back to patch the headers, into a growing vector.
struct memory_sink {
    std::vector<std::uint8_t>* bytes;
    // The current write position, which sink_seek can move back so that later writes overwrite
    // earlier bytes instead of appending.
    std::size_t at = 0;
};

// Copies at the current position and grows the vector only when a write runs past its end, so
// rewriting a header after a seek back keeps the size. Example: 100 bytes at position 40 of a
// 120-byte vector give end 140, a resize to 140, and position 140.
int sink_write(void* opaque, std::uint8_t* data, int size) {
    auto* sink = static_cast<memory_sink*>(opaque);
    const std::size_t end = sink->at + static_cast<std::size_t>(size);
    if (end > sink->bytes->size()) sink->bytes->resize(end);
    std::memcpy(sink->bytes->data() + sink->at, data, static_cast<std::size_t>(size));
    sink->at = end;
    return size;
}

// An AVSEEK_SIZE query is answered with the vector's size. Otherwise the low two bits of whence
// choose the base: start, current position or end. A target past the end is accepted, and the next
// write's resize fills the gap. A negative target is refused with EINVAL.
std::int64_t sink_seek(void* opaque, std::int64_t offset, int whence) {
    auto* sink = static_cast<memory_sink*>(opaque);
    const auto size = static_cast<std::int64_t>(sink->bytes->size());
    if (whence & AVSEEK_SIZE) return size;
    std::int64_t target = offset;
    if ((whence & 3) == SEEK_CUR) target += static_cast<std::int64_t>(sink->at);
    if ((whence & 3) == SEEK_END) target += size;
    if (target < 0) return AVERROR(EINVAL);
    sink->at = static_cast<std::size_t>(target);
    return target;
}

std::string ffmpeg_words(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Everything one writing holds, released in one place whatever step failed.
struct encoding {
    memory_sink sink;
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* picture_codec = nullptr;
    AVCodecContext* sound_codec = nullptr;
    AVStream* picture_stream = nullptr;
    AVStream* sound_stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    // Set by fail and read by write_avi_bytes to report why writing stopped.
    std::string why;

    explicit encoding(std::vector<std::uint8_t>& out) : sink{&out} {}
    // Runs whatever state was reached, because every member starts null and the free calls take
    // null handles. The AVIO buffer is freed through the context before the context itself. The
    // format context is freed last and does not release the custom io its pb points at.
    ~encoding() {
        av_frame_free(&picture);
        av_frame_free(&sound);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        avcodec_free_context(&picture_codec);
        avcodec_free_context(&sound_codec);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
        avformat_free_context(format);
    }
    encoding(const encoding&) = delete;
    encoding& operator=(const encoding&) = delete;

    // Stores the reason, with FFmpeg's wording appended for a nonzero code, and returns false so
    // that callers can write return e.fail(...).
    bool fail(const std::string& what, int code = 0) {
        why = code ? what + ": " + ffmpeg_words(code) : what;
        return false;
    }
};

// Checks every limit before any FFmpeg call and returns the first broken rule as text, or an empty
// string when the video can be written. Picture limits apply only when frames are asked for, so a
// sound-only video may leave width, height and draw unset. The frame rate is always checked,
// because it also sizes the sound pieces. The sides must be even for the 4:2:0 pictures. For the
// sample count, 44 samples in 2 channels pass and 45 do not.
std::string problem_with(const avi_video& v) {
    const bool has_sound = !v.sound.samples.empty();
    if (v.frame_count < 0 || v.frame_count > 100000) return "the frame count must be from 0 to 100000";
    if (v.frame_count == 0 && !has_sound) return "a video needs frames or sound";
    if (v.frame_count > 0) {
        if (v.width < 2 || v.height < 2 || v.width > largest_side || v.height > largest_side || v.width % 2 ||
            v.height % 2)
            return "the width and height must be even numbers from 2 to 4096";
        if (!v.draw) return "the frames need a draw function";
    }
    if (v.frames_per_second < 1 || v.frames_per_second > 120) return "the frame rate must be from 1 to 120";
    if (v.quantizer < 2 || v.quantizer > 31) return "the quantizer must be from 2 to 31";
    if (has_sound) {
        if (v.sound.channels != 1 && v.sound.channels != 2) return "the sound must have 1 or 2 channels";
        if (v.sound.rate < 1000 || v.sound.rate > 192000) return "the sound rate must be from 1000 to 192000";
        if (v.sound.samples.size() % static_cast<std::size_t>(v.sound.channels) != 0)
            return "the sound's samples must be whole frames of its channels";
    }
    return "";
}

// Sets write flag 1 and both callbacks so the muxer can seek back and patch sizes. BITEXACT is set
// for repeatable bytes. The one packet that every encode call reuses is also allocated here.
bool open_container(encoding& e) {
    int code = avformat_alloc_output_context2(&e.format, nullptr, "avi", nullptr);
    if (code < 0) return e.fail("no AVI writer", code);
    e.format->flags |= AVFMT_FLAG_BITEXACT;
    auto* buffer = static_cast<unsigned char*>(av_malloc(io_buffer_bytes));
    if (!buffer) return e.fail("out of memory");
    e.io = avio_alloc_context(buffer, io_buffer_bytes, 1, &e.sink, nullptr, sink_write, sink_seek);
    if (!e.io) {
        // avio_alloc_context failed, so the buffer has no owner yet and must be freed here.
        av_free(buffer);
        return e.fail("out of memory");
    }
    e.format->pb = e.io;
    e.packet = av_packet_alloc();
    return e.packet ? true : e.fail("out of memory");
}

// An encoder of one codec, opened with its settings made by `set_up`.
template <typename SetUp>
bool open_encoder(encoding& e, AVCodecID id, AVCodecContext*& codec, AVStream*& stream, SetUp set_up) {
    const AVCodec* encoder = avcodec_find_encoder(id);
    if (!encoder) return e.fail(std::string("no encoder for ") + avcodec_get_name(id));
    codec = avcodec_alloc_context3(encoder);
    stream = avformat_new_stream(e.format, nullptr);
    if (!codec || !stream) return e.fail("out of memory");
    // One thread and the bit-exact flag make the output repeatable. set_up runs after them and may
    // change any setting before the codec opens.
    codec->thread_count = 1;
    codec->flags |= AV_CODEC_FLAG_BITEXACT;
    set_up(*codec);
    int code = avcodec_open2(codec, encoder, nullptr);
    if (code < 0) return e.fail(std::string("the ") + avcodec_get_name(id) + " encoder refused its settings", code);
    // The stream starts with the codec's time base. encode still rescales each packet, because the
    // muxer may pick its own stream time base when the header is written.
    stream->time_base = codec->time_base;
    code = avcodec_parameters_from_context(stream->codecpar, codec);
    return code < 0 ? e.fail("cannot describe a stream", code) : true;
}

bool open_picture_encoder(encoding& e, const avi_video& v) {
    // The time base is one frame, so a picture's pts is its index. Setting gop_size to the frame
    // rate puts a keyframe every second. With no B-frames, packets leave in input order. QSCALE
    // with global_quality = FF_QP2LAMBDA * quantizer fixes the quantizer instead of aiming at a
    // bit rate.
    auto set_up = [&](AVCodecContext& c) {
        c.width = v.width;
        c.height = v.height;
        c.pix_fmt = AV_PIX_FMT_YUV420P;
        c.time_base = {1, v.frames_per_second};
        c.framerate = {v.frames_per_second, 1};
        c.gop_size = v.frames_per_second;
        c.max_b_frames = 0;
        c.flags |= AV_CODEC_FLAG_QSCALE;
        c.global_quality = FF_QP2LAMBDA * v.quantizer;
    };
    if (!open_encoder(e, AV_CODEC_ID_MPEG4, e.picture_codec, e.picture_stream, set_up)) return false;
    // Converts at the same size from little-endian RGB565 to YUV 4:2:0, with point sampling and
    // bit-exact rounding so the pictures repeat exactly.
    e.scaler = sws_getContext(v.width, v.height, AV_PIX_FMT_RGB565LE, v.width, v.height, AV_PIX_FMT_YUV420P,
                              SWS_POINT | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    e.picture = av_frame_alloc();
    if (!e.scaler || !e.picture) return e.fail("out of memory");
    e.picture->format = AV_PIX_FMT_YUV420P;
    e.picture->width = v.width;
    e.picture->height = v.height;
    // Allocates the planes once; put_picture reuses them for every picture.
    const int code = av_frame_get_buffer(e.picture, 0);
    return code < 0 ? e.fail("out of memory", code) : true;
}

bool open_sound_encoder(encoding& e, const avi_sound& s) {
    // The time base is one sample, so a piece's pts is the index of its first sample frame. The
    // channel layout is the default one for 1 or 2 channels.
    auto set_up = [&](AVCodecContext& c) {
        c.sample_fmt = AV_SAMPLE_FMT_S16;
        c.sample_rate = s.rate;
        av_channel_layout_default(&c.ch_layout, s.channels);
        c.time_base = {1, s.rate};
    };
    if (!open_encoder(e, AV_CODEC_ID_PCM_S16LE, e.sound_codec, e.sound_stream, set_up)) return false;
    e.sound = av_frame_alloc();
    return e.sound ? true : e.fail("out of memory");
}

// Hands a frame (null: the end) to an encoder and writes what comes out.
bool encode(encoding& e, AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    // A null frame starts draining, and the loop then runs until EOF, writing every packet still
    // held. EAGAIN means the encoder wants more input. Each packet is rescaled to the stream's
    // time base and tagged with the stream before av_interleaved_write_frame orders the packets of
    // both streams by time.
    int code = avcodec_send_frame(codec, frame);
    if (code < 0) return e.fail("the encoder refused a frame", code);
    for (;;) {
        code = avcodec_receive_packet(codec, e.packet);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
        if (code < 0) return e.fail("the encoder failed", code);
        av_packet_rescale_ts(e.packet, codec->time_base, stream->time_base);
        e.packet->stream_index = stream->index;
        code = av_interleaved_write_frame(e.format, e.packet);
        if (code < 0) return e.fail("cannot write a packet", code);
    }
}

// pixels is reused across frames. assign resizes it and zeroes it, so draw starts from an all-zero
// picture of width * height. A draw that resizes it is refused before sws_scale reads it.
// av_frame_make_writable is called in case the encoder still references the previous picture's
// planes. The pitch is width * 2 bytes, so a width of 640 gives 1280.
bool put_picture(encoding& e, const avi_video& v, int index, std::vector<std::uint16_t>& pixels) {
    const std::size_t count = static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height);
    pixels.assign(count, 0);
    v.draw(index, pixels);
    if (pixels.size() != count) return e.fail("the draw function changed the picture's size");
    int code = av_frame_make_writable(e.picture);
    if (code < 0) return e.fail("out of memory", code);
    const std::uint8_t* rows[1] = {reinterpret_cast<const std::uint8_t*>(pixels.data())};
    const int pitch[1] = {v.width * 2};
    sws_scale(e.scaler, rows, pitch, 0, v.height, e.picture->data, e.picture->linesize);
    e.picture->pts = index;
    return encode(e, e.picture_codec, e.picture_stream, e.picture);
}

// Sound goes out in pieces of one picture's length, sample frames
// [first, first + count).
bool put_sound(encoding& e, const avi_sound& s, std::size_t first, std::size_t count) {
    // The frame is unreferenced and given a fresh buffer on every call, because the last piece can
    // be shorter. The S16 samples are interleaved in one plane. Example, stereo with first 735 and
    // count 735: samples 1470 to 2939 are copied, 2940 bytes.
    av_frame_unref(e.sound);
    e.sound->format = AV_SAMPLE_FMT_S16;
    e.sound->sample_rate = s.rate;
    e.sound->nb_samples = static_cast<int>(count);
    int code = av_channel_layout_copy(&e.sound->ch_layout, &e.sound_codec->ch_layout);
    if (code >= 0) code = av_frame_get_buffer(e.sound, 0);
    if (code < 0) return e.fail("out of memory", code);
    const std::size_t channels = static_cast<std::size_t>(s.channels);
    std::memcpy(e.sound->data[0], s.samples.data() + first * channels, count * channels * sizeof(std::int16_t));
    e.sound->pts = static_cast<std::int64_t>(first);
    return encode(e, e.sound_codec, e.sound_stream, e.sound);
}

bool put_streams(encoding& e, const avi_video& v) {
    const avi_sound& s = v.sound;
    const std::size_t sound_frames = e.sound_codec ? s.samples.size() / static_cast<std::size_t>(s.channels) : 0;
    // A piece holds one picture's worth of sample frames, rate / frames_per_second; 22050 at 15
    // gives 1470.
    const std::size_t piece = static_cast<std::size_t>(s.rate / v.frames_per_second > 0 ? s.rate / v.frames_per_second : 1);
    std::vector<std::uint16_t> pixels;
    std::size_t sound_at = 0;
    // The loop runs until both streams are used up, so sound longer than the pictures continues
    // alone, and a sound-only video loops for sound only. Example, 15 fps with 2 frames and 4000
    // mono samples: indices 0, 1 and 2 carry 1470, 1470 and 1060 samples, with pictures only at 0
    // and 1.
    for (int index = 0; index < v.frame_count || sound_at < sound_frames; ++index) {
        if (index < v.frame_count && !put_picture(e, v, index, pixels)) return false;
        if (sound_at < sound_frames) {
            const std::size_t count = std::min(piece, sound_frames - sound_at);
            if (!put_sound(e, s, sound_at, count)) return false;
            sound_at += count;
        }
    }
    // Each open encoder is drained with a null frame so its last packets reach the file before the
    // trailer.
    if (e.picture_codec && !encode(e, e.picture_codec, e.picture_stream, nullptr)) return false;
    if (e.sound_codec && !encode(e, e.sound_codec, e.sound_stream, nullptr)) return false;
    return true;
}

// Encoders open only for the streams the video has. Both must exist before the header, which
// describes every stream. The trailer lets the muxer seek back through sink_seek to complete the
// file.
bool write_everything(encoding& e, const avi_video& v) {
    if (!open_container(e)) return false;
    if (v.frame_count > 0 && !open_picture_encoder(e, v)) return false;
    if (!v.sound.samples.empty() && !open_sound_encoder(e, v.sound)) return false;
    int code = avformat_write_header(e.format, nullptr);
    if (code < 0) return e.fail("cannot write the AVI header", code);
    if (!put_streams(e, v)) return false;
    code = av_write_trailer(e.format);
    return code < 0 ? e.fail("cannot finish the AVI file", code) : true;
}

// error is optional, and a null pointer skips the report.
void tell(std::string* error, const std::string& why) {
    if (error) *error = why;
}

}  // namespace

// out is bound to the sink, so the muxer's bytes land in it directly. It is cleared first and
// again on failure, so a failed write leaves it empty. Success reports an empty error string.
bool write_avi_bytes(std::vector<std::uint8_t>& out, const avi_video& video, std::string* error) {
    out.clear();
    const std::string problem = problem_with(video);
    if (!problem.empty()) {
        tell(error, problem);
        return false;
    }
    encoding e(out);
    if (!write_everything(e, video)) {
        out.clear();
        tell(error, e.why);
        return false;
    }
    tell(error, "");
    return true;
}

// The video is encoded fully in memory before the file is opened, so a video that fails to encode
// never creates or truncates the path. Both fwrite and fclose must succeed, since fclose can
// report buffered write errors. A failed encode keeps the reason given by write_avi_bytes.
bool write_avi(const std::string& path, const avi_video& video, std::string* error) {
    std::vector<std::uint8_t> bytes;
    if (!write_avi_bytes(bytes, video, error)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = file && std::fclose(file) == 0;
    if (!written || !closed) {
        tell(error, "cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace fixture
