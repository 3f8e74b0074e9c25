/*
 * Wraps one picture as its file, a u32 length followed by the picture, and writes it under the
 * folder's PICS subfolder.
 */
#include "support/picture_writer.h"

namespace fixture {

bytes single_picture_bytes(const bytes& picture) {
    bytes out;
    put_u32(out, static_cast<u32>(picture.size()));
    append(out, picture);
    return out;
}

bool write_picture(const std::string& folder, const std::string& name, const bytes& picture) {
    return write_file(folder, "PICS\\" + name, single_picture_bytes(picture));
}

}  // namespace fixture
