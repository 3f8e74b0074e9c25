/*
 * Builds archive images: a zeroed directory of eight-byte records, then each entry's bytes in id
 * order, with its record pointing at them. SOUNDS.RES is the 4000-record case, and pcm_bytes makes
 * filler recordings.
 */
#include "support/sounds_res_writer.h"

namespace fixture {

bytes archive_bytes(i32 entry_count, const archive_entries& entries) {
    bytes out(static_cast<std::size_t>(entry_count) * 8, 0);
    for (const auto& [id, content] : entries) {
        // Ids outside the directory are dropped.
        if (id < 0 || id >= entry_count) continue;
        // The offset is the current size, so the first entry of a 4000-record archive starts at
        // 32000.
        set_u32(out, archive_record_at(id), static_cast<u32>(out.size()));
        set_u32(out, archive_record_at(id) + 4, static_cast<u32>(content.size()));
        append(out, content);
    }
    return out;
}

bytes sounds_res_bytes(const archive_entries& entries) { return archive_bytes(4000, entries); }

bool write_sounds_res(const std::string& folder, const archive_entries& entries) {
    return write_file(folder, "SOUNDS.RES", sounds_res_bytes(entries));
}

bytes pcm_bytes(u32 n, u8 seed) {
    bytes out(n);
    // Bytes wrap: seed 1 gives 1, 8, 15, ...
    for (u32 i = 0; i < n; ++i) out[i] = static_cast<u8>(seed + i * 7);
    return out;
}

}  // namespace fixture
