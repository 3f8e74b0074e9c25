#include "support/objects_res_writer.h"

#include <cstring>

#include "platform/platform.h"

namespace objects_res {
namespace {

template <typename T>
std::vector<u8> bytes_of(const T& record) {
    std::vector<u8> out(sizeof record);
    std::memcpy(out.data(), &record, sizeof record);
    return out;
}

void put_u32(std::vector<u8>& out, std::size_t at, u32 value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<u8>(value >> (8 * i));
}

}  // namespace

std::vector<u8> header_bytes(const creature_sprite_set& header) { return bytes_of(header); }
std::vector<u8> header_bytes(const object_sprite_set& header) { return bytes_of(header); }

object_sprite_set blank_object_header() {
    object_sprite_set h{};
    h.front_offset = sprite_offset_none;
    h.roof_offset = sprite_offset_none;
    for (sprite_frame_record& f : h.frames) f = {sprite_offset_none, sprite_offset_none};
    h.flags = object_set_not_loaded;
    return h;
}

creature_sprite_set blank_creature_header() {
    creature_sprite_set h{};
    for (sprite_frame_record& f : h.frames) f = {sprite_offset_none, sprite_offset_none};
    return h;
}

std::vector<u8> rle_sprite8_bytes(u16 width, u16 height, u8 colour) {
    std::vector<u8> row;
    for (u32 left = width; left > 0;) {
        const u32 run = left > 127 ? 127 : left;
        row.push_back(static_cast<u8>(run));
        row.insert(row.end(), run, colour);
        left -= run;
    }
    row.push_back(0);
    std::vector<u8> out = {static_cast<u8>(width), static_cast<u8>(width >> 8), static_cast<u8>(height),
                           static_cast<u8>(height >> 8)};
    for (u16 r = 0; r < height; ++r) {
        out.push_back(static_cast<u8>(row.size()));
        out.push_back(static_cast<u8>(row.size() >> 8));
    }
    for (u16 r = 0; r < height; ++r) out.insert(out.end(), row.begin(), row.end());
    return out;
}

std::vector<u8> objects_res_bytes(const objects_res_contents& sets) {
    std::vector<u8> out(object_directory_bytes, 0);
    const i32 count = sets.empty() ? 0 : sets.rbegin()->first + 1;
    for (i32 id = 0; id < count; ++id) {
        objects_res_set set;
        const auto found = sets.find(id);
        if (found != sets.end()) set = found->second;
        else if (id < creature_set_count) set.header = header_bytes(blank_creature_header());
        else set.header = header_bytes(blank_object_header());
        const u32 offset = static_cast<u32>(out.size() - object_directory_bytes);
        put_u32(out, static_cast<std::size_t>(id) * 8, offset);
        put_u32(out, static_cast<std::size_t>(id) * 8 + 4, static_cast<u32>(set.header.size() + set.frame_data.size()));
        out.insert(out.end(), set.header.begin(), set.header.end());
        out.insert(out.end(), set.frame_data.begin(), set.frame_data.end());
    }
    if (count < sprite_set_count) put_u32(out, static_cast<std::size_t>(count) * 8, 0xFFFFFFFF);
    return out;
}

bool write_objects_res(const std::string& path, const objects_res_contents& sets) {
    const std::vector<u8> bytes = objects_res_bytes(sets);
    const plat::file_handle file = plat::file_create(path.c_str());
    if (file < 0) return false;
    const long written = plat::file_write(file, bytes.data(), bytes.size());
    plat::file_close(file);
    return written == static_cast<long>(bytes.size());
}

}  // namespace objects_res
