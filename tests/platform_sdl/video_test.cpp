// The SDL backend's video service in real time, with the offscreen video
// driver and the dummy audio driver: a video plays to its end in its time,
// its pictures shown and its sound delivered, while the backend waits for
// messages; a key or a press ends it early; its end comes once and never
// after it was let go; a video that cannot play is refused.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_video.h"
#include "support/video_samples.h"

namespace sdl = plat::sdl;
namespace fs = std::filesystem;

namespace {

struct delivered {
    std::uint32_t id, wparam, lparam, at;
};
std::vector<delivered> messages;
plat::video_handle handle = 0;

// As the game's window procedure does: a key ends the video and is taken
// on; the end message lets the video go; closing destroys the window, which
// closes sound and display.
std::uint32_t procedure(plat::window_handle window, std::uint32_t id, std::uint32_t wparam, std::uint32_t lparam) {
    messages.push_back({id, wparam, lparam, SDL_GetTicks()});
    if (id == plat::WM_KEYDOWN || id == plat::WM_VIDEO_NOTIFY) plat::video_free(handle);
    if (id == plat::WM_DESTROY) {
        plat::sound_release();
        plat::display_release();
    }
    if (id == plat::WM_CLOSE) return plat::default_window_procedure(window, id, wparam, lparam);
    return 0;
}

int count_of(std::uint32_t id) {
    int n = 0;
    for (const delivered& m : messages) n += m.id == id;
    return n;
}

const delivered& first_of(std::uint32_t id) {
    static const delivered none{0, 0, 0, 0};
    for (const delivered& m : messages)
        if (m.id == id) return m;
    return none;
}

Uint32 push_event(Uint32, void* event) {
    SDL_PushEvent(static_cast<SDL_Event*>(event));
    return 0;
}

class SdlVideo : public ::testing::Test {
protected:
    fs::path folder;
    plat::window_handle window = 0;
    std::vector<SDL_Event> pushed = std::vector<SDL_Event>(8);  // events a timer pushes later
    std::vector<SDL_TimerID> timers;

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The software renderer draws into memory at once; a hardware one
        // would take half a second to find there is no hardware.
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
        messages.clear();
        handle = 0;
        folder = fs::temp_directory_path() / ("hedran-sdl-video-" + std::to_string(::getpid()));
        fs::create_directories(folder / "VIDEO");
        window = plat::create_window("Hedran", 1024, 768, procedure);
        ASSERT_NE(window, 0) << plat::last_error();
        ASSERT_TRUE(plat::display_create() && plat::display_set_mode(1024, 768, 16) &&
                    plat::display_create_primary() && plat::display_create_back(1024, 768))
            << plat::last_error();
        ASSERT_TRUE(plat::sound_create());
        messages.clear();
    }
    void TearDown() override {
        for (const SDL_TimerID timer : timers) SDL_RemoveTimer(timer);
        sdl::watch_video_pictures({});
        plat::video_free(handle);
        plat::destroy_window(window);
        SDL_QuitSubSystem(SDL_INIT_TIMER);
        fs::remove_all(folder);
    }

    std::string write(const std::string& name, const fixture::avi_video& v) {
        const std::string path = (folder / "VIDEO" / name).string();
        std::string why;
        EXPECT_TRUE(fixture::write_avi(path, v, &why)) << why;
        return path;
    }
    // An event pushed by a timer `ms` from now, while the loop waits.
    void push_after(std::uint32_t ms, const SDL_Event& event) {
        pushed[timers.size()] = event;
        timers.push_back(SDL_AddTimer(ms, push_event, &pushed[timers.size()]));
    }
    // Takes messages as the game's loop does while a video plays, until the
    // video is let go and then `more_ms`, or 10 seconds in all.
    void play_out(std::uint32_t more_ms = 0) {
        const std::uint32_t start = SDL_GetTicks();
        plat::message m;
        while (handle != 0 && SDL_GetTicks() - start < 10000 && plat::wait_message(m))
            plat::send_message(window, m.id, m.wparam, m.lparam);
        const std::uint32_t after = SDL_GetTicks();
        while (SDL_GetTicks() - after < more_ms) {
            if (plat::peek_message(m)) plat::send_message(window, m.id, m.wparam, m.lparam);
            else plat::idle_until(SDL_GetTicks() + 5);
        }
    }
};

SDL_Event key_a() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    return e;
}

SDL_Event mouse_button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The block centres of a shown 1024 x 768 picture hold the colours the
// writer drew, within the codec's loss.
void expect_blocks_of(int frame, const std::vector<std::uint16_t>& pixels) {
    for (int row = 0; row < fixture::video_blocks_down; ++row)
        for (int column = 0; column < fixture::video_blocks_across; ++column) {
            const int x = (2 * column + 1) * 1024 / 8, y = (2 * row + 1) * 768 / 6;
            const std::uint16_t got = pixels[static_cast<std::size_t>(y) * 1024 + x];
            const std::uint16_t drawn = fixture::block_colour(frame, column, row);
            EXPECT_NEAR(got >> 11, drawn >> 11, 2) << frame << " " << column << "," << row;
            EXPECT_NEAR((got >> 5) & 63, (drawn >> 5) & 63, 3) << frame << " " << column << "," << row;
            EXPECT_NEAR(got & 31, drawn & 31, 2) << frame << " " << column << "," << row;
        }
}

TEST_F(SdlVideo, PlaysToItsEndInItsTimeWithItsPicturesAndSound) {
    fixture::avi_video v = fixture::block_video(160, 120, 15, 15);
    v.sound = fixture::steady_sound(22050, 1, 1.0, 4000);
    const std::string path = write("POSTER.AVI", v);
    std::vector<int> shown;
    std::vector<std::vector<std::uint16_t>> kept;
    std::vector<int> kept_frames;
    sdl::watch_video_pictures([&](int index, double, const std::uint16_t* pixels, int w, int h) {
        shown.push_back(index);
        if (kept.empty() || (index >= 7 && kept.size() == 1)) {
            kept.emplace_back(pixels, pixels + static_cast<std::ptrdiff_t>(w) * h);
            kept_frames.push_back(index);
        }
    });
    const std::uint32_t start = SDL_GetTicks();
    ASSERT_TRUE(plat::video_start(window, path.c_str(), 0, 0, 1024, 768, handle));
    EXPECT_NE(handle, 0);
    EXPECT_TRUE(plat::video_is_playing(handle));
    play_out(200);

    ASSERT_EQ(count_of(plat::WM_VIDEO_NOTIFY), 1);
    const delivered end = first_of(plat::WM_VIDEO_NOTIFY);
    EXPECT_EQ(end.lparam, 2u);
    // A second of pictures and sound: the end comes when the sound has been
    // heard, not before.
    EXPECT_GE(end.at - start, 950u);
    EXPECT_LE(end.at - start, 3000u);
    const sdl::video_statistics& stats = sdl::video_stats();
    EXPECT_EQ(stats.pictures_decoded, 15);
    EXPECT_EQ(stats.pictures_shown + stats.pictures_skipped, 15);
    EXPECT_EQ(stats.end_messages, 1);
    EXPECT_NEAR(static_cast<double>(stats.sound_frames_written), sdl::sound_output_rate() * 1.0, 8.0);
    EXPECT_EQ(stats.sound_frames_played, stats.sound_frames_written);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept_frames[0], 0);
    for (std::size_t i = 0; i < kept.size(); ++i) expect_blocks_of(kept_frames[i], kept[i]);
    // The screen held video pixels: the game's next copy sends all of it.
    EXPECT_TRUE(sdl::state().copy_whole_next);
    EXPECT_FALSE(plat::video_is_playing(handle));
}

TEST_F(SdlVideo, WithoutSoundThePicturesFollowTheWallClock) {
    plat::sound_release();
    fixture::avi_video v = fixture::block_video(64, 48, 9, 15);
    v.sound = fixture::steady_sound(22050, 1, 0.6, 4000);
    const std::string path = write("GAMEOVER.AVI", v);
    const std::uint32_t start = SDL_GetTicks();
    ASSERT_TRUE(plat::video_start(window, path.c_str(), 0, 0, 1024, 768, handle));
    play_out();
    ASSERT_EQ(count_of(plat::WM_VIDEO_NOTIFY), 1);
    // The last picture is due at 8/15 s; the video ends once it is shown.
    EXPECT_GE(first_of(plat::WM_VIDEO_NOTIFY).at - start, 520u);
    EXPECT_LE(first_of(plat::WM_VIDEO_NOTIFY).at - start, 2500u);
    EXPECT_EQ(sdl::video_stats().pictures_decoded, 9);
    EXPECT_EQ(sdl::video_stats().sound_frames_written, 0u);
}

TEST_F(SdlVideo, AKeyEndsItAtOnceAndNoEndMessageFollows) {
    const std::string path = write("WIN1.AVI", fixture::block_video(64, 48, 30, 15));
    push_after(300, key_a());
    const std::uint32_t start = SDL_GetTicks();
    ASSERT_TRUE(plat::video_start(window, path.c_str(), 0, 0, 1024, 768, handle));
    play_out(300);
    ASSERT_EQ(count_of(plat::WM_KEYDOWN), 1);
    EXPECT_EQ(first_of(plat::WM_KEYDOWN).wparam, 0x41u);  // the key still reaches the window
    EXPECT_LT(first_of(plat::WM_KEYDOWN).at - start, 1500u);
    EXPECT_EQ(count_of(plat::WM_VIDEO_NOTIFY), 0);
    EXPECT_LT(sdl::video_stats().pictures_shown, 30);
    EXPECT_EQ(sdl::video_stats().end_messages, 0);
}

// The video came to its end (its message posted) just as a key let it go:
// the message is not delivered after the video was let go.
TEST_F(SdlVideo, AnEndPostedBeforeTheVideoWasLetGoIsNotDelivered) {
    const std::string path = write("DEFEAT0.AVI", fixture::block_video(64, 48, 2, 15));
    ASSERT_TRUE(plat::video_start(window, path.c_str(), 0, 0, 1024, 768, handle));
    for (int i = 0; i < 1000 && sdl::video_stats().end_messages == 0; ++i) {
        sdl::pump_video();
        SDL_Delay(2);
    }
    ASSERT_EQ(sdl::video_stats().end_messages, 1);
    plat::video_free(handle);
    EXPECT_EQ(handle, 0);
    play_out(100);
    EXPECT_EQ(count_of(plat::WM_VIDEO_NOTIFY), 0);
}

TEST_F(SdlVideo, APressEndsItAndThePressesReleaseAndMovesGoNoFurther) {
    const std::string path = write("DEFEAT1.AVI", fixture::block_video(64, 48, 30, 15));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 20;
    push_after(100, move);
    push_after(300, mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20));
    ASSERT_TRUE(plat::video_start(window, path.c_str(), 0, 0, 1024, 768, handle));
    play_out(100);
    ASSERT_EQ(count_of(plat::WM_VIDEO_NOTIFY), 1);
    // Neither the move nor the press reached the window.
    EXPECT_EQ(count_of(plat::WM_MOUSEMOVE) + count_of(plat::WM_LBUTTONDOWN), 0);
    // The press's release comes after the end and goes no further; the
    // next move does.
    SDL_Event release = mouse_button(SDL_MOUSEBUTTONUP, 10, 20);
    SDL_PushEvent(&release);
    SDL_PushEvent(&move);
    play_out(100);
    EXPECT_EQ(count_of(plat::WM_LBUTTONUP), 0);
    EXPECT_EQ(count_of(plat::WM_MOUSEMOVE), 1);
}

// The window answers the system while a video plays: it is redrawn, and
// closing it stops the video first.
TEST_F(SdlVideo, TheWindowStillAnswersAndClosingItStopsTheVideo) {
    const std::string path = write("WINM.AVI", fixture::block_video(64, 48, 30, 15));
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    push_after(100, exposed);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push_after(300, quit);
    ASSERT_TRUE(plat::video_start(window, path.c_str(), 0, 0, 1024, 768, handle));
    const std::uint32_t start = SDL_GetTicks();
    plat::message m;
    while (plat::window_exists(window) && SDL_GetTicks() - start < 10000 && plat::wait_message(m))
        plat::send_message(window, m.id, m.wparam, m.lparam);
    EXPECT_EQ(count_of(plat::WM_PAINT), 1);
    EXPECT_EQ(count_of(plat::WM_CLOSE), 1);
    EXPECT_EQ(count_of(plat::WM_DESTROY), 1);
    EXPECT_FALSE(sdl::video_playing_now());
    EXPECT_EQ(count_of(plat::WM_VIDEO_NOTIFY), 0);
    EXPECT_EQ(sdl::video_stats().end_messages, 0);  // no window left to tell
}

// The sound or the display going away while a video plays stops it, and the
// window hears of its end.
TEST_F(SdlVideo, ReleasingTheSoundOrTheDisplayEndsTheVideo) {
    const std::string path = write("POSTER.AVI", fixture::block_video(64, 48, 30, 15));
    void (*const releases[])() = {plat::sound_release, plat::display_release_primary, plat::display_release};
    for (const auto release : releases) {
        messages.clear();
        ASSERT_TRUE(plat::video_start(window, path.c_str(), 0, 0, 1024, 768, handle));
        sdl::pump_video();
        release();
        EXPECT_FALSE(plat::video_is_playing(handle));
        play_out();
        EXPECT_EQ(count_of(plat::WM_VIDEO_NOTIFY), 1);
        EXPECT_EQ(handle, 0);
        ASSERT_TRUE(plat::sound_create());
        ASSERT_TRUE(plat::display_create() && plat::display_create_primary());
    }
}

TEST_F(SdlVideo, AVideoThatCannotPlayIsRefused) {
    const std::string good = write("GOOD.AVI", fixture::block_video(64, 48, 2));
    std::ofstream(folder / "VIDEO" / "EMPTY.AVI").close();
    std::ofstream(folder / "VIDEO" / "TEXT.AVI") << "no video here";
    fixture::avi_video sound_only;
    sound_only.sound = fixture::steady_sound(22050, 1, 0.2, 100);
    const std::string silent_pictures = write("SOUND.AVI", sound_only);
    fs::create_directories(folder / "VIDEO" / "FOLDER.AVI");
    struct refusal {
        std::string path;
        int x, y, width, height;
    };
    const std::string in_video = (folder / "VIDEO").string() + "/";
    const refusal refusals[] = {
        {in_video + "MISSING.AVI", 0, 0, 1024, 768}, {in_video + "EMPTY.AVI", 0, 0, 1024, 768},
        {in_video + "TEXT.AVI", 0, 0, 1024, 768},    {silent_pictures, 0, 0, 1024, 768},
        {in_video + "FOLDER.AVI", 0, 0, 1024, 768},  {good, 2000, 0, 1024, 768},
        {good, 0, 0, 0, 768},                        {good, 0, 0, 1024, -1},
    };
    for (const refusal& r : refusals) {
        plat::video_handle h = 77;
        EXPECT_FALSE(plat::video_start(window, r.path.c_str(), r.x, r.y, r.width, r.height, h)) << r.path;
        EXPECT_EQ(h, 0);
        EXPECT_FALSE(sdl::video_playing_now());
    }
    plat::video_handle h = 0;
    plat::display_release_primary();  // nothing to show it on
    EXPECT_FALSE(plat::video_start(window, good.c_str(), 0, 0, 1024, 768, h));
    play_out(50);
    EXPECT_EQ(count_of(plat::WM_VIDEO_NOTIFY), 0);
}

// A rectangle smaller than the screen shows the video there alone; the
// pictures are made to its size.
TEST_F(SdlVideo, APartOfTheScreenShowsTheVideoAtItsSize) {
    const std::string path = write("SMALL.AVI", fixture::block_video(64, 48, 2));
    int width = 0, height = 0;
    sdl::watch_video_pictures([&](int, double, const std::uint16_t*, int w, int h) {
        width = w;
        height = h;
    });
    ASSERT_TRUE(plat::video_start(window, path.c_str(), 900, 700, 320, 240, handle));
    play_out();
    EXPECT_EQ(width, 124);  // held to the screen's edge
    EXPECT_EQ(height, 68);
}

}  // namespace
