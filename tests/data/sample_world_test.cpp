// The sample world: every loader takes it, its pictures sit where the
// screens put them, writing it is repeatable, and a fresh start on it shows
// the start-up picture, the main menu and the options screen.
//
// HEDRAN_SAMPLE_SCREENS=<folder> writes the screens the runs reach as PNG
// files there, to look at them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "data/pool.h"
#include "data/settings.h"
#include "data/sound_archive.h"
#include "data/world_database.h"
#include "gfx/picture.h"
#include "items/items.h"
#include "platform/headless/headless.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/menu_tables.h"
#include "shell/winmain.h"
#include "support/fixture_bytes.h"
#include "support/picture_builder.h"
#include "support/harness/sample_screens.h"
#include "support/sample_run.h"
#include "sample/sample_world.h"
#include "sample/sample_world_parts.h"
#include "support/shell_harness.h"
#include "support/start_state.h"
#include "support/harness/startup_harness.h"
#include "units/units.h"

namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;
using fixture::bytes;
using picture_builder::grid;

constexpr int screen_w = 1024, screen_h = 768;

// A copy of the sample world of its own for every test here.
const std::string& sample_folder() {
    static test_support::temp_folder folder;
    static const bool copied = test_support::copy_sample_world(folder.path());
    EXPECT_TRUE(copied);
    return folder.path();
}

bytes read_file(const fs::path& path) {
    std::error_code error;
    bytes content(fs::file_size(path, error));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(content.size()));
    return in ? content : bytes{};
}

u32 u32_at(const bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24;
}

// The pictures of a file of {u32 length; picture} records from `at` on.
std::vector<bytes> series(const bytes& file, std::size_t at = 0, std::size_t count = SIZE_MAX) {
    std::vector<bytes> pictures;
    while (at + 4 <= file.size() && pictures.size() < count) {
        const u32 length = u32_at(file, at);
        pictures.emplace_back(file.begin() + static_cast<long>(at + 4), file.begin() + static_cast<long>(at + 4 + length));
        at += 4 + length;
    }
    return pictures;
}

std::vector<bytes> series_file(const char* name) { return series(read_file(fs::path(sample_folder()) / name)); }

grid decode16(const bytes& picture) {
    EXPECT_EQ(rle_sprite_length(picture.data(), static_cast<u32>(picture.size())), picture.size());
    return picture_builder::decode(picture.data(), 2);
}

int width_of(const grid& g) { return g.empty() ? 0 : static_cast<int>(g[0].size()); }
int height_of(const grid& g) { return static_cast<int>(g.size()); }

// ---------------------------------------------------------------- the loaders

class SampleWorldLoading : public fixture::data_files_test {
protected:
    void SetUp() override {
        data_files_test::SetUp();
        ASSERT_LT(sample_folder().size(), sizeof data_dir);
        std::strcpy(data_dir, sample_folder().c_str());
    }
    // A second start-up in the same test: archives closed, a fresh pool.
    void restart() {
        close_run_archives();
        destroy_pool();
        ASSERT_EQ(create_pool(fixture::test_pool_size), fixture::test_pool_size);
    }
};

TEST_F(SampleWorldLoading, StartUpLoadsEveryFixedFileInBothPixelFormats) {
    for (const i32 format : {16, 15}) {
        SCOPED_TRACE(format);
        ASSERT_EQ(start_up(format), 1) << exit_message;
        for (const rle_sprite16* cursor : cursor_images) {
            ASSERT_NE(cursor, nullptr);
            EXPECT_LE(cursor->width, 100);
            EXPECT_LE(cursor->height, 100);
        }
        for (i32 id = 0; id < 28; ++id) EXPECT_NE(sound_pointers[id], nullptr) << id;
        for (i32 id = 40; id < 88; ++id) EXPECT_NE(sound_pointers[id], nullptr) << id;
        EXPECT_EQ(sound_pointers[37], nullptr);  // music is read when it plays
        restart();
    }
}

TEST_F(SampleWorldLoading, EveryScreenSetLoadsWhole) {
    ASSERT_EQ(start_up(), 1);
    ASSERT_EQ(load_menu_screen(), 1);
    ASSERT_NE(menu_background(), nullptr);
    EXPECT_EQ(menu_background()->width, screen_w);
    EXPECT_EQ(menu_background()->height, screen_h);
    for (i32 i = 498; i <= 511; ++i) EXPECT_NE(interface_picture(i), nullptr) << i;
    ASSERT_EQ(load_save_res(), 1);
    for (i32 i = 510; i <= 511; ++i) EXPECT_NE(interface_picture(i), nullptr) << i;
    ASSERT_EQ(load_newhero_res(), 1);
    for (i32 i = 503; i <= 511; ++i) EXPECT_NE(interface_picture(i), nullptr) << i;
    ASSERT_EQ(load_interf_res(), 1);
    const auto* frame = static_cast<const rle_sprite*>(interface_picture(3));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, screen_w);
    EXPECT_EQ(frame->height, screen_h);
    EXPECT_EQ(arrow_width, 28);  // the bag strip's arrow fills its 28-pixel hit rectangle
    std::vector<u8> buffer(2u << 20);
    ASSERT_EQ(load_picture(buffer.data(), static_cast<u32>(buffer.size()), "INTRO.RES"), 1);
    EXPECT_EQ(load_u16(buffer.data()), screen_w);
    EXPECT_EQ(load_u16(buffer.data() + 2), screen_h);
}

TEST_F(SampleWorldLoading, EachClassStartsWithItsHeroAndACompanionInTheVillage) {
    ASSERT_EQ(start_up(), 1);
    for (i8 k = 0; k < 4; ++k) {
        SCOPED_TRACE(static_cast<int>(k));
        hero_backup.body_type = k;
        ASSERT_EQ(load_world(hero_backup.body_type), 1) << exit_message;
        const unit& hero = units[0];
        EXPECT_EQ(i8{hero.body_type}, k);
        EXPECT_EQ(u8{hero.level}, 1);
        EXPECT_EQ(i16{hero.health}, health_full);
        EXPECT_EQ(i32{hero.next_level_experience}, 100);
        for (const u8 a : hero.base_attributes) {
            EXPECT_GE(a, 20);
            EXPECT_LE(a, 40);
        }
        EXPECT_EQ(i16{groups[0].first_unit}, 0);
        EXPECT_EQ(i8{groups[0].count}, 2);
        EXPECT_EQ(i16{groups[0].location_id}, 4);
        EXPECT_EQ(u8{hero.group_index}, 0);
        EXPECT_FALSE(item_is_free(&items[1]));
        EXPECT_TRUE(item_is_free(&items[item_count - 1]));
        EXPECT_EQ(world_pile_count, 6);
        EXPECT_EQ(exit_zone_count, 11);  // four roads and the mooring, four paths, Dubki's road, the camp's track
    }
}

TEST_F(SampleWorldLoading, FlamesLoadPlainAndGlowing) {
    ASSERT_EQ(start_up(), 1);
    for (const i32 glowing : {0, 1}) {
        glowing_flames = glowing;
        ASSERT_EQ(load_flames(), 1);
        for (const rle_sprite* frame : flame_frames) EXPECT_NE(frame, nullptr);
    }
}

// ---------------------------------------------------------------- the pictures

TEST(SampleWorldPictures, FullScreenPicturesCoverEveryPixel) {
    const std::vector<bytes> menu = series_file("MENU.RES"), save = series_file("SAVE.RES");
    const std::vector<bytes> newhero = series_file("NEWHERO.RES"), intro = series_file("PICS/INTRO.RES");
    ASSERT_EQ(menu.size(), 15u);
    ASSERT_EQ(save.size(), 2u);
    ASSERT_EQ(newhero.size(), 9u);
    ASSERT_EQ(intro.size(), 1u);
    const std::map<std::string, const bytes*> pictures = {
        {"intro", &intro[0]},      {"menu background", &menu[0]}, {"options", &menu[1]},
        {"load list", &save[0]},   {"save list", &save[1]},       {"creation sheet", &newhero[0]}};
    for (const auto& [name, picture] : pictures) {
        SCOPED_TRACE(name);
        const grid g = decode16(*picture);
        ASSERT_EQ(width_of(g), screen_w);
        ASSERT_EQ(height_of(g), screen_h);
        int transparent = 0;
        for (const auto& row : g)
            for (const int p : row) transparent += p == picture_builder::clear;
        EXPECT_EQ(transparent, 0);
    }
}

// Each item picture is queued at (358, 225) and must draw only inside its
// item's rectangle, or it would cover a neighbour; every item shows in the
// same columns, though the rectangles differ in width.
TEST(SampleWorldPictures, MenuItemsLieInsideTheirRectanglesInOneWidth) {
    const std::vector<bytes> menu = series_file("MENU.RES");
    ASSERT_EQ(menu.size(), 15u);
    int first_left = -1, first_right = -1;
    for (int i = 0; i < 6; ++i)
        for (int highlighted = 0; highlighted < 2; ++highlighted) {
            SCOPED_TRACE(testing::Message() << "item " << i << " highlighted " << highlighted);
            const grid g = decode16(menu[3 + 2 * i + highlighted]);
            int opaque = 0, outside = 0, left = screen_w, right = -1;
            for (int y = 0; y < height_of(g); ++y)
                for (int x = 0; x < width_of(g); ++x) {
                    if (g[y][x] == picture_builder::clear) continue;
                    ++opaque;
                    outside += find_rect(358 + x, 225 + y, main_menu_rects) != i;
                    left = std::min(left, 358 + x);
                    right = std::max(right, 358 + x);
                }
            EXPECT_GT(opaque, 0);
            EXPECT_EQ(outside, 0);
            if (first_left < 0) first_left = left, first_right = right;
            EXPECT_EQ(left, first_left);
            EXPECT_EQ(right, first_right);
        }
}

// The load and save lists go back to the menu on a click beside the slots:
// the button that shows the way lies beside every slot, drawn in both
// lists' pictures.
TEST(SampleWorldPictures, TheSlotListsShowTheirWayBackBesideTheSlots) {
    const screen_rect& b = sample_world::slot_list_back_button;
    for (int y = b.y1; y <= b.y2; ++y)
        for (int x = b.x1; x <= b.x2; ++x) ASSERT_EQ(find_rect(x, y, save_slot_rects), -1) << x << ", " << y;
    const std::vector<bytes> lists = series_file("SAVE.RES");
    ASSERT_EQ(lists.size(), 2u);
    for (const bytes& list : lists) {
        const grid g = decode16(list);
        // Its light top edge stands out against what lies above it.
        EXPECT_NE(g[b.y1][(b.x1 + b.x2) / 2], g[b.y1 - 3][(b.x1 + b.x2) / 2]);
    }
}

// The creation sheet's panels lie side by side, none over another, each
// holding its controls: the heroes, the description's text box, the hero's
// figure in its frame with the level and the attributes, the skills.
TEST(SampleWorldPictures, TheCreationSheetsPanelsDoNotOverlapAndHoldTheirControls) {
    const auto& panels = sample_world::creation_panels;
    const auto overlap = [](const screen_rect& a, const screen_rect& b) {
        return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
    };
    const auto holds = [](const screen_rect& panel, const screen_rect& r) {
        constexpr int frame = 4;  // the panel's own border
        return r.x1 >= panel.x1 + frame && r.x2 <= panel.x2 - frame && r.y1 >= panel.y1 + frame &&
               r.y2 <= panel.y2 - frame;
    };
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_FALSE(overlap(panels[a], panels[b])) << a << " and " << b;
    for (int k = control_class; k < control_class + 4; ++k) EXPECT_TRUE(holds(panels[0], creation_rects[k])) << k;
    EXPECT_TRUE(holds(panels[1], creation_rects[control_description]));
    const screen_rect& place = creation_rects[control_figure];
    EXPECT_TRUE(holds(panels[2], {place.x1 - 2, place.y1 - 2, place.x1 + 161, place.y1 + 161}));
    for (int k = control_raise_attribute; k <= control_free_points; ++k)
        EXPECT_TRUE(holds(panels[2], creation_rects[k]) || holds(panels[3], creation_rects[k])) << k;
}

// The options screen centres the mark in a row's box by the mark's size.
TEST(SampleWorldPictures, TheCheckMarkSitsInsideEveryOptionBox) {
    const grid mark = decode16(series_file("MENU.RES").at(2));
    const int w = width_of(mark), h = height_of(mark);
    const int dx = (29 - w) / 2 + 1, dy = (28 - h) / 2 + 1;
    for (int row = 0; options_rects[row].x1 != -1; ++row) {
        if (row == option_ok || row == option_cancel) continue;
        SCOPED_TRACE(row);
        const screen_rect& r = options_rects[row];
        EXPECT_LE(r.x1 + dx + w - 1, r.x2);
        EXPECT_LE(r.y1 + dy + h - 1, r.y2);
    }
}

TEST(SampleWorldPictures, CreationPicturesFitTheirControls) {
    const std::vector<bytes> newhero = series_file("NEWHERO.RES");
    ASSERT_EQ(newhero.size(), 9u);
    const screen_rect class_rects[4] = {
        {191, 109, 266, 200}, {191, 244, 266, 333}, {335, 244, 409, 333}, {335, 109, 409, 200}};
    for (int k = 0; k < 4; ++k) {
        const grid g = decode16(newhero[1 + k]);
        EXPECT_EQ(width_of(g), class_rects[k].x2 - class_rects[k].x1 + 1) << k;
        EXPECT_EQ(height_of(g), class_rects[k].y2 - class_rects[k].y1 + 1) << k;
    }
    // Back (508, 509) at (410, 702) in (380,699)-(520,717); start (510, 511)
    // at (130, 702) in (100,699)-(243,717).
    for (int i = 5; i < 9; ++i) {
        const grid g = decode16(newhero[i]);
        const int x = i < 7 ? 410 : 130, right = i < 7 ? 520 : 243;
        EXPECT_LE(x + width_of(g) - 1, right) << i;
        EXPECT_LE(702 + height_of(g) - 1, 717) << i;
    }
}

// The game draws its pointer with the picture's top-left pixel on the mouse.
TEST(SampleWorldPictures, EveryCursorHasItsTipAtTheHotSpot) {
    const std::vector<bytes> cursors = series(read_file(fs::path(sample_folder()) / "GRAPH.RES"), 131072, 9);
    ASSERT_EQ(cursors.size(), 9u);
    for (const bytes& cursor : cursors) {
        const grid g = decode16(cursor);
        ASSERT_FALSE(g.empty());
        EXPECT_NE(g[0][0], picture_builder::clear);
    }
}

TEST(SampleWorldSounds, EffectsAreWholeSamplesAndTheMusicWholeFrames) {
    const bytes sounds = read_file(fs::path(sample_folder()) / "SOUNDS.RES");
    auto size_of = [&](int id) { return u32_at(sounds, 8 * static_cast<std::size_t>(id) + 4); };
    auto end_of = [&](int id) { return u32_at(sounds, 8 * static_cast<std::size_t>(id)) + size_of(id); };
    for (int id = 0; id < 88; ++id) {
        if (id >= 28 && id < 40) continue;
        EXPECT_GE(size_of(id), 2u) << id;
        EXPECT_EQ(size_of(id) % 2, 0u) << id;  // 16-bit mono
        EXPECT_LE(end_of(id), sounds.size()) << id;
    }
    // The menu's, the roads' on foot and by ship, the villages' of the first
    // nation and of the clan, the wild's, the fight's and the calm's.
    for (const int id : {28, 29, 32, 34, 35, 36, 37, 38}) {
        EXPECT_GE(size_of(id), 44100u * 4) << id;  // a second or more of 16-bit stereo
        EXPECT_EQ(size_of(id) % 4, 0u) << id;
        EXPECT_LE(end_of(id), sounds.size()) << id;
    }
}

// ---------------------------------------------------------------- writing

std::map<std::string, bytes> folder_contents(const std::string& folder) {
    std::map<std::string, bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = read_file(entry.path());
    return files;
}

TEST(SampleWorldWriting, WritingAgainGivesTheSameFiles) {
    test_support::temp_folder again;
    ASSERT_TRUE(fixture::write_sample_world(again.path()));
    const auto a = folder_contents(test_support::written_sample_world()), b = folder_contents(again.path());
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, content] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(content == b.at(name)) << name;
    }
    EXPECT_TRUE(a.count("HEDRAN2/VOICES.RES"));
    EXPECT_TRUE(a.count("PICS/INTRO.RES"));
}

// ---------------------------------------------------------------- a run on it

// A 5:6:5 screen pixel from a stored 5:5:5 one.
u16 on_screen(int p) { return rgb555_to_565_colour(static_cast<u16>(p)); }

class SampleWorldRun : public ::testing::Test {
protected:
    char previous[4096] = {};
    std::vector<u8> fonts;
    void SetUp() override {
        const std::string& folder = sample_folder();
        test_support::reset_program();
        // Start-up converts the built-in fonts for the display; put them
        // back afterwards, as other tests draw with them as stored.
        fonts.assign(font_glyph_store, font_glyph_store + font_glyph_store_size);
        ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(::chdir(folder.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(::chdir(previous), 0);
        destroy_pool();
        std::memcpy(font_glyph_store, fonts.data(), fonts.size());
    }
    // Runs the program until the fake clock reaches `ms` with nothing left
    // to do, then writes the screen as a PNG when asked to.
    void run_until(std::uint32_t ms, const char* screen_name) {
        hl::quit_when_idle_at(ms);
        ASSERT_EQ(WinMain(1), 1) << exit_message;
        test_support::save_screen(screen_name);
    }
    static u16 screen_at(int x, int y) { return hl::screen_pixels()[static_cast<std::size_t>(y) * screen_w + x]; }
    static void click_at(std::uint32_t at, int x, int y) {
        hl::post_at(at, plat::WM_MOUSEMOVE, 0, hl::mouse_lparam(x, y));
        hl::post_at(at + 100, plat::WM_LBUTTONDOWN, 1, hl::mouse_lparam(x, y));
        hl::post_at(at + 200, plat::WM_LBUTTONUP, 0, hl::mouse_lparam(x, y));
    }
    // Screen pixels that differ from the picture, outside the given boxes.
    static int differences(const grid& picture, const std::vector<screen_rect>& skipped) {
        int n = 0;
        for (int y = 0; y < screen_h; ++y)
            for (int x = 0; x < screen_w; ++x) {
                bool skip = false;
                for (const screen_rect& r : skipped) skip |= x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
                if (!skip && screen_at(x, y) != on_screen(picture[y][x])) ++n;
            }
        return n;
    }
};

TEST_F(SampleWorldRun, TheStartUpPictureShowsFirst) {
    run_until(50, "intro");  // before the first tick
    EXPECT_EQ(differences(decode16(series_file("PICS/INTRO.RES").at(0)), {}), 0);
}

TEST_F(SampleWorldRun, TheMainMenuFollows) {
    run_until(1000, "main_menu");
    EXPECT_EQ(game_mode, mode_main_menu);
    // Without a game the menu shows load, new game, options and exit over its
    // background; the pointer (at the screen's centre) lies on new game,
    // which is highlighted.
    const std::vector<bytes> menu = series_file("MENU.RES");
    grid expected = decode16(menu[0]);
    for (int i = 2; i < 6; ++i) {
        const grid item = decode16(menu[3 + 2 * i + (i == menu_new_game)]);
        for (int y = 0; y < height_of(item); ++y)
            for (int x = 0; x < width_of(item); ++x)
                if (item[y][x] != picture_builder::clear) expected[225 + y][358 + x] = item[y][x];
    }
    EXPECT_EQ(differences(expected, {{512, 384, 611, 483}}), 0);  // the pointer's box skipped
}

TEST_F(SampleWorldRun, TheOptionsScreenOpensFromTheMenu) {
    click_at(1000, 500, 440);  // options
    run_until(2000, "options");
    EXPECT_EQ(game_mode, mode_options);
    // The background shows everywhere but in the boxes (check marks, font
    // samples) and under the pointer.
    std::vector<screen_rect> skipped = {{500, 440, 599, 539}};
    for (int row = 0; options_rects[row].x1 != -1; ++row)
        if (row != option_ok && row != option_cancel) skipped.push_back(options_rects[row]);
    EXPECT_EQ(differences(decode16(series_file("MENU.RES").at(1)), skipped), 0);
    // The menu's click is sound 8 of the sample world.
    const bytes sounds = read_file(fs::path(sample_folder()) / "SOUNDS.RES");
    const bytes click(sounds.begin() + u32_at(sounds, 8 * 8), sounds.begin() + u32_at(sounds, 8 * 8) + u32_at(sounds, 8 * 8 + 4));
    bool clicked = false;
    for (const hl::sound_buffer_state& buffer : hl::sound_buffers()) clicked |= buffer.data == click;
    EXPECT_TRUE(clicked);
}

}  // namespace
