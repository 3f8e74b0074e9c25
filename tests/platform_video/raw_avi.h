#pragma once
// A minimal AVI of uncompressed 16-bit pictures, made byte by byte. Its
// picture size is only what its header says (no bitstream says otherwise),
// so a header can claim any size.
#include <cstdint>
#include <vector>

namespace video_test {

// `frames` pictures of `frame_bytes` bytes each (a true picture has
// width x height x 2), filled with `fill`.
std::vector<std::uint8_t> raw_avi(std::uint32_t width, std::uint32_t height, int frames, std::size_t frame_bytes,
                                  std::uint8_t fill = 0x42);

}  // namespace video_test
