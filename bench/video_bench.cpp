// Videos as the SDL backend plays them: one picture decoded, converted into
// the 1024 x 768 screen and presented through SDL's software renderer; and a
// whole video with its sound decoded and converted as fast as it goes. The
// videos are of the sample world's kind: 15 pictures a second of a painted
// scene in motion, 320 x 240 or 640 x 480, with 22,050 Hz sound. Decoding
// runs on one thread. Compare with BM_FrameCopyBaseline; the counter
// `times_real_time` says how many times faster than it plays a video goes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "platform/video/video_decoder.h"
#include "support/video_samples.h"

namespace {

namespace video = plat::video;

constexpr int frames_per_second = 15, seconds = 3;

// A scene with something in every part of it: a sky and ground in
// gradients, a sun and a figure that move, and fine grain that shifts.
std::uint16_t scene_pixel(int frame, int x, int y, int width, int height) {
    const int horizon = height / 2;
    int r = y < horizon ? 40 + 60 * y / horizon : 90 + 40 * (y - horizon) / horizon;
    int g = y < horizon ? 90 + 80 * y / horizon : 120 - 30 * (y - horizon) / horizon;
    int b = y < horizon ? 200 - 40 * y / horizon : 40;
    const int sun_x = width / 5 + frame * width / 90, sun_y = height / 4;
    const int dx = x - sun_x, dy = y - sun_y;
    if (dx * dx + dy * dy < (height / 10) * (height / 10)) r = 250, g = 220, b = 90;
    const int figure_x = width - frame * width / 60 - width / 8;
    if (std::abs(x - figure_x) < width / 40 && y > horizon - height / 8 && y < horizon + height / 6) r = g = b = 30;
    const unsigned grain = static_cast<unsigned>((x * 73856093) ^ (y * 19349663) ^ (frame * 83492791)) % 24;
    r = std::min(255, r + static_cast<int>(grain));
    g = std::min(255, g + static_cast<int>(grain));
    return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

const std::vector<std::uint8_t>& scene_video(int width) {
    static std::map<int, std::vector<std::uint8_t>> written;
    std::vector<std::uint8_t>& bytes = written[width];
    if (!bytes.empty()) return bytes;
    const int height = width * 3 / 4;
    fixture::avi_video v;
    v.width = width;
    v.height = height;
    v.frames_per_second = frames_per_second;
    v.frame_count = frames_per_second * seconds;
    v.draw = [width, height](int frame, std::vector<std::uint16_t>& pixels) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y) * width + x] = scene_pixel(frame, x, y, width, height);
    };
    v.sound = fixture::steady_sound(22050, 1, seconds, 0);
    for (std::size_t i = 0; i < v.sound.samples.size(); ++i)
        v.sound.samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05));
    fixture::write_avi_bytes(bytes, v);
    return bytes;
}

std::unique_ptr<video::decoder> open_scene(int width, int sound_rate) {
    const std::vector<std::uint8_t>& bytes = scene_video(width);
    video::output_format format;
    format.sound_rate = sound_rate;
    return video::decoder::open_memory(bytes.data(), bytes.size(), format);
}

// An offscreen window with SDL's software renderer and the streaming
// texture of the screen, as the SDL backend has them.
struct offscreen_screen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;

    offscreen_screen() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bench", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (renderer) SDL_RenderSetLogicalSize(renderer, 1024, 768);
        texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, 1024, 768)
                           : nullptr;
    }
    ~offscreen_screen() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void present(const std::vector<std::uint16_t>& pixels) {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 1024 * 2);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
};

void BM_VideoFramePresented(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    offscreen_screen screen;
    if (!screen.texture) {
        state.SkipWithError("no offscreen SDL screen");
        return;
    }
    std::vector<std::uint16_t> pixels(1024 * 768);
    std::unique_ptr<video::decoder> d = open_scene(width, 0);
    for (auto _ : state) {
        double time = 0;
        if (!d->next_picture(time)) {
            state.PauseTiming();
            d = open_scene(width, 0);  // the video begins again
            state.ResumeTiming();
            d->next_picture(time);
        }
        d->take_picture(pixels.data(), 1024);
        screen.present(pixels);
    }
    state.counters["times_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / frames_per_second, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VideoFramePresented)->Arg(320)->Arg(640)->Unit(benchmark::kMillisecond);

// The whole video, its pictures converted and its sound resampled to
// 44,100 Hz stereo, from opening the file to its end.
void BM_VideoWholeDecoded(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    scene_video(width);
    std::vector<std::uint16_t> pixels(1024 * 768);
    std::vector<std::int16_t> sound(2 * 4096);
    for (auto _ : state) {
        std::unique_ptr<video::decoder> d = open_scene(width, 44100);
        while (!(d->pictures_ended() && d->sound_ended())) {
            double time = 0;
            if (d->next_picture(time)) d->take_picture(pixels.data(), 1024);
            d->take_sound(sound.data(), 4096);
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["times_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VideoWholeDecoded)->Arg(320)->Arg(640)->Unit(benchmark::kMillisecond);

}  // namespace
