/*
 * Writes exactly 74 length-prefixed frames, filling any that are not given with the empty picture
 * and leaving out any given beyond 74.
 */
#include "support/flames_res_writer.h"

namespace fixture {

bytes flames_res_bytes(const flames_res_contents& contents) {
    bytes out;
    for (std::size_t i = 0; i < 74; ++i) {
        const bytes frame = i < contents.frames.size() ? contents.frames[i] : empty_sprite();
        put_u32(out, static_cast<u32>(frame.size()));
        append(out, frame);
    }
    return out;
}

bool write_flames_res(const std::string& folder, const flames_res_contents& contents) {
    return write_file(folder, "FLAMES.RES", flames_res_bytes(contents));
}

}  // namespace fixture
