// What the platform layer promises the shell: double clicks made as Windows
// makes them, and data paths found as the game writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/double_click.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/shell_harness.h"

namespace {

TEST(DoubleClicks, TheSecondPressOfAPairIsADoubleClickAndTheThirdAPlainPress) {
    struct press {
        const char* name;
        std::uint32_t at;
        int x, y;
        bool right_press_before;
        std::uint32_t expected;
    };
    const press presses[] = {
        {"first", 1000, 100, 100, false, plat::WM_LBUTTONDOWN},
        {"second, near and in time", 1499, 101, 99, false, plat::WM_LBUTTONDBLCLK},
        {"third", 1600, 101, 99, false, plat::WM_LBUTTONDOWN},
        {"fourth, late", 2101, 101, 99, false, plat::WM_LBUTTONDOWN},
        {"fifth, too far", 2200, 110, 99, false, plat::WM_LBUTTONDOWN},
        {"sixth, after a right press", 2300, 110, 99, true, plat::WM_LBUTTONDOWN},
        {"seventh", 2400, 110, 99, false, plat::WM_LBUTTONDBLCLK},
        {"eighth, across the clock's wrap", 0xFFFFFF00u, 5, 5, false, plat::WM_LBUTTONDOWN},
        {"ninth", 0x00000010u, 5, 5, false, plat::WM_LBUTTONDBLCLK},
    };
    plat::double_click_detector detector;
    for (const press& p : presses) {
        if (p.right_press_before) detector.other_press();
        EXPECT_EQ(detector.classify_left_press(p.at, p.x, p.y, 500), p.expected) << p.name;
    }
}

class DataPaths : public ::testing::Test {
protected:
    test_support::temp_folder folder;
    std::vector<std::uint8_t> read_all(const std::string& game_path, long want) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(want));
        const plat::file_handle file = plat::file_open_read((folder.path() + game_path).c_str());
        if (file < 0) return {};
        const long got = plat::file_read(file, bytes.data(), bytes.size());
        plat::file_close(file);
        bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
        return bytes;
    }
};

TEST_F(DataPaths, BackslashesAreFoldersAndNamesAreFoundInAnyCase) {
    folder.write("hedran2/Voices.res", {1, 2, 3});
    folder.write("Pics/m3.RES", {4});
    EXPECT_EQ(read_all("HEDRAN2\\VOICES.RES", 3), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(read_all("PICS\\M3.RES", 1), (std::vector<std::uint8_t>{4}));
    EXPECT_LT(plat::file_open_read((folder.path() + "PICS\\M4.RES").c_str()), 0);
}

TEST_F(DataPaths, AnExactNameWinsOverOneInAnotherCase) {
    folder.write("game.0", {1});
    folder.write("GAME.0", {2});
    EXPECT_EQ(read_all("GAME.0", 1), (std::vector<std::uint8_t>{2}));
    EXPECT_EQ(read_all("game.0", 1), (std::vector<std::uint8_t>{1}));
}

TEST_F(DataPaths, AShortReadReportsWhatItGot) {
    folder.write("HEDRAN25.CFG", std::vector<std::uint8_t>(10, 7));
    EXPECT_EQ(read_all("HEDRAN25.CFG", 52).size(), 10u);
}

TEST_F(DataPaths, ANewFileGoesIntoTheFolderAsItStandsOnDisk) {
    folder.write("hedran2/keep", {});
    const std::string game_path = folder.path() + "HEDRAN2\\NEW.SAV";
    const plat::file_handle file = plat::file_create(game_path.c_str());
    ASSERT_GE(file, 0);
    const std::uint8_t byte = 9;
    EXPECT_EQ(plat::file_write(file, &byte, 1), 1);
    plat::file_close(file);
    EXPECT_EQ(folder.read("hedran2/NEW.SAV"), (std::vector<std::uint8_t>{9}));
}

// What a test injects: a full disk takes what fits across files, a size limit
// what fits in each; both then fail the write, as the system's own do. A
// sync or a rename can fail; the machine's reset lifts everything.
TEST_F(DataPaths, InjectedFileFaultsActAsTheSystemWould) {
    namespace hl = plat::headless;
    hl::reset();
    const std::string a = folder.path() + "A.SAV", b = folder.path() + "B.SAV";
    const std::vector<std::uint8_t> ten(10, 1);
    hl::set_disk_space(15);
    plat::file_handle file = plat::file_create(a.c_str());
    EXPECT_EQ(plat::file_write(file, ten.data(), ten.size()), 10);
    plat::file_close(file);
    file = plat::file_create(b.c_str());
    EXPECT_EQ(plat::file_write(file, ten.data(), ten.size()), -1);
    plat::file_close(file);
    EXPECT_EQ(folder.read("B.SAV").size(), 5u);
    hl::reset();
    hl::set_file_size_limit(12);
    file = plat::file_create(a.c_str());
    EXPECT_EQ(plat::file_write(file, ten.data(), ten.size()), 10);
    EXPECT_EQ(plat::file_write(file, ten.data(), ten.size()), -1);
    EXPECT_TRUE(plat::file_sync(file));
    hl::fail_file_sync(true);
    EXPECT_FALSE(plat::file_sync(file));
    plat::file_close(file);
    EXPECT_EQ(folder.read("A.SAV").size(), 12u);
    hl::fail_file_rename(true);
    EXPECT_FALSE(plat::file_rename(a.c_str(), b.c_str()));
    hl::reset();
    EXPECT_TRUE(plat::file_rename(a.c_str(), b.c_str()));
    EXPECT_EQ(folder.read("B.SAV").size(), 12u);
}

// Reading at an offset and reading into spans act alike on a file on the
// disk and on one in memory: short only at the end of the file.
TEST_F(DataPaths, ReadsAtAnOffsetAndIntoSpansStopOnlyAtTheEnd) {
    std::vector<std::uint8_t> bytes(100);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    folder.write("DISK.RES", bytes);
    plat::memory_file_set((folder.path() + "MEMORY.RES").c_str(), bytes.data(), bytes.size());
    for (const char* name : {"DISK.RES", "MEMORY.RES"}) {
        SCOPED_TRACE(name);
        const plat::file_handle file = plat::file_open_read((folder.path() + name).c_str());
        ASSERT_GE(file, 0);
        std::uint8_t got[4] = {};
        EXPECT_EQ(plat::file_read_at(file, 3, got, 4), 4);
        EXPECT_EQ(got[0], 3);
        EXPECT_EQ(got[3], 6);
        EXPECT_EQ(plat::file_read_at(file, 98, got, 4), 2);
        EXPECT_EQ(got[1], 99);
        EXPECT_EQ(plat::file_read_at(file, 120, got, 1), 0);
        EXPECT_EQ(plat::file_read_at(file, -1, got, 1), -1);
        EXPECT_EQ(plat::file_read(file, got, 1), 1);  // the position stayed at the start
        EXPECT_EQ(got[0], 0);

        // Fifty spans of two bytes, one of none among them: more than one
        // request's worth, filled in order from the position.
        std::uint8_t pairs[50][2] = {};
        std::vector<plat::file_span> spans;
        for (auto& pair : pairs) spans.push_back({pair, sizeof pair});
        std::uint8_t none = 0xEE;
        spans.insert(spans.begin() + 20, plat::file_span{&none, 0});
        EXPECT_EQ(plat::file_read_spans(file, spans.data(), static_cast<int>(spans.size())), 99);
        EXPECT_EQ(pairs[0][0], 1);
        EXPECT_EQ(pairs[19][1], 40);
        EXPECT_EQ(pairs[20][0], 41);
        EXPECT_EQ(pairs[48][1], 98);
        EXPECT_EQ(pairs[49][0], 99);  // the file ends inside the last span
        EXPECT_EQ(none, 0xEE);
        EXPECT_EQ(plat::file_read_spans(file, spans.data(), 1), 0);
        plat::file_close(file);
    }
    plat::memory_files_clear();
}

// The fuzz targets' files: read from memory in place of the disk's, by the
// same game path, until forgotten.
TEST_F(DataPaths, AMemoryFileIsReadInPlaceOfTheDisksUntilForgotten) {
    folder.write("Pics/m3.RES", {9, 9, 9, 9, 9, 9});
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5};
    plat::memory_file_set((folder.path() + "pics/M3.res").c_str(), bytes, sizeof bytes);
    EXPECT_EQ(read_all("PICS\\M3.RES", 52), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    const plat::file_handle file = plat::file_open_read((folder.path() + "PICS\\M3.RES").c_str());
    const plat::file_handle second = plat::file_open_read((folder.path() + "PICS\\M3.RES").c_str());
    ASSERT_GE(file, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(file, second);
    std::uint8_t got[4] = {};
    EXPECT_EQ(plat::file_length(file), 5);
    EXPECT_TRUE(plat::file_seek(file, 3));
    EXPECT_EQ(plat::file_read(file, got, 4), 2);
    EXPECT_EQ(got[0], 4);
    EXPECT_EQ(got[1], 5);
    EXPECT_TRUE(plat::file_seek(file, 9));
    EXPECT_EQ(plat::file_read(file, got, 1), 0);
    EXPECT_FALSE(plat::file_seek(file, -1));
    EXPECT_EQ(plat::file_read(second, got, 1), 1);  // each handle reads on its own
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(plat::file_write(file, got, 1), -1);
    plat::file_close(file);
    plat::file_close(second);
    EXPECT_EQ(plat::file_read(file, got, 1), -1);  // a closed handle reads nothing

    plat::memory_files_clear();
    EXPECT_EQ(read_all("PICS\\M3.RES", 52).size(), 6u);  // the disk's file again
}

}  // namespace
