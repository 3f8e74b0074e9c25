// The soak: the sample world played as one program for thousands of ticks
// under seeded random input over every screen (travel, fights, trades,
// potions, saves and loads, raids and the village clock among it), the click
// fuzz's checks after every step and the memory sampled every 1,000 ticks.
// Two short runs in the test command; the long one by hand with
// tools/soak.sh, which builds the tests optimised without sanitizers, or:
//
//   HEDRAN_SOAK_TICKS=<n> HEDRAN_SOAK_SEED=<seed> test_shell --gtest_filter='Seeds/Soak.*/0'
//
// HEDRAN_SOAK_TRACE=1 writes each activity of the player as it starts and
// ends to standard error. A fault names the seed and the tick it came at:
// the same settings play the same run up to it.
//
// It prints the memory series and what the run did: the screens shown, the
// journeys, fights, trades, potions drunk, saves, loads, raids and the
// villages' passes; the long form must do each of them at least once.
//
// The memory must stay flat: the pool holds only the start-up blocks and the
// sprite sets loaded, and from 10,000 ticks on the resident memory beside
// the pool and the program's static storage (whose caches fill up to their
// fixed size) stays within 2 MiB of what it was then. Under
// AddressSanitizer the resident memory grows with its quarantine, so only
// the pool is judged there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "support/harness/soak_run.h"

namespace {

using namespace test_support;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

int setting(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : otherwise;
}

constexpr int long_form_ticks = 100000;

class Soak : public testing::TestWithParam<int> {};

TEST_P(Soak, RandomPlayKeepsTheInvariantsAndTheMemoryFlat) {
    soak_settings settings;
    settings.seed = static_cast<std::uint64_t>(setting("HEDRAN_SOAK_SEED", GetParam()));
    settings.ticks = setting("HEDRAN_SOAK_TICKS", 2500);
    settings.trace = setting("HEDRAN_SOAK_TRACE", 0) != 0;
    const soak_result r = run_soak(settings);
    std::cout << "Soak, seed " << settings.seed << ", " << r.ticks << " ticks\n"
              << memory_table(r.series) << memory_summary(r.series, flatness{}.settled_tick) << tally_text(r.tally)
              << activity_summary(r.tally);
    EXPECT_EQ(r.fault, "");
    // The long form does every one of the things the soak is for; a short
    // run may miss a raid or a potion.
    if (r.ticks >= long_form_ticks) {
        for (const activity_count& a : activity_counts(r.tally)) EXPECT_GT(a.count, 0) << a.name;
    }
    flatness flat;
    flat.resident = !sanitized;
    EXPECT_EQ(memory_growth_faults(r.series, flat), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, testing::Values(1, 2));

}  // namespace
