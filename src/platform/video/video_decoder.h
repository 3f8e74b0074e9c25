#pragma once
// The decoding core of the video service, apart from any window or audio
// device: it opens a video (a file of the data folder, or bytes in memory),
// reads its packets a little ahead, decodes its pictures and converts each
// into a 16-bit picture of the screen's format with its aspect kept and black
// bars around it, and decodes its sound and resamples it to 16-bit stereo at
// the audio device's rate. The SDL backend plays what it gives; the fuzz
// target and the benchmark drive it alone.
//
// Video files are outside input: everything a file can ask for is bounded
// (the picture's size, the sound's channels and rate, the samples of one
// frame, the bytes read to find the streams and the bytes waiting in the
// queues), a packet that does not decode is skipped, and a file that cannot
// go on ends as if it had ended. Only AVI files are read, and a file never
// makes the libraries open another.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plat::video {

// Bounds on what a file may ask for.
constexpr int largest_side = 4096;  // pixels, either way
constexpr std::int64_t largest_picture = std::int64_t{largest_side} * largest_side;
constexpr int most_channels = 8;
constexpr int lowest_sound_rate = 1000, highest_sound_rate = 192000;
constexpr int most_samples_in_a_frame = 1 << 16;
constexpr std::int64_t probe_bytes = 1 << 20;      // read to find the streams
constexpr std::int64_t probe_duration_us = 2000000;
constexpr std::size_t most_queued_bytes = 8u << 20;  // packets read ahead, in all
constexpr int most_streams = 16;

// What the pictures and the sound are made into.
struct output_format {
    int width = 1024, height = 768;  // every picture, bars included
    bool rgb555 = false;             // 5:5:5 pixels, else 5:6:5
    int sound_rate = 0;              // 16-bit stereo at this rate; 0: the sound is not decoded
    // Pictures of more pixels are not decoded (the file bound unless a
    // caller takes less: the fuzz target, whose every damaged size would
    // otherwise cost the decoder's tables for a picture of the largest size).
    std::int64_t most_pixels = largest_picture;
};

// A rectangle of the output picture.
struct area {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const area&, const area&) = default;
};
// Where a picture of `width` x `height` pixels, each `aspect_num`:`aspect_den`
// wide (0:anything for square pixels), lies when it is scaled as large as it
// fits into `out_width` x `out_height` with its aspect kept, centred; no
// side is below 1.
area fitted_area(int width, int height, int aspect_num, int aspect_den, int out_width, int out_height);

// Where a video's bytes come from when they are not in memory (a file of
// the platform's file layer: platform/video_file.h).
struct byte_source {
    // Reads at most `bytes` at the position: how many were read, 0 at the
    // end, -1 on an error.
    std::function<long(void* buffer, std::size_t bytes)> read;
    // Goes to an absolute offset; false on an error.
    std::function<bool(std::int64_t offset)> seek;
    std::int64_t size = -1;        // in bytes; -1 when it cannot be told
    std::function<void()> close;   // called once the decoder is done with it
};

// Whether the libraries can play the game's videos: the AVI reader, the
// decoders of MPEG-4 pictures and PCM sound, and the converters to the
// screen's pixels and to stereo sound. False with what is missing.
bool libraries_ready(std::string* why = nullptr);

class decoder {
public:
    // Opens the video from a source (closed again when the decoder is gone,
    // or at once when it cannot be opened), or from bytes in memory (not
    // copied: they must stay until the decoder is gone). Reads ahead and decodes the first picture: null, with the
    // reason in `why`, when there is no picture stream whose first picture
    // can be decoded, or when the format is no picture of 1 to 8192 pixels a
    // side. A sound rate outside 1000 to 192000 Hz is taken as no sound.
    // Nothing is kept when it fails.
    static std::unique_ptr<decoder> open_source(byte_source source, const output_format& format,
                                                std::string* why = nullptr);
    static std::unique_ptr<decoder> open_memory(const std::uint8_t* bytes, std::size_t size,
                                                const output_format& format, std::string* why = nullptr);
    ~decoder();
    decoder(const decoder&) = delete;
    decoder& operator=(const decoder&) = delete;

    const output_format& format() const;
    // Whether the sound is decoded: the file has a playable sound stream and
    // the format asks for sound.
    bool has_sound() const;
    // The picture stream's frame time in seconds (1/15 when the file does not say).
    double frame_time() const;

    // Reads at most `most_packets` packets into the queues, fewer when the
    // queues already hold enough of each stream. Returns how many were read.
    int read_ahead(int most_packets);
    // The file has been read to its end (or could not go on).
    bool file_ended() const;

    // The next picture: decodes one from the queued packets when none is
    // ready. True with its time in seconds from the start when one is.
    bool next_picture(double& time);
    // Converts the ready picture into `pixels` (the format's width x height,
    // rows `pitch` pixels apart, bars included) and lets it go.
    void take_picture(std::uint16_t* pixels, int pitch);
    // Lets the ready picture go unseen (it came too late).
    void skip_picture();
    // No picture can come any more.
    bool pictures_ended() const;
    // How many pictures were decoded so far.
    int pictures_decoded() const;

    // Writes at most `most_frames` stereo frames of sound into `out`; returns
    // how many (0 when none is decoded yet or the sound has ended). `time`
    // gets the time in seconds of the first frame written.
    int take_sound(std::int16_t* out, int most_frames, double* time = nullptr);
    // No sound can come any more (or there is none).
    bool sound_ended() const;

    struct parts;

private:
    explicit decoder(std::unique_ptr<parts> p);
    static std::unique_ptr<decoder> open(std::unique_ptr<parts> p, std::string* why);
    std::unique_ptr<parts> p_;
};

}  // namespace plat::video
