#pragma once
// Writes the interface picture sets from their layouts:
//   INTERF.RES   u32 L; the image table of 1000 {u32 offset into the data,
//                u32 palette offset}; L bytes of pictures.
//   MENU.RES     15 x {u32 length; picture}: the background, then entries 498-511.
//   NEWHERO.RES  9 x {u32 length; picture}: entries 503-511.
//   SAVE.RES     2 x {u32 length; picture}: entries 510-511.
// The series pictures are rle_sprite16 in 5:5:5.
#include <string>
#include <vector>

#include "support/fixture_bytes.h"

namespace fixture {

struct interf_picture {
    i32 index;           // 0-999
    u32 palette_offset;  // for an 8-bit picture; 0 otherwise
    bytes picture;
};

struct interf_res_contents {
    // Entries not given name offset 0xFFFFFFFF (no picture) and palette 0.
    std::vector<interf_picture> pictures;
};

bytes interf_res_bytes(const interf_res_contents& contents);
bool write_interf_res(const std::string& folder, const interf_res_contents& contents);

// {u32 length; picture} for each picture in order.
bytes picture_series_bytes(const std::vector<bytes>& pictures);
// Missing pictures (fewer than the file holds) are the empty picture.
bool write_menu_res(const std::string& folder, const bytes& background, const std::vector<bytes>& pictures);
bool write_newhero_res(const std::string& folder, const std::vector<bytes>& pictures);
bool write_save_res(const std::string& folder, const std::vector<bytes>& pictures);

}  // namespace fixture
