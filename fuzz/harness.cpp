#include "harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/process.h"
#include "data/pool.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "support/fixture_bytes.h"

namespace fuzz {
namespace {

// The scratch folder: made on first use, removed when the process ends.
char scratch_path[64];

void remove_scratch_folder() { std::filesystem::remove_all(scratch_path); }

const char* scratch_folder() {
    if (scratch_path[0] == '\0') {
        char pattern[] = "/tmp/hedran-fuzz-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) fail("no scratch folder");
        std::snprintf(scratch_path, sizeof scratch_path, "%s/", pattern);
        std::atexit(remove_scratch_folder);
    }
    return scratch_path;
}

void forget_stop() {
    quit_requested = 0;
    exit_code = exit_code_normal;
    exit_message[0] = '\0';
}

}  // namespace

std::vector<target>& targets() {
    static std::vector<target> all;
    return all;
}

void write_data_file(const char* name, const u8* data, std::size_t size) {
    if (!fixture::write_file(scratch_folder(), name, fixture::bytes(data, data + size))) fail("cannot write");
}

void write_data_file(const char* name, const input& bytes) { write_data_file(name, bytes.data(), bytes.size()); }

void begin(u32 pool_bytes) {
    forget_stop();
    std::snprintf(data_dir, sizeof data_dir, "%s", scratch_folder());
    destroy_pool();
    if (pool_bytes != 0 && create_pool(pool_bytes) != pool_bytes) fail("no pool");
}

void end(i32 result) {
    if (result == 0 && !(quit_requested && exit_code == exit_code_fatal)) fail("a failure without the fatal stop");
    if (result != 0 && quit_requested) fail("a success after a stop");
    forget_stop();
    destroy_pool();
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz target failed: %s\n", what);
    std::abort();
}

void expect_inside(const void* p, u32 length, const void* first, u32 size, const char* what) {
    const auto at = reinterpret_cast<std::uintptr_t>(p), start = reinterpret_cast<std::uintptr_t>(first);
    if (at < start || at - start > size || length > size - (at - start)) fail(what);
}

u16* scratch_surface() {
    static u16 surface[screen_width * screen_height];
    set_surface_width(screen_width);
    set_clip(0, 0, screen_width - 1, screen_height - 1);
    return surface;
}

i32 pixel_format_for(std::size_t size) { return size % 2 != 0 ? 15 : 16; }

}  // namespace fuzz
