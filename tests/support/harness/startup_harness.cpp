/*
 * Gives each data-loader test a reset shell, a temporary data folder and a memory pool, and runs
 * the loader in a chosen pixel format.
 */
#include "support/harness/startup_harness.h"

#include <cstring>
#include <vector>

#include "data/game_data.h"
#include "data/pool.h"
#include "gfx/display.h"
#include "gfx/picture.h"
#include "shell/winmain.h"

namespace fixture {

void data_files_test::SetUp() {
    test_support::reset_shell();
    // The folder path and its terminator must fit in data_dir, or strcpy would run past it.
    ASSERT_LT(folder.path().size(), sizeof data_dir);
    std::strcpy(data_dir, folder.path().c_str());
    ASSERT_EQ(create_pool(test_pool_size), test_pool_size);
    pixel_format = 16;
}

void data_files_test::TearDown() {
    close_run_archives();
    destroy_pool();
    data_dir[0] = '\0';
}

i32 data_files_test::start_up(i32 format) {
    pixel_format = format;
    // The glyph bytes are copied out before loading and written back afterwards, whatever the
    // loader returns.
    const std::vector<u8> fonts(font_glyph_store, font_glyph_store + font_glyph_store_size);
    const i32 result = load_game_data();
    std::memcpy(font_glyph_store, fonts.data(), fonts.size());
    return result;
}

}  // namespace fixture
