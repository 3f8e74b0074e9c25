// SDL display: the back buffer is ordinary memory; the screen is a streaming
// texture of the logical 1024 x 768 size, updated by the changed rectangle only.
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_video.h"

namespace plat {
namespace sdl {

// Integer scaling is turned on only when the output is at least the logical size in both
// directions, so whole multiples keep pixels sharp; a smaller output (say 800 x 600 against 1024 x
// 768) turns it off so the picture is scaled down to fit rather than cropped.
void update_scaling() {
    sdl_state& s = state();
    if (!s.renderer) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    const bool whole_multiple_fits = w >= s.logical_width && h >= s.logical_height;
    SDL_RenderSetIntegerScale(s.renderer, whole_multiple_fits ? SDL_TRUE : SDL_FALSE);
    SDL_RenderSetLogicalSize(s.renderer, s.logical_width, s.logical_height);
}

// The texture belongs to the renderer, so it goes first; both pointers are cleared so that
// display_restore and display_copy_to_screen see that nothing is there.
void destroy_renderer() {
    sdl_state& s = state();
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    s.texture = nullptr;
    s.renderer = nullptr;
}

namespace {

// Fails without a window; index -1 takes the first driver that works, and scaling is set at once
// so the first present is already fitted.
bool make_renderer() {
    sdl_state& s = state();
    if (!s.window) return false;
    s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (!s.renderer) return false;
    update_scaling();
    return true;
}

// Sized to the logical screen; a fresh texture holds nothing yet, so the next
// display_copy_to_screen sends the whole back buffer rather than one rectangle.
bool make_texture() {
    sdl_state& s = state();
    s.texture = SDL_CreateTexture(s.renderer, s.texture_format, SDL_TEXTUREACCESS_STREAMING, s.logical_width,
                                  s.logical_height);
    s.copy_whole_next = true;
    return s.texture != nullptr;
}

}  // namespace

// Clearing to black first paints the bars left around a letterboxed picture.
void present() {
    sdl_state& s = state();
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
    SDL_RenderPresent(s.renderer);
}

}  // namespace sdl

using sdl::state;

// A renderer that already exists is reused.
bool display_create() {
    sdl::sdl_state& s = state();
    if (!s.renderer && !sdl::make_renderer()) {
        sdl::note_error();
        return false;
    }
    // 5:5:5 only where the window itself is 5:5:5; 5:6:5 everywhere else.
    s.texture_format = SDL_GetWindowPixelFormat(s.window) == SDL_PIXELFORMAT_RGB555 ? SDL_PIXELFORMAT_RGB555
                                                                                    : SDL_PIXELFORMAT_RGB565;
    s.display_created = true;
    return true;
}

// Any playing video is stopped before the renderer goes.
void display_release() {
    sdl::stop_video_for_release();
    state().display_created = false;
    sdl::destroy_renderer();
}

// Only 16-bit modes are accepted; the size becomes the logical size that scaling and the next
// make_texture use.
bool display_set_mode(int width, int height, int bits_per_pixel) {
    if (!state().display_created || bits_per_pixel != 16) return false;
    state().logical_width = width;
    state().logical_height = height;
    sdl::update_scaling();
    return true;
}

// `primary` records whether the texture was made, and display_restore remakes the texture only
// when it is set.
bool display_create_primary() {
    sdl::sdl_state& s = state();
    if (!s.display_created) return false;
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.primary = sdl::make_texture();
    if (!s.primary) sdl::note_error();
    return s.primary;
}

void display_release_primary() {
    sdl::stop_video_for_release();
    if (state().texture) SDL_DestroyTexture(state().texture);
    state().texture = nullptr;
    state().primary = false;
}

std::uint32_t display_green_mask() {
    return state().texture_format == SDL_PIXELFORMAT_RGB555 ? 0x03E0 : 0x07E0;
}

// Width x height pixels cleared to zero, rows `width` apart, as display_lock_back promises.
bool display_create_back(int width, int height) {
    if (!state().display_created) return false;
    state().back.assign(static_cast<std::size_t>(width) * height, 0);
    state().back_width = width;
    state().back_height = height;
    return true;
}

void display_release_back() {
    state().back.clear();
    state().back_width = state().back_height = 0;
}

surface_result display_lock_back(std::uint16_t** pixels) {
    if (state().back.empty()) return surface_result::failed;
    *pixels = state().back.data();
    return surface_result::ok;
}

void display_unlock_back() {}

// Source {10, 20, 110, 70} sends a 100 x 50 area to (x, y), read from back pixel 20 * back_width +
// 10 with a pitch of back_width * 2 bytes; an empty rectangle skips the upload but still presents.
surface_result display_copy_to_screen(int x, int y, const rect& source) {
    sdl::sdl_state& s = state();
    if (s.display_lost) return surface_result::lost;
    if (!s.texture || s.back.empty()) return surface_result::failed;
    SDL_Rect area{x, y, source.right - source.left, source.bottom - source.top};
    const std::uint16_t* from = s.back.data() + static_cast<std::size_t>(source.top) * s.back_width + source.left;
    if (s.copy_whole_next) {
        area = {0, 0, s.back_width, s.back_height};
        from = s.back.data();
        s.copy_whole_next = false;
    }
    if (area.w > 0 && area.h > 0)
        SDL_UpdateTexture(s.texture, &area, from, s.back_width * static_cast<int>(sizeof(std::uint16_t)));
    sdl::present();
    return surface_result::ok;
}

// Returns at once when nothing was lost and both renderer and texture exist.
void display_restore() {
    sdl::sdl_state& s = state();
    if (!s.display_lost && s.renderer && s.texture) return;
    // A reset renderer has lost its textures: make both anew; the next copy
    // sends the whole back buffer.
    sdl::destroy_renderer();
    s.display_lost = false;
    // The texture is remade only when a primary had been created.
    if (sdl::make_renderer() && s.primary) sdl::make_texture();
}

}  // namespace plat
