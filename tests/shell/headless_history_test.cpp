// The headless machine's records over a long run: forgetting what was
// delivered and what was released keeps the sounds still in use working
// under their ids, and an id is never given out twice.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

namespace hl = plat::headless;

constexpr plat::wave_format mono{1, 1, 22050, 44100, 2, 16};

std::uint32_t ignore(plat::window_handle, std::uint32_t, std::uint32_t, std::uint32_t) { return 0; }

std::vector<int> ids_recorded() {
    std::vector<int> ids;
    for (const hl::sound_buffer_state& b : hl::sound_buffers()) ids.push_back(b.id);
    return ids;
}

TEST(HeadlessHistory, ForgettingKeepsTheBuffersInUseUnderTheirIds) {
    hl::reset();
    const plat::window_handle window = plat::create_window("test", 1024, 768, ignore);
    plat::send_message(window, plat::WM_USER, 0, 0);
    ASSERT_TRUE(plat::sound_create());
    const plat::sound_buffer first = plat::sound_create_buffer(mono, 100);
    const plat::sound_buffer released = plat::sound_create_buffer(mono, 200);
    const plat::sound_buffer last = plat::sound_create_buffer(mono, 300);
    plat::sound_release_buffer(released);
    ASSERT_FALSE(hl::delivered().empty());

    hl::forget_history();
    EXPECT_TRUE(hl::delivered().empty());
    EXPECT_EQ(ids_recorded(), (std::vector<int>{first, last}));
    EXPECT_EQ(hl::live_sound_buffers(), 2);

    // The buffers in use answer as before; the released one stays gone, and
    // a new buffer takes an id no buffer had.
    plat::sound_set_volume(last, -300);
    EXPECT_EQ(hl::sound_buffers()[1].volume, -300);
    EXPECT_TRUE(plat::sound_play(first, false));
    EXPECT_FALSE(plat::sound_play(released, false));
    const plat::sound_buffer next = plat::sound_create_buffer(mono, 50);
    EXPECT_EQ(next, last + 1);
    EXPECT_EQ(hl::live_sound_buffers(), 3);
    hl::reset();
}

}  // namespace
