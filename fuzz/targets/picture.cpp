// A single picture of the PICS folder (the start-up, arrival and find
// pictures): u32 length and one rle_sprite16, read into the caller's buffer.
#include "base/process.h"
#include "data/interface_pictures.h"
#include "gfx/display.h"
#include "gfx/sprite.h"
#include "harness.h"
#include "support/picture_writer.h"

namespace {

std::vector<fuzz::input> picture_seeds() {
    return {fixture::single_picture_bytes(fixture::solid_sprite16(5, 3, 0x1234)),
            fixture::single_picture_bytes(fixture::empty_sprite())};
}

}  // namespace

HEDRAN_FUZZ_TARGET(picture, picture_seeds) {
    static u8 buffer[64 << 10];
    fuzz::begin(0);
    pixel_format = fuzz::pixel_format_for(size);
    fuzz::use_data_file("PICS\\FIND.RES", data, size);
    const i32 loaded = load_picture(buffer, sizeof buffer, "FIND.RES");
    if (loaded) draw_sprite16(fuzz::scratch_surface(), reinterpret_cast<const rle_sprite16*>(buffer), 0, 0);
    // A picture that is not whole, or too large for the buffer, is refused
    // without a stop; a file shorter than its length field is a bad file.
    fuzz::end(loaded || !quit_requested ? 1 : 0);
}
