// The sample world's videos: each scene's frames composed from its backdrop
// under the moving camera, its caption and its fades, converted to 5:6:5,
// with its tune as the sound track.
#include "support/fast_in_debug.h"

#include <algorithm>
#include <future>
#include <memory>

#include "support/fixture_bytes.h"
#include "sample/sample_world_video_scenes.h"
#include "sample/sample_world_videos.h"

namespace sample_world::videos {
namespace {

constexpr int last_frame = frame_count - 1;
constexpr int caption_frames = 10;  // the caption fades in over these
constexpr int full = 32;            // brightness and opacity steps

int between(int a, int b, int k) { return a + (b - a) * k / last_frame; }

view_rect camera_at(const scene& s, int k) {
    return {between(s.first.x, s.last.x, k), between(s.first.y, s.last.y, k), between(s.first.w, s.last.w, k),
            between(s.first.h, s.last.h, k)};
}

int brightness_at(const scene& s, int k) {
    int b = full;
    if (s.fade_in > 0) b = std::min(b, full * k / s.fade_in);
    if (s.fade_out > 0) b = std::min(b, full * (last_frame - k) / s.fade_out);
    return std::clamp(b, 0, full);
}

int caption_opacity_at(const scene& s, int k) { return std::clamp(full * (k - s.caption_from) / caption_frames, 0, full); }

// The 5:6:5 pixel of each 5:5:5 colour at a brightness of `light` / 32,
// made once for each brightness a video uses.
struct colour_table {
    int light = -1;
    std::vector<u16> to_565 = std::vector<u16>(32768);
    void make(int l) {
        if (l == light) return;
        light = l;
        for (int c = 0; c < 32768; ++c) {
            const int r = ((c >> 10) & 31) * l / full, g = ((c >> 5) & 31) * l / full, b = (c & 31) * l / full;
            to_565[static_cast<std::size_t>(c)] = static_cast<u16>(r << 11 | (g << 1 | g >> 4) << 5 | b);
        }
    }
};

// A 5:5:5 colour blended toward another by `weight` / 32.
int blended(int under, int over, int weight) {
    auto channel = [&](int shift) {
        const int a = (under >> shift) & 31, b = (over >> shift) & 31;
        return a + (b - a) * weight / full;
    };
    return channel(10) << 10 | channel(5) << 5 | channel(0);
}

void draw_frame(const scene& s, int k, colour_table& table, std::vector<std::uint16_t>& pixels) {
    const view_rect v = camera_at(s, k);
    const int opacity = caption_opacity_at(s, k);
    table.make(brightness_at(s, k));
    std::vector<int> columns(width);
    for (int x = 0; x < width; ++x) columns[static_cast<std::size_t>(x)] = std::clamp(v.x + x * v.w / width, 0, s.backdrop.width - 1);
    for (int y = 0; y < height; ++y) {
        const int sy = std::clamp(v.y + y * v.h / height, 0, s.backdrop.height - 1);
        const int* row = s.backdrop.pixels.data() + static_cast<std::size_t>(sy) * s.backdrop.width;
        const int* over = s.caption.pixels.data() + static_cast<std::size_t>(y) * width;
        std::uint16_t* out = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            int colour = row[columns[static_cast<std::size_t>(x)]];
            if (colour == clear) colour = 0;
            if (opacity > 0 && over[x] != clear) colour = blended(colour, over[x], opacity);
            out[x] = table.to_565[static_cast<std::size_t>(colour)];
        }
    }
}

scene scene_of(int k) {
    switch (k) {
    case 0: return poster();
    case 1: return game_over();
    case 2: return village_taken(true);
    case 3: return village_taken(false);
    case 4: return victory(1);
    case 5: return victory(0);
    default: return victory(3);
    }
}

}  // namespace

fixture::avi_video video(int k) {
    const auto shown = std::make_shared<const scene>(scene_of(k));
    fixture::avi_video v;
    v.width = width;
    v.height = height;
    v.frames_per_second = frames_per_second;
    v.frame_count = frame_count;
    v.quantizer = quantizer;
    const auto table = std::make_shared<colour_table>();
    v.draw = [shown, table](int index, std::vector<std::uint16_t>& pixels) {
        draw_frame(*shown, index, *table, pixels);
    };
    v.sound.rate = sound_rate;
    v.sound.channels = sound_channels;
    const std::vector<i16> samples = tune_samples(shown->music, sound_rate, sound_channels);
    v.sound.samples.assign(samples.begin(), samples.end());
    return v;
}

bool write_videos(const std::string& folder) {
    // Each video is drawn and encoded on a thread of its own: the files come
    // out the same, and the world is written sooner.
    std::vector<std::future<std::vector<std::uint8_t>>> files;
    for (int k = 0; k < count; ++k)
        files.push_back(std::async(std::launch::async, [k] {
            std::vector<std::uint8_t> file;
            if (!fixture::write_avi_bytes(file, video(k))) file.clear();
            return file;
        }));
    bool written = true;
    for (int k = 0; k < count; ++k) {
        const std::vector<std::uint8_t> file = files[static_cast<std::size_t>(k)].get();
        written = written && !file.empty() && fixture::write_file(folder, std::string("VIDEO\\") + all[k].name, file);
    }
    return written;
}

}  // namespace sample_world::videos
