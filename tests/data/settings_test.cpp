// The settings file: defaults, the font code, short files and the round trip.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "data/settings.h"
#include "gfx/fonts.h"
#include "shell/winmain.h"
#include "support/settings_file.h"
#include "support/shell_harness.h"

using test_support::settings_values;

namespace {

// Each test gets its own temporary folder, copied into data_dir so that load_settings and
// save_settings read and write there; TearDown empties data_dir again.
class Settings : public ::testing::Test {
protected:
    test_support::temp_folder folder;
    void SetUp() override { std::strcpy(data_dir, folder.path().c_str()); }
    void TearDown() override { data_dir[0] = '\0'; }
    // Writes the settings file from the given values, cut to length bytes; the default 52 is the
    // whole file, thirteen values of four bytes each.
    void write(const settings_values& v, std::size_t length = 52) {
        folder.write("HEDRAN25.CFG", test_support::settings_file_bytes(v, length));
    }
    settings_values written() { return test_support::settings_from_bytes(folder.read("HEDRAN25.CFG")); }
};

// What save_settings writes when no file was loaded; entry 9 is the font code, and 4 decodes to
// the brown legend and white status fonts, as the missing-file test checks.
constexpr settings_values defaults{1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 1, 0, 1};

TEST_F(Settings, AMissingFileGivesTheDefaults) {
    // Set to a value that no default has, so a load that left it alone would fail the check below.
    difficulty = 7;
    load_settings();
    EXPECT_EQ(difficulty, 1);
    EXPECT_EQ(panel_backdrop, 0);
    EXPECT_EQ(selection_markers, 1);
    EXPECT_EQ(legend_font, &font_brown);
    EXPECT_EQ(status_font, &font_white);
    save_settings();
    EXPECT_EQ(written(), defaults);
}

TEST_F(Settings, FontCodesDecodeAndEncode) {
    struct row {
        std::int32_t code;
        const glyph_font* legend;
        const glyph_font* status;
        std::int32_t written_back;
    };
    // In every row the low two bits of the code pick the legend font and the next two the status
    // font (0 brown, 1 white, 2 or 3 green); 3 is written back as 2, so 15 comes back as 10, and
    // higher bits, as in 0x40, are dropped.
    const row rows[] = {
        {0, &font_brown, &font_brown, 0},  {6, &font_green, &font_white, 6},
        {3, &font_green, &font_brown, 2},  {15, &font_green, &font_green, 10},
        {9, &font_white, &font_green, 9},  {0x40, &font_brown, &font_brown, 0},
    };
    for (const row& r : rows) {
        settings_values v = defaults;
        v[9] = r.code;
        write(v);
        load_settings();
        EXPECT_EQ(legend_font, r.legend) << r.code;
        EXPECT_EQ(status_font, r.status) << r.code;
        save_settings();
        EXPECT_EQ(written()[9], r.written_back) << r.code;
    }
}

TEST_F(Settings, EveryValueRoundTripsInItsPlace) {
    // Neighbouring entries differ, so a value read from or written to the next slot would show in
    // the checks.
    const settings_values v{2, 0, 1, 0, 1, 0, 1, 0, 1, 5, 0, 1, 0};
    write(v);
    load_settings();
    EXPECT_EQ(difficulty, 2);
    EXPECT_EQ(glowing_flames, 0);
    EXPECT_EQ(sound_on, 1);
    EXPECT_EQ(auto_run, 0);
    EXPECT_EQ(panel_backdrop, 1);
    EXPECT_EQ(selection_markers, 0);
    save_settings();
    EXPECT_EQ(written(), v);
}

TEST_F(Settings, AShortFileKeepsTheDefaultsOfTheValuesItLacks) {
    // The half-written third entry is animated_water, which keeps its default 1; the font code and
    // the markers are wholly missing and keep theirs.
    write({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 10);  // two whole values and half a third
    load_settings();
    EXPECT_EQ(difficulty, 0);
    EXPECT_EQ(glowing_flames, 0);
    EXPECT_EQ(animated_water, 1);
    EXPECT_EQ(legend_font, &font_brown);
    EXPECT_EQ(status_font, &font_white);
    EXPECT_EQ(selection_markers, 1);
}

TEST_F(Settings, TheFileIsWrittenForItsOwnerOnly) {
    default_settings();
    save_settings();
    struct stat st {};
    ASSERT_EQ(::stat(folder.file("HEDRAN25.CFG").c_str(), &st), 0);
    // Mode bits 0600 give read and write to the owner and nothing to group or others; 52 bytes is
    // the whole file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 52);
}

// A write that fails or stops short (here a file size limit, as a full disk
// would) leaves the old file as it was, and no half-written file behind.
TEST_F(Settings, AWriteThatStopsShortKeepsTheOldFile) {
    const settings_values old{2, 0, 1, 0, 1, 0, 1, 0, 1, 5, 0, 1, 0};
    write(old);
    load_settings();
    // Entry 10 of the file; old holds 0 there, so the check after the second save shows which
    // write landed.
    auto_run = 1;
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
    // test process; 20 bytes is less than the 52 the file needs.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    save_settings();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // Both the limit and the handler are put back before any check, so a failed expectation cannot
    // leave them set for the second save or later tests.
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_EQ(written(), old);
    // The save goes through this temporary name, and a failed write must not leave it behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("HEDRAN25.CFG.new")));
    save_settings();  // without the limit the new value is kept
    EXPECT_EQ(written()[10], 1);
}

// A link by the settings' name, or by the temporary's, is replaced: the file
// it points at is never written.
TEST_F(Settings, ALinkByTheFilesNameIsReplacedNotWrittenThrough) {
    // Known bytes in both link targets show whether either of them was written through.
    folder.write("elsewhere", {1, 2, 3});
    folder.write("elsewhere too", {4, 5, 6});
    ASSERT_EQ(::symlink(folder.file("elsewhere").c_str(), folder.file("HEDRAN25.CFG").c_str()), 0);
    ASSERT_EQ(::symlink(folder.file("elsewhere too").c_str(), folder.file("HEDRAN25.CFG.new").c_str()), 0);
    default_settings();
    save_settings();
    EXPECT_EQ(folder.read("elsewhere"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(folder.read("elsewhere too"), (std::vector<std::uint8_t>{4, 5, 6}));
    EXPECT_FALSE(std::filesystem::is_symlink(folder.file("HEDRAN25.CFG")));
    EXPECT_EQ(written(), defaults);
}

TEST_F(Settings, AFileThatCannotBeCreatedIsSkipped) {
    // A folder that does not exist, so the file cannot be created; save_settings must return
    // without changing the values held in memory.
    std::strcpy(data_dir, "/nonexistent-folder/");
    default_settings();
    auto_run = 0;
    save_settings();
    EXPECT_EQ(auto_run, 0);
}

}  // namespace
