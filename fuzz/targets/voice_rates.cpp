// HEDRAN25\_VOICES: the voice-rate text file, read into the voice formats and
// the person map with the primary buffer open.
#include <set>
#include <string>

#include "harness.h"
#include "platform/headless/headless.h"
#include "sound/voices.h"

namespace {

fuzz::input text(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<fuzz::input> voice_rate_seeds() {
    return {text("24,-2050\n22,2450\n"), text("5,-2050\r\n7,-2050\nbad line\n9,0x10\n010,-010\n-1,5\n300,5\n"),
            text("0,1\n1,2\n2,3\n3,4\n4,5\n5,6\n6,7\n7,8\n8,9\n9,10\n10,11\n11,12\n12,13\n13,14\n14,15\n15,16\n"
                 "16,17\n17,18\n18,19\n19,20\n20,21\n")};
}

// Every person names a format that was built, and no rate is built twice.
void check_formats() {
    if (voice_format_count < 1 || voice_format_count > voice_format_limit) fuzz::fail("a format count out of range");
    std::set<u32> rates;
    for (i32 i = 0; i < voice_format_count; ++i) {
        const plat::wave_format& f = voice_formats[i];
        if (f.samples_per_second == 0 || f.average_bytes_per_second != 2 * f.samples_per_second)
            fuzz::fail("a format that is no 16-bit mono rate");
        if (!rates.insert(f.samples_per_second).second) fuzz::fail("a rate built twice");
    }
    for (const i32 format : voice_format_map)
        if (format < 0 || format >= voice_format_count) fuzz::fail("a person mapped to no format");
}

}  // namespace

HEDRAN_FUZZ_TARGET(voice_rates, voice_rate_seeds) {
    plat::headless::reset();
    fuzz::begin(0);
    fuzz::use_data_file(voice_rate_file_name, data, size);
    if (!plat::sound_create() || !plat::sound_create_primary()) fuzz::fail("no headless sound output");
    const i32 read = VELT_createwfss();
    check_formats();
    fuzz::note(static_cast<u64>(voice_format_count) << 1 | static_cast<u64>(read));
    plat::sound_release_primary();
    plat::sound_release();
    fuzz::end(1);
}
