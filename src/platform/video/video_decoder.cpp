// Opening a video and reading its packets ahead into one queue per stream.
#include "platform/video/video_decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/video/video_parts.h"

namespace plat::video {
namespace {

// The buffer handed to the IO context, so read_bytes is asked for at most this many bytes at a
// time; once the context exists it owns the buffer, and the parts' destructor frees it through
// io->buffer.
constexpr int io_buffer_bytes = 1 << 15;
// Checked in decoder::open before anything is allocated: an output of 8192 x 8192 goes on, while
// 8193 on either side fails with a reason.
constexpr int largest_output_side = 8192;
// Caps the read_packet calls feed_codec makes while its stream's queue stays empty, so a long run
// of the other stream's packets ends the call with needs_packets instead of reading on.
constexpr int most_reads_for_a_frame = 256;
// Each refused frame or fed packet costs receive_frame one step, so damaged data cannot keep it
// looping.
constexpr int most_codec_steps = 256;
// How many times first_picture asks for a picture before the open fails.
constexpr int first_picture_rounds = 8;
// Read ahead stops once each stream has this many packets waiting.
constexpr std::size_t packets_ahead = 16;

// The IO context's read callback. It reads from the byte_source when one has a read function, or
// else from the memory span. For memory it copies whatever is left, up to size: with size 100 and
// at 90, a call asking for 32768 gets 10 bytes and the next call gets end of file.
int read_bytes(void* opaque, std::uint8_t* buffer, int size) {
    byte_reader& r = *static_cast<byte_reader*>(opaque);
    long got = 0;
    if (r.source.read) {
        got = r.source.read(buffer, static_cast<std::size_t>(size));
    } else {
        const std::size_t at = static_cast<std::size_t>(r.at);
        const std::size_t left = at < r.size ? r.size - at : 0;
        got = static_cast<long>(left < static_cast<std::size_t>(size) ? left : static_cast<std::size_t>(size));
        if (got > 0) std::memcpy(buffer, r.bytes + at, static_cast<std::size_t>(got));
    }
    // A count outside 0..size becomes an I/O error and 0 becomes end of file, so r.at moves only
    // by bytes really delivered.
    if (got < 0 || got > size) return AVERROR(EIO);
    if (got == 0) return AVERROR_EOF;
    r.at += got;
    return static_cast<int>(got);
}

// The IO context's seek callback. AVSEEK_SIZE only asks for the length, which a source of unknown
// (negative) size cannot give. Example: size 1000, at 200, SEEK_CUR with offset -50 gives 150. A
// target before 0 or past the end is refused.
std::int64_t seek_bytes(void* opaque, std::int64_t offset, int whence) {
    byte_reader& r = *static_cast<byte_reader*>(opaque);
    const std::int64_t size = r.source.read ? r.source.size : static_cast<std::int64_t>(r.size);
    if (whence & AVSEEK_SIZE) return size < 0 ? AVERROR(ENOSYS) : size;
    std::int64_t target = offset;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: break;
    case SEEK_CUR: target += r.at; break;
    case SEEK_END: target += size; break;
    default: return AVERROR(EINVAL);
    }
    if (target < 0 || (size >= 0 && target > size)) return AVERROR(EINVAL);
    // A source must move its own position before r.at does, so both stay in step; a source with no
    // seek function cannot seek at all. Memory needs only r.at.
    if (r.source.read && !(r.source.seek && r.source.seek(target))) return AVERROR(EIO);
    r.at = target;
    return target;
}

// A file never makes the libraries open another (a playlist, a reference).
int refuse_other_files(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

// The libraries' own messages about damaged files would go to the player's
// terminal; a video that cannot be played simply ends.
void quiet_libraries() { av_log_set_level(AV_LOG_QUIET); }

// Finding the streams decodes a few frames: the decoders doing it keep to
// one thread and to the same bounds as the ones that play.
bool find_stream_info(AVFormatContext& container, std::int64_t most_pixels) {
    // One option dictionary per stream, as avformat_find_stream_info takes them; with no streams
    // it is given null, since the vector's data may then be null.
    std::vector<AVDictionary*> options(container.nb_streams, nullptr);
    const std::string pixels = std::to_string(most_pixels), samples = std::to_string(most_samples_in_a_frame);
    for (AVDictionary*& o : options) {
        av_dict_set(&o, "threads", "1", 0);
        av_dict_set(&o, "max_pixels", pixels.c_str(), 0);
        av_dict_set(&o, "max_samples", samples.c_str(), 0);
    }
    const int code = avformat_find_stream_info(&container, options.empty() ? nullptr : options.data());
    // The call leaves the options it did not use in each dictionary, so every one is freed
    // whatever the result.
    for (AVDictionary*& o : options) av_dict_free(&o);
    return code >= 0;
}

// On any failure this returns a reason and leaves what it allocated in the parts, whose destructor
// frees it; an empty string means success, and decoder::open chains on that.
std::string open_container(decoder::parts& p) {
    quiet_libraries();
    p.packet = av_packet_alloc();
    p.picture = av_frame_alloc();
    p.sound_frame = av_frame_alloc();
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(io_buffer_bytes));
    p.io = buffer ? avio_alloc_context(buffer, io_buffer_bytes, 0, &p.reader, read_bytes, nullptr, seek_bytes) : nullptr;
    // If avio_alloc_context fails, nothing owns the buffer, so it is freed here.
    if (buffer && !p.io) av_free(buffer);
    p.container = avformat_alloc_context();
    if (!p.packet || !p.picture || !p.sound_frame || !p.io || !p.container) return "out of memory";
    p.container->pb = p.io;
    // With custom IO set, avformat does not close pb itself; the parts' destructor frees it.
    p.container->flags |= AVFMT_FLAG_CUSTOM_IO;
    p.container->probesize = probe_bytes;
    p.container->max_analyze_duration = probe_duration_us;
    p.container->max_streams = most_streams;
    p.container->io_open = refuse_other_files;
    // Only the AVI reader ever sees the bytes: anything else is refused by it.
    if (avformat_open_input(&p.container, nullptr, av_find_input_format("avi"), nullptr) < 0)
        return "the file is not an AVI video";  // the container is freed by the failure
    // The bound on pixels is the one open has already clamped.
    if (!find_stream_info(*p.container, p.format.most_pixels)) return "the file's streams cannot be read";
    return "";
}

// A codec context left in s after a failure is freed later by close_stream. The stream's start
// time, or 0 when it has none, is kept so seconds_of counts from the stream's start.
std::string open_codec(stream_decoder& s, const AVStream& stream, std::int64_t most_pixels) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) return std::string("no decoder for ") + avcodec_get_name(stream.codecpar->codec_id);
    s.codec = avcodec_alloc_context3(codec);
    if (!s.codec) return "out of memory";
    if (avcodec_parameters_to_context(s.codec, stream.codecpar) < 0) return "the stream cannot be described";
    s.codec->thread_count = 1;
    s.codec->max_pixels = most_pixels;
    s.codec->max_samples = most_samples_in_a_frame;
    s.codec->pkt_timebase = stream.time_base;
    if (avcodec_open2(s.codec, codec, nullptr) < 0) return std::string("the decoder refused the stream");
    s.index = stream.index;
    s.time_base = stream.time_base;
    s.start = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
    return "";
}

// Sides from 1 up to largest_side pass; 0 or negative sides fail.
bool within_sides(int width, int height) {
    return width >= 1 && height >= 1 && width <= largest_side && height <= largest_side;
}

// The average rate is tried first, then r_frame_rate, each only within 1..240 frames a second. For
// example, 25/1 gives 0.04 s. If both are 0/0 or 1000/1 they are passed over, and the result is
// 1/15 s.
double frame_time_of(const AVStream& stream) {
    for (const AVRational rate : {stream.avg_frame_rate, stream.r_frame_rate})
        if (rate.num > 0 && rate.den > 0 && av_q2d(rate) >= 1.0 && av_q2d(rate) <= 240.0) return 1.0 / av_q2d(rate);
    return 1.0 / 15;
}

// A sound stream beyond the bounds, or one that cannot be decoded, is left
// out: the pictures play silent.
void open_sound(decoder::parts& p) {
    // Giving the picture stream as the related stream makes av_find_best_stream prefer sound
    // belonging to it.
    const int index = av_find_best_stream(p.container, AVMEDIA_TYPE_AUDIO, -1, p.pictures.index, nullptr, 0);
    if (index < 0) return;
    const AVStream& stream = *p.container->streams[index];
    const AVCodecParameters& par = *stream.codecpar;
    const bool bounded = par.ch_layout.nb_channels >= 1 && par.ch_layout.nb_channels <= most_channels &&
                         par.sample_rate >= lowest_sound_rate && par.sample_rate <= highest_sound_rate;
    if (bounded && open_codec(p.sound, stream, p.format.most_pixels).empty()) return;
    // A refused or failed sound stream is closed and reset, so has_sound reports false and the
    // pictures play alone.
    close_stream(p.sound);
    p.sound = stream_decoder{};
}

// The picture codec opens first, because open_sound looks for sound related to it. Sound is sought
// only when open left a sound rate above 0.
std::string open_streams(decoder::parts& p) {
    const int index = av_find_best_stream(p.container, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) return "the file has no picture stream";
    const AVStream& stream = *p.container->streams[index];
    if (!within_sides(stream.codecpar->width, stream.codecpar->height)) return "the pictures are beyond 4096 x 4096";
    std::string reason = open_codec(p.pictures, stream, p.format.most_pixels);
    if (!reason.empty()) return reason;
    p.frame_time = frame_time_of(stream);
    if (p.format.sound_rate > 0) open_sound(p);
    // Every stream besides the two in use is discarded, so the demuxer drops its packets before
    // read_packet sees them.
    for (unsigned i = 0; i < p.container->nb_streams; ++i)
        if (static_cast<int>(i) != p.pictures.index && static_cast<int>(i) != p.sound.index)
            p.container->streams[i]->discard = AVDISCARD_ALL;
    return "";
}

// Decoding a picture during open makes a file whose pictures cannot be decoded fail there, rather
// than later during playback.
std::string first_picture(decoder::parts& p) {
    double time = 0;
    for (int round = 0; round < first_picture_rounds && !p.pictures.ended; ++round)
        if (ready_picture(p, time)) return "";
    return "no picture of the file can be decoded";
}

// Reads one packet into its stream's queue. False when none was read: the
// file has ended or cannot go on, or the queues hold all they may.
bool read_packet(decoder::parts& p) {
    // Both queues together are bounded by most_queued_bytes, so reading stalls rather than grows
    // when one stream is consumed slowly.
    if (p.file_ended || p.pictures.queued_bytes + p.sound.queued_bytes >= most_queued_bytes) return false;
    const int code = av_read_frame(p.container, p.packet);
    // EAGAIN means nothing now, not the end; any other error counts as the end, after which
    // feed_codec sends the codec its flush.
    if (code == AVERROR(EAGAIN)) return false;
    if (code < 0) {
        p.file_ended = true;
        return false;
    }
    stream_decoder* s = p.packet->stream_index == p.pictures.index ? &p.pictures
                        : p.packet->stream_index == p.sound.index  ? &p.sound
                                                                   : nullptr;
    // A packet for neither stream, or one that cannot be kept, is dropped, but it still counts as
    // read so callers keep reading.
    AVPacket* kept = s ? av_packet_alloc() : nullptr;
    if (!kept) {
        av_packet_unref(p.packet);
        return true;
    }
    // Moving the data out leaves p.packet empty for the next av_read_frame.
    av_packet_move_ref(kept, p.packet);
    s->queued_bytes += static_cast<std::size_t>(kept->size);
    s->queue.push_back(kept);
    return true;
}

// Gives the codec its next packet (queued, or read now), or the end once
// the file has ended. False when there is nothing to give yet.
bool feed_codec(decoder::parts& p, stream_decoder& s) {
    // Reading happens only while this stream's queue is empty; the other stream's packets read
    // meanwhile wait in their own queue.
    for (int reads = 0; s.queue.empty() && reads < most_reads_for_a_frame; ++reads)
        if (!read_packet(p)) break;
    if (!s.queue.empty()) {
        AVPacket* next = s.queue.front();
        s.queue.pop_front();
        s.queued_bytes -= static_cast<std::size_t>(next->size);
        avcodec_send_packet(s.codec, next);  // a packet the codec refuses is skipped
        av_packet_free(&next);
        return true;
    }
    // With nothing queued and the file still going, the caller must wait for more packets.
    if (!p.file_ended) return false;
    // A null packet starts draining. The flushed flag tells receive_frame that a later EAGAIN
    // means the stream has ended.
    avcodec_send_packet(s.codec, nullptr);
    s.flushed = true;
    return true;
}

}  // namespace

// The checks run in order, and why names the first missing piece. For example, a build without the
// MPEG-4 decoder reports that, even if later pieces are missing too.
bool libraries_ready(std::string* why) {
    const char* missing = nullptr;
    if (!av_find_input_format("avi")) missing = "the AVI reader";
    else if (!avcodec_find_decoder(AV_CODEC_ID_MPEG4)) missing = "the MPEG-4 picture decoder";
    else if (!avcodec_find_decoder(AV_CODEC_ID_PCM_S16LE)) missing = "the PCM sound decoder";
    else if (!sws_isSupportedOutput(AV_PIX_FMT_RGB565LE) || !sws_isSupportedOutput(AV_PIX_FMT_RGB555LE))
        missing = "the conversion to 16-bit pixels";
    else if (!sws_isSupportedInput(AV_PIX_FMT_YUV420P)) missing = "the conversion from YUV 4:2:0 pictures";
    if (missing && why) *why = std::string("FFmpeg's libraries lack ") + missing;
    return missing == nullptr;
}

// The result is a frame, ended (which then sticks through s.ended), or needs_packets. A decode
// error other than EAGAIN is skipped, and EAGAIN feeds the codec one packet before trying again.
received receive_frame(decoder::parts& p, stream_decoder& s, AVFrame* frame) {
    if (s.ended || !s.codec) return received::ended;
    for (int step = 0; step < most_codec_steps; ++step) {
        const int code = avcodec_receive_frame(s.codec, frame);
        if (code >= 0) return received::frame;
        if (code == AVERROR_EOF || (code == AVERROR(EAGAIN) && s.flushed)) {
            s.ended = true;
            return received::ended;
        }
        if (code != AVERROR(EAGAIN)) continue;  // a frame that did not decode is skipped
        if (!feed_codec(p, s)) return received::needs_packets;
    }
    return received::needs_packets;
}

// Example: time base 1/1000, start 500, stamp 2500 gives 2.0 s. A time base with no positive parts
// gives 0.
double seconds_of(const stream_decoder& s, std::int64_t stamp) {
    if (s.time_base.num <= 0 || s.time_base.den <= 0) return 0;
    return static_cast<double>(stamp - s.start) * av_q2d(s.time_base);
}

// avcodec_free_context leaves s.codec null, so a second call finds nothing to free.
void close_stream(stream_decoder& s) {
    for (AVPacket*& packet : s.queue) av_packet_free(&packet);
    s.queue.clear();
    s.queued_bytes = 0;
    avcodec_free_context(&s.codec);
}

// The container closes before the IO buffer is freed through io->buffer; that pointer holds
// whatever buffer the context uses at the end. The source is closed last, after nothing reads from
// it.
decoder::parts::~parts() {
    close_stream(pictures);
    close_stream(sound);
    sws_freeContext(scaler);
    swr_free(&resampler);
    av_channel_layout_uninit(&resampler_layout);
    av_frame_free(&picture);
    av_frame_free(&sound_frame);
    av_packet_free(&packet);
    avformat_close_input(&container);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
    if (reader.source.close) reader.source.close();
}

decoder::decoder(std::unique_ptr<parts> p) : p_(std::move(p)) {}
decoder::~decoder() = default;

// A sound rate outside the supported range becomes 0, which means silent. The pixel bound is
// clamped to 1..largest_picture. Each step then runs only when the one before returned no reason,
// so the first failure is the one reported.
std::unique_ptr<decoder> decoder::open(std::unique_ptr<parts> p, std::string* why) {
    output_format& out = p->format;
    if (out.sound_rate < lowest_sound_rate || out.sound_rate > highest_sound_rate) out.sound_rate = 0;
    out.most_pixels = std::clamp<std::int64_t>(out.most_pixels, 1, largest_picture);
    std::string reason = out.width >= 1 && out.height >= 1 && out.width <= largest_output_side &&
                                 out.height <= largest_output_side
                             ? open_container(*p)
                             : "the output picture is no size to show";
    if (reason.empty()) reason = open_streams(*p);
    if (reason.empty()) reason = first_picture(*p);
    if (!reason.empty()) {
        if (why) *why = reason;
        return nullptr;  // the parts release everything they hold
    }
    return std::unique_ptr<decoder>(new decoder(std::move(p)));
}

std::unique_ptr<decoder> decoder::open_source(byte_source source, const output_format& format, std::string* why) {
    auto p = std::make_unique<parts>();
    p->format = format;
    p->reader.source = std::move(source);
    // Without a read function there is nothing to open.
    if (!p->reader.source.read) {
        if (why) *why = "the video cannot be read";
        return nullptr;
    }
    return open(std::move(p), why);
}

std::unique_ptr<decoder> decoder::open_memory(const std::uint8_t* bytes, std::size_t size, const output_format& format,
                                              std::string* why) {
    auto p = std::make_unique<parts>();
    p->format = format;
    p->reader.bytes = bytes;
    // Null bytes count as an empty file: read_bytes returns end of file at once, and the open
    // fails at the container.
    p->reader.size = bytes ? size : 0;
    return open(std::move(p), why);
}

const output_format& decoder::format() const { return p_->format; }
bool decoder::has_sound() const { return p_->sound.codec != nullptr; }
double decoder::frame_time() const { return p_->frame_time; }
bool decoder::file_ended() const { return p_->file_ended; }

int decoder::read_ahead(int most_packets) {
    // A stream needs no more packets when it has no codec, has ended, or already holds
    // packets_ahead packets. Reading stops there, at most_packets, or when read_packet reads
    // nothing, and the count read is returned.
    auto enough = [](const stream_decoder& s) { return !s.codec || s.ended || s.queue.size() >= packets_ahead; };
    int read = 0;
    while (read < most_packets && !(enough(p_->pictures) && enough(p_->sound)) && read_packet(*p_)) ++read;
    return read;
}

}  // namespace plat::video
