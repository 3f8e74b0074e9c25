// Saving and loading a game on the sample world: a save writes the slot and
// the names file aside, puts them on the disk and in place; a load reads the
// slot whole, checks it, reads the world database of the hero's class, the
// script, the flames, the fixed sounds and the interface pictures again and
// enters the party's location. Compare with BM_WriteSlotBytesBaseline and
// BM_ReadSlotBytesBaseline, which only write (put on the disk and in place)
// and read the same 870,248 bytes in the same run, and with
// BM_ReadLoadedFilesBaseline, which reads every file a load reads, each
// whole.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "data/data_file.h"
#include "data/game_data.h"
#include "data/pool.h"
#include "data/save_slot_image.h"
#include "data/save_slots.h"
#include "gfx/display.h"
#include "gfx/picture.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/load_game.h"
#include "shell/winmain.h"
#include "support/sample_run.h"
#include "support/shell_harness.h"
#include "world/world_map.h"

namespace {

namespace fs = std::filesystem;

constexpr u32 pool_bytes = 32u << 20;
constexpr i32 slot = 0;
constexpr const char* baseline_name = "BASELINE.SA0";

// A game of the sample world's first class in Kiringholm, in a folder of its
// own (the sample world linked into it) where the slots are written.
struct sample_game {
    test_support::temp_folder folder;
    bool ready = false;

    sample_game() {
        test_support::reset_shell();
        for (const fs::directory_entry& entry : fs::directory_iterator(test_support::sample_world_folder().path()))
            fs::create_symlink(entry.path(), fs::path(folder.path()) / entry.path().filename());
        std::strcpy(data_dir, folder.path().c_str());
        if (create_pool(pool_bytes) != pool_bytes) return;
        pixel_format = 16;
        const std::vector<u8> fonts(font_glyph_store, font_glyph_store + font_glyph_store_size);
        const bool started = load_game_data() && read_worldmap_res() && choose_class_with_preset(0);
        std::memcpy(font_glyph_store, fonts.data(), fonts.size());
        if (!started) return;
        game_mode = mode_start_game;
        game_tick();
        for (i32 t = 0; t < 20 && game_mode == mode_in_game; ++t) game_tick();
        ready = game_mode == mode_in_game && save_game(slot, "bench") == 1;
    }
    ~sample_game() {
        close_run_archives();
        destroy_pool();
        data_dir[0] = '\0';
    }
};

void BM_SaveGame(benchmark::State& state) {
    sample_game game;
    if (!game.ready) {
        state.SkipWithError("the game could not be set up");
        return;
    }
    for (auto _ : state)
        if (save_game(slot, "bench") != 1) {
            state.SkipWithError("the game could not be saved");
            break;
        }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_WriteSlotBytesBaseline(benchmark::State& state) {
    sample_game game;
    const std::vector<u8> bytes(save_slot_bytes, 7);
    for (auto _ : state)
        if (!replace_data_file(baseline_name, bytes.data(), save_slot_bytes)) {
            state.SkipWithError("the bytes could not be written");
            break;
        }
}
BENCHMARK(BM_WriteSlotBytesBaseline)->Unit(benchmark::kMicrosecond);

// The location entry included.
void BM_LoadGame(benchmark::State& state) {
    sample_game game;
    if (!game.ready) {
        state.SkipWithError("the game could not be set up");
        return;
    }
    for (auto _ : state)
        if (load_game(slot) != 1) {
            state.SkipWithError("the game could not be loaded");
            break;
        }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

void BM_ReadSlotBytesBaseline(benchmark::State& state) {
    sample_game game;
    std::vector<u8> buffer(save_slot_bytes);
    for (auto _ : state) {
        char name[save_file_name_size];
        save_slot_file_name(slot, name);
        const scoped_file file(open_data_file(name));
        if (file.handle < 0 || !read_exactly(file.handle, buffer.data(), save_slot_bytes)) {
            state.SkipWithError("the slot could not be read");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_ReadSlotBytesBaseline)->Unit(benchmark::kMicrosecond);

void BM_ReadLoadedFilesBaseline(benchmark::State& state) {
    sample_game game;
    char slot_name[save_file_name_size];
    save_slot_file_name(slot, slot_name);
    const char* const files[] = {slot_name,  "GAME.0",     "QUESTS.RES", "FLAMES.RES",
                                 "SOUNDS.RES", "INTERF.RES", "4.HD2"};
    std::vector<u8> buffer(4u << 20);
    for (auto _ : state)
        for (const char* name : files) {
            const scoped_file file(open_data_file(name));
            const u32 length = data_file_length(file.handle);
            if (file.handle < 0 || length > buffer.size() || !read_exactly(file.handle, buffer.data(), length)) {
                state.SkipWithError("a file could not be read");
                return;
            }
            benchmark::DoNotOptimize(buffer.data());
        }
}
BENCHMARK(BM_ReadLoadedFilesBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
