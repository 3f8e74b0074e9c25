/*
 * Builds the bytes of a HEROES.RES file for tests. The animation table is padded or cut to the
 * header size, followed by one offset per frame and then the frames in order. Each human frame
 * record has a shadow layer table and a picture layer table, with the pictures appended after
 * them.
 */
#include "support/heroes_res_writer.h"

namespace fixture {
namespace {

// Little-endian: the low byte goes first.
void set_u16(bytes& out, std::size_t at, u16 value) {
    out[at] = static_cast<u8>(value);
    out[at + 1] = static_cast<u8>(value >> 8);
}

// Writes one table of layer entries starting at `table`, the pictures
// appended to the record.
void put_layers(bytes& record, std::size_t table, const std::map<int, human_layer>& layers,
                const std::map<int, int>& same_as) {
    // Each of the 56 layers has a 4-byte entry holding the offset of its picture within the record
    // (the record's size just before the append) and then its row. Layers outside 0..55 are
    // skipped.
    std::map<int, std::size_t> entry_of;
    for (const auto& [layer, content] : layers) {
        if (layer < 0 || layer >= 56) continue;
        entry_of[layer] = table + 4 * static_cast<std::size_t>(layer);
        set_u16(record, entry_of[layer], static_cast<u16>(record.size()));
        set_u16(record, entry_of[layer] + 2, static_cast<u16>(content.row));
        append(record, content.picture);
    }
    // An alias copies its source's whole entry, so both layers point at one picture. A source with
    // no picture of its own in this table leaves the alias entry zero.
    for (const auto& [layer, source] : same_as) {
        const auto found = entry_of.find(source);
        if (layer < 0 || layer >= 56 || found == entry_of.end()) continue;
        for (int i = 0; i < 4; ++i) record[table + 4 * static_cast<std::size_t>(layer) + i] = record[found->second + i];
    }
}

}  // namespace

bytes heroes_res_bytes(const heroes_res_contents& contents) {
    bytes out = contents.animation_table;
    out.resize(heroes_header_size, 0);
    u32 at = static_cast<u32>(heroes_header_size);
    // At most 1450 frames. With frames of 10 and 20 bytes, the offsets are header, header+10 and a
    // closing header+30.
    const std::size_t count = contents.frames.size() < 1450 ? contents.frames.size() : 1450;
    for (std::size_t i = 0; i < count; ++i) {
        set_u32(out, heroes_offsets_at + 4 * i, at);
        at += static_cast<u32>(contents.frames[i].size());
    }
    // The closing offset is written only while the table has room for it.
    if (count > 0 && count < 1450) set_u32(out, heroes_offsets_at + 4 * count, at);
    for (std::size_t i = 0; i < count; ++i) append(out, contents.frames[i]);
    return out;
}

bool write_heroes_res(const std::string& folder, const heroes_res_contents& contents) {
    return write_file(folder, "HEROES.RES", heroes_res_bytes(contents));
}

void set_human_animation(heroes_res_contents& contents, int action, int facing, const std::vector<int>& frames) {
    if (action < 0 || action >= 21 || facing < 0 || facing >= 8) return;
    // There are 48 bytes per action and facing, with 8 facings to an action. Action 1, facing 2
    // starts at (8+2)*48 = 480.
    const std::size_t entry = (static_cast<std::size_t>(action) * 8 + facing) * 48;
    // A count byte at the entry's start, then up to 23 u16 frame numbers from byte 2, which fills
    // the 48 bytes.
    const std::size_t count = frames.size() < 23 ? frames.size() : 23;
    contents.animation_table[entry] = static_cast<u8>(count);
    for (std::size_t i = 0; i < count; ++i) set_u16(contents.animation_table, entry + 2 + 2 * i, static_cast<u16>(frames[i]));
}

bytes human_frame_bytes(const human_frame& frame) {
    bytes record(human_frame_header, 0);
    put_layers(record, 0, frame.shadows, frame.same_as);
    // 224 = 56*4, so the picture table starts right after the shadow table.
    put_layers(record, 224, frame.pictures, frame.same_as);
    return record;
}

}  // namespace fixture
