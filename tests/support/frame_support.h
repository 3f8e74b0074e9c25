#pragma once
// Helpers for tests of the display and the frame renderer: tiny pictures
// built in memory and a headless display opened in either pixel format.
#include <vector>

#include "base/types.h"

namespace frame_support {

// A w x h run-length picture whose every pixel is opaque: 16-bit pixels of
// one colour, or 8-bit pixels of one palette index.
std::vector<u8> solid_sprite16(int w, int h, u16 colour);
std::vector<u8> solid_sprite8(int w, int h, u8 index);

// A fresh headless machine with the display open in the given format
// (green mask 0x07E0 or 0x03E0), and the frame's state as after start-up on
// a menu screen: empty lists, no fade, the mouse and the saved cursor box at
// (512, 384), no picture, no message box.
void open_test_display(u32 green_mask);

// Pixel (x, y) of the back buffer or of the visible screen.
u16 back_at(int x, int y);
u16 screen_at(int x, int y);
// Fills the whole back buffer with one colour.
void fill_back(u16 colour);

}  // namespace frame_support
