/*
 * Looks up interface pictures and their palettes by image number, then queues them on the draw
 * request lists or draws them straight into a surface. When the picture or palette is missing, the
 * call does nothing.
 */
#include "ui/interface_queue.h"

#include "data/interface_pictures.h"
#include "gfx/draw_requests.h"
#include "gfx/sprite.h"

void overlay_interface_image(i32 image, const palette16* palette, i32 x, i32 y, i32 clip_x0, i32 clip_y0,
                             i32 clip_x1, i32 clip_y1) {
    const void* picture = interface_picture(image);
    if (picture == nullptr || palette == nullptr) return;
    queue_overlay(picture, palette, x, y, clip_x0, clip_y0, clip_x1, clip_y1);
}

void overlay_interface_image(i32 image, i32 x, i32 y, i32 clip_x0, i32 clip_y0, i32 clip_x1, i32 clip_y1) {
    // With the image's own palette: a picture without one is skipped like any missing palette.
    overlay_interface_image(image, interface_palette(image), x, y, clip_x0, clip_y0, clip_x1, clip_y1);
}

void queue_screen_frame(i32 x, i32 y, i32 clip_x0, i32 clip_y0, i32 clip_x1, i32 clip_y1) {
    const void* picture = interface_picture(screen_frame_image);
    const palette16* palette = interface_palette(screen_frame_image);
    if (picture == nullptr || palette == nullptr) return;
    queue_image(picture, palette, x, y, clip_x0, clip_y0, clip_x1, clip_y1);
}

picture_size interface_picture_size(i32 image) {
    // Only the picture is needed here: its header gives the size, and a missing picture gives 0 x
    // 0.
    const auto* picture = static_cast<const rle_sprite*>(interface_picture(image));
    if (picture == nullptr) return {0, 0};
    return {picture->width, picture->height};
}

void draw_interface_image(u16* surface, i32 image, i32 x, i32 y) {
    const void* picture = interface_picture(image);
    const palette16* palette = interface_palette(image);
    // Direct drawing also needs the palette; without it nothing reaches the surface.
    if (picture != nullptr && palette != nullptr)
        draw_sprite8(surface, static_cast<const rle_sprite8*>(picture), palette, x, y);
}
