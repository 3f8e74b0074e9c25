/*
 * Builds the interface picture files as byte strings and writes them into a folder. INTERF.RES is
 * a u32 data length, a fixed table of 1000 eight-byte entries, then the pictures' bytes. The other
 * three files are length-prefixed series made by picture_series_bytes, each first brought to its
 * fixed picture count by padded.
 */
#include "support/interface_res_writer.h"

namespace fixture {
namespace {

std::vector<bytes> padded(std::vector<bytes> pictures, std::size_t count) {
    // resize both pads and cuts: with 3 pictures and a count of 9, six empty sprites follow them;
    // with 12 pictures, the last three are dropped.
    pictures.resize(count, empty_sprite());
    return pictures;
}

}  // namespace

bytes interf_res_bytes(const interf_res_contents& contents) {
    bytes table(8000, 0), data;
    // Every entry starts as offset 0xFFFFFFFF with palette 0, so indices no picture names keep
    // that value.
    for (std::size_t i = 0; i < 1000; ++i) set_u32(table, i * 8, 0xFFFFFFFF);
    for (const interf_picture& p : contents.pictures) {
        // Indices outside 0-999 are skipped. A repeated index points its entry at the later
        // picture, but the earlier bytes still stay in the data.
        if (p.index < 0 || p.index >= 1000) continue;
        // Offsets count from the start of the data, not the file: the first picture is at 0, the
        // second at the first one's size.
        set_u32(table, static_cast<std::size_t>(p.index) * 8, static_cast<u32>(data.size()));
        set_u32(table, static_cast<std::size_t>(p.index) * 8 + 4, p.palette_offset);
        append(data, p.picture);
    }
    bytes out;
    // The leading length counts only the picture data, not the 8000-byte table that follows it.
    put_u32(out, static_cast<u32>(data.size()));
    append(out, table);
    append(out, data);
    return out;
}

bool write_interf_res(const std::string& folder, const interf_res_contents& contents) {
    return write_file(folder, "INTERF.RES", interf_res_bytes(contents));
}

bytes picture_series_bytes(const std::vector<bytes>& pictures) {
    bytes out;
    for (const bytes& p : pictures) {
        put_u32(out, static_cast<u32>(p.size()));
        append(out, p);
    }
    return out;
}

bool write_menu_res(const std::string& folder, const bytes& background, const std::vector<bytes>& pictures) {
    std::vector<bytes> all = {background};
    // The background goes first, so the file always holds 1 + 14 = 15 pictures.
    for (const bytes& p : padded(pictures, 14)) all.push_back(p);
    return write_file(folder, "MENU.RES", picture_series_bytes(all));
}

bool write_newhero_res(const std::string& folder, const std::vector<bytes>& pictures) {
    return write_file(folder, "NEWHERO.RES", picture_series_bytes(padded(pictures, 9)));
}

bool write_save_res(const std::string& folder, const std::vector<bytes>& pictures) {
    return write_file(folder, "SAVE.RES", picture_series_bytes(padded(pictures, 2)));
}

}  // namespace fixture
