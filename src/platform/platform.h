#pragma once
// The platform layer: the only door between the game and the machine. The game
// is written against Windows-shaped services (window messages with their
// Windows numbers, virtual-key codes, a DirectDraw-like display, DirectSound-like
// buffers, a video service); one backend is linked in: `sdl` for the game,
// `headless` for tests. Game code never includes SDL.
#include <cstddef>
#include <cstdint>

namespace plat {

// ---------------------------------------------------------------- messages
enum : std::uint32_t {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ACTIVATEAPP = 0x001C,
    WM_SETCURSOR = 0x0020,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    MM_MCINOTIFY = 0x03B9,
    WM_USER = 0x0400,
    WM_VIDEO_NOTIFY = 0x0501,  // the video service's message; lParam 2 = the video ended
};

// Windows virtual-key codes of the keys the game reads. Letters are 0x41-0x5A
// and digits 0x30-0x39, as in Windows.
enum : std::uint32_t {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_OEM_1 = 0xBA,       // ;
    VK_OEM_PLUS = 0xBB,    // =
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF,       // /
    VK_OEM_3 = 0xC0,       // `
    VK_OEM_4 = 0xDB,       // [
    VK_OEM_5 = 0xDC,       // backslash
    VK_OEM_6 = 0xDD,       // ]
    VK_OEM_7 = 0xDE,       // '
};

struct message {
    std::uint32_t id = 0;
    std::uint32_t wparam = 0;
    std::uint32_t lparam = 0;
};

using window_handle = int;  // 0 = no window
using window_procedure = std::uint32_t (*)(window_handle, std::uint32_t id, std::uint32_t wparam,
                                           std::uint32_t lparam);

// Creates the one top-level window (borderless, 1024 x 768 logical pixels) whose
// messages go to `proc`. Returns 0 when no window could be made.
window_handle create_window(const char* title, int width, int height, window_procedure proc);
void show_window(window_handle window);
// Destroys the window: delivers WM_DESTROY to its procedure synchronously, once.
void destroy_window(window_handle window);
bool window_exists(window_handle window);

// Takes the next waiting message off the queue, if any.
bool peek_message(message& out);
// Blocks until a message arrives. Returns false when none can come any more.
bool wait_message(message& out);
// Calls the window procedure at once and returns its result.
std::uint32_t send_message(window_handle window, std::uint32_t id, std::uint32_t wparam,
                           std::uint32_t lparam);
void post_message(window_handle window, std::uint32_t id, std::uint32_t wparam, std::uint32_t lparam);
// Queues WM_QUIT with the code in wParam.
void post_quit_message(int code);
// What a window does with a message its procedure leaves alone: WM_CLOSE
// destroys the window, everything else is ignored.
std::uint32_t default_window_procedure(window_handle window, std::uint32_t id, std::uint32_t wparam,
                                       std::uint32_t lparam);
// Lets the backend rest while nothing is due before `due_ms` (a time of
// `time_ms`). It may return earlier, for instance when a message arrives.
void idle_until(std::uint32_t due_ms);

// The system double-click time in milliseconds; the backend turns the second
// press of a pair within this time into WM_LBUTTONDBLCLK.
std::uint32_t double_click_time();

// Shows or hides the system mouse pointer; moves it in window pixels.
void show_system_cursor(bool visible);
void move_system_cursor(int x, int y);

// What the layer last reported when a service could not start: the video
// layer's own error text, or that there is no display; "" when nothing failed.
const char* last_error();

// ---------------------------------------------------------------- memory
// The one large block the game's memory pool lives in, cleared to zero; null
// when that much memory cannot be had.
void* memory_reserve(std::size_t bytes);
void memory_release(void* block);

// ---------------------------------------------------------------- time
// Milliseconds since some start; wraps at 2^32.
std::uint32_t time_ms();

struct local_time {
    int year = 0, month = 1, day = 1;  // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};
local_time now_local();

// ---------------------------------------------------------------- display
// A DirectDraw-shaped display: a visible screen and one system-memory back
// buffer of 16-bit pixels, copied to the screen by rectangle.
enum class surface_result { ok, still_drawing, lost, failed };

struct rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

bool display_create();
void display_release();
bool display_set_mode(int width, int height, int bits_per_pixel);
bool display_create_primary();
void display_release_primary();
// The green mask of the screen's pixels: 0x07E0 for 5:6:5, 0x03E0 for 5:5:5.
std::uint32_t display_green_mask();
bool display_create_back(int width, int height);
void display_release_back();
// Locks the back buffer; on success `pixels` points at its first row and rows
// are `width` pixels apart.
surface_result display_lock_back(std::uint16_t** pixels);
void display_unlock_back();
// Copies `source` of the back buffer to (x, y) of the screen.
surface_result display_copy_to_screen(int x, int y, const rect& source);
void display_restore();

// ---------------------------------------------------------------- sound
// DirectSound-shaped output: one primary buffer whose format is set, and
// secondary buffers that each play one recording at their own sample rate.
struct wave_format {
    std::uint16_t format_tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t samples_per_second = 22050;
    std::uint32_t average_bytes_per_second = 44100;
    std::uint16_t block_align = 2;
    std::uint16_t bits_per_sample = 16;
};

using sound_buffer = int;  // 0 = none

enum : std::uint32_t { SOUND_STATUS_PLAYING = 1, SOUND_STATUS_LOOPING = 4 };

bool sound_create();
void sound_release();
bool sound_create_primary();
void sound_release_primary();
bool sound_set_primary_format(const wave_format& format);
sound_buffer sound_create_buffer(const wave_format& format, std::uint32_t bytes);
// Gives the buffer's whole memory for writing; null on failure.
void* sound_lock(sound_buffer buffer, std::uint32_t bytes);
void sound_unlock(sound_buffer buffer);
// Volume and pan in hundredths of a decibel: volume 0 full, -10000 silent; pan
// -10000 left to 10000 right.
void sound_set_volume(sound_buffer buffer, std::int32_t volume);
void sound_set_pan(sound_buffer buffer, std::int32_t pan);
bool sound_play(sound_buffer buffer, bool looping);
// Fills `status` with SOUND_STATUS_* bits; false when the query fails.
bool sound_get_status(sound_buffer buffer, std::uint32_t& status);
void sound_stop(sound_buffer buffer);
void sound_release_buffer(sound_buffer buffer);

// ---------------------------------------------------------------- video
// Whether videos can be played at all (the decoder is there and reads the
// game's videos): the program checks it once at start-up, which fails
// without it; last_error then says what is missing.
bool video_service_ready();
// Plays a video over the given screen rectangle. Its end arrives as the
// message WM_VIDEO_NOTIFY with lParam 2, once; never after video_free. While
// it plays, mouse input goes to the video: a button press ends it. Returns
// false when it cannot play.
using video_handle = int;  // 0 = none
bool video_start(window_handle window, const char* path, int x, int y, int width, int height,
                 video_handle& out);
// Stops the video at once and lets everything it holds go.
void video_free(video_handle& video);
bool video_is_playing(video_handle video);

// ---------------------------------------------------------------- files
// Data paths are written as the game names them ("HEDRAN2\VOICES.RES"); the
// layer turns backslashes into slashes and finds each name in its folder
// without regard to case. Binary only; reads report how much they got.
using file_handle = int;  // -1 = none
// What file_open_read gives for a name that is there but is no regular file
// (a folder, a named pipe, a device): only regular files are read as data.
constexpr file_handle file_not_regular = -2;

// Opens a regular file for reading; -1 when it cannot be opened,
// file_not_regular when the name is something else. Never waits for a writer.
file_handle file_open_read(const char* path);
// Whether nothing by that name is there at all (either slash, any case), as
// against a name that is there but cannot be opened: a link that leads in a
// loop or nowhere, a file the user may not read.
bool file_absent(const char* path);
// Creates or truncates a file readable and writable by its owner only.
file_handle file_create(const char* path);
// Creates a file that does not exist yet (owner only); -1 when anything by
// that name is there, so nothing is ever written through a link.
file_handle file_create_new(const char* path);
// Returns the bytes read (short at the end of the file), -1 on error.
long file_read(file_handle file, void* buffer, std::size_t bytes);
// The same at an absolute offset, leaving the file's position where it was.
long file_read_at(file_handle file, long offset, void* buffer, std::size_t bytes);
// One stretch of a file and the place it is read into.
struct file_span {
    void* buffer;
    std::size_t bytes;
};
// Reads the spans one after the other from the file's position, as one
// request to the system: a file laid out as blocks goes straight into the
// blocks' places. Returns the bytes read in all (short at the end of the
// file), -1 on error.
long file_read_spans(file_handle file, const file_span* spans, int count);
long file_write(file_handle file, const void* buffer, std::size_t bytes);
// Moves to an absolute offset; returns false on error.
bool file_seek(file_handle file, long offset);
// The file's length in bytes, -1 on error.
long file_length(file_handle file);
// Puts what was written on the disk; false when it cannot be.
bool file_sync(file_handle file);
void file_close(file_handle file);
// Replaces `to` by `from` in one step (a finished temporary over its target).
bool file_rename(const char* from, const char* to);
bool file_remove(const char* path);
// The host path a game path resolves to (for tests and messages).
bool resolve_path(const char* path, char* out, std::size_t out_size);
// The absolute host path of a folder or file that exists ("" = the working
// folder), for messages that tell the user where the game looked.
bool full_path(const char* path, char* out, std::size_t out_size);

// A file held in memory in place of one on disk, for the fuzz targets, which
// hand each input to the loaders without writing it: while it is set,
// file_open_read of `path` (either slash, any case) reads these bytes, as a
// regular file of `size` bytes. Setting a path again replaces its bytes. The
// bytes are not copied: they must stay as they are while a handle on them is
// open. Nothing else of the file layer (writing, renaming, paths) sees them.
// False when the path is longer than 511 bytes or 16 files are set.
bool memory_file_set(const char* path, const void* bytes, std::size_t size);
// Forgets every memory file; handles still open read on.
void memory_files_clear();

}  // namespace plat
